// The game binary: reads the command line, picks the front end and runs the loop.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "content/Assets.h"
#include "platform/headless/HeadlessFrontEnd.h"

#ifdef CARWASH_HAVE_SDL
#include "platform/sdl/SdlFrontEnd.h"
#endif
#ifdef CARWASH_HAVE_WEB
#include "platform/web/WebFrontEnd.h"
#endif

// Usage errors end with status 2 and the usage text on stderr, while help and version print to
// stdout and return 0 before a front end exists. Past those checks, one front end is built on the
// stack and passed with the options to app::run, whose result becomes the exit status.
int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "carwash: %s\n\n%s", error.c_str(), app::usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::usageText().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("carwash %s\n", CARWASH_VERSION_STRING);
        return 0;
    }
    // Tested at run time ahead of the build-time choice below, so --headless works in every build;
    // when both macros are defined, web wins over SDL.
    if (options->headless) {
        headless::HeadlessFrontEnd headless(options->frameTime);
        return app::run(headless, *options);
    }
#if defined(CARWASH_HAVE_WEB)
    // The page passes its URL parameters as this command line (page.js).
    web::WebFrontEnd page(options->fullSize);
    const int code = app::run(page, *options);
    if (options->script.empty()) page.showGoodbye();  // a page cannot close itself
    return code;
#elif defined(CARWASH_HAVE_SDL)
    sdl::WindowSettings window;
    // Size and frame time are set only when asked for or scripted; otherwise the defaults of
    // WindowSettings stand.
    if (options->screenSet) window.size = {options->screenWidth, options->screenHeight};
    if (!options->script.empty()) window.fixedFrameTime = options->frameTime;
    window.fullSize = options->fullSize;
    window.gameFolder = content::Assets::defaultDir();
    sdl::SdlFrontEnd sdl(window);
    return app::run(sdl, *options);
#else
    std::fprintf(stderr,
                 "carwash: this build has no window front end; run with --headless (and --script FILE, "
                 "--screenshot-after S FILE) to play without a display\n");
    return 2;
#endif
}
