/*
 * Tests link text by its scheme prefix, first host character and then each byte, without a full
 * parse of the address.
 */
#include "engine/Device.h"

#include <cctype>

namespace engine {

bool isWebLink(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t hostStart;
    if (lower.rfind("https://", 0) == 0) hostStart = 8;
    else if (lower.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (url.size() <= hostStart) return false;
    char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == '-') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace engine
