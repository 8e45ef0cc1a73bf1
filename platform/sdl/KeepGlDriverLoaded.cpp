#include "platform/sdl/KeepGlDriverLoaded.h"

#if defined(__SANITIZE_ADDRESS__)
#define CARWASH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARWASH_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef CARWASH_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace sdl {

void keepGlDriverLoaded() {
#ifdef CARWASH_ADDRESS_SANITIZER
    // Mesa's drivers: dri/<name>_dri.so, and from Mesa 24 on libgallium-<version>.so behind them.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos || name.find("/libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD only reopens what is loaded already; RTLD_NODELETE makes the later dlclose keep it.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace sdl
