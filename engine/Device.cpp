/*
 * Both checks judge an address by its characters alone and refuse whatever falls outside the
 * accepted form.
 */
#include "engine/Device.h"

#include <cctype>

namespace engine {

bool isWebLink(const std::string& url) {
    std::string lower;
    // Eight characters cover the longer prefix, so capitals in the scheme pass; the cast keeps
    // tolower defined for negative chars.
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

bool isGamePage(const std::string& path) {
    if (path.size() <= 5 || path.compare(path.size() - 5, 5, ".html") != 0) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // An empty part means a leading or doubled slash, as in "/a.html" or "a//b.html".
        if (part.empty() || part == "." || part == "..") return false;
        for (unsigned char c : part)
            if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
        // For "a/b.html" start goes 0, 2, 9, and 9 is past the size of 8.
        start = end + 1;
    }
    return true;
}

}  // namespace engine
