/*
 * Splits tagged text into styled runs in one left-to-right scan over a stack of styles. Plain
 * characters gather in a buffer; an accepted tag first flushes that buffer as a run in the style
 * on top of the stack, then pushes or pops a style. A '<' that opens no accepted tag is copied
 * like any other character. Stripping runs the same parser and joins the runs, so both agree on
 * what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

// Writes `out` on success only, so a rejected value leaves the caller's colour as it was. Names
// match in lower case only; hex digits match in either case.
bool parseHexColor(std::string_view v, Color& out) {
    if (v.empty()) return false;
    if (v[0] != '#') {
        struct Named {
            const char* name;
            Color c;
        };
        static const Named names[] = {{"red", {1, 0, 0, 1}},       {"green", {0, 0.6f, 0, 1}},
                                      {"blue", {0, 0.3f, 1, 1}},   {"white", {1, 1, 1, 1}},
                                      {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.9f, 0, 1}},
                                      {"orange", {1, 0.55f, 0, 1}}};
        for (auto& n : names)
            if (v == n.name) {
                out = n.c;
                return true;
            }
        return false;
    }
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" becomes 255, 128, 0,
    // 255.
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char c = v[i * 2 + size_t(k)];
            x <<= 4;
            if (c >= '0' && c <= '9') x |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') x |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') x |= unsigned(c - 'A' + 10);
            else return false;
        }
        vals[i] = x;
    }
    out = Color::rgba8(int(vals[0]), int(vals[1]), int(vals[2]), int(vals[3]));
    return true;
}

}  // namespace

void parseRichText(std::string_view text, const TextRun& base, std::vector<TextRun>& out) {
    out.clear();
    std::vector<TextRun> stack{base};
    std::string current;
    // An empty buffer adds no run, so adjacent tags leave no empty entries in `out`. The run
    // copies the top style and replaces its text, so any text carried by `base` never shows.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r = stack.back();
        r.text = current;
        out.push_back(std::move(r));
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                TextRun next = stack.back();
                bool handled = true;
                if (tag == "b") {
                    next.bold = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    handled = parseHexColor(tag.substr(6), next.color);
                } else if (tag.rfind("size=", 0) == 0) {
                    // strtof needs a terminated string, which a view into the middle of the text
                    // is not, hence the copy.
                    std::string num(tag.substr(5));
                    char* end = nullptr;
                    float s = std::strtof(num.c_str(), &end);
                    // The whole value must be a number: "12px" stops at 'p' and is refused. An
                    // empty value parses as 0 and is refused by the test for s > 0.
                    handled = end && *end == '\0' && s > 0;
                    next.size = s;
                } else if ((tag == "/b" || tag == "/color" || tag == "/size") && stack.size() > 1) {
                    // The text so far belongs to the style being closed, so it is flushed before
                    // the pop. The base style is never popped: a closing tag with nothing open
                    // stays as text.
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                } else {
                    handled = false;
                }
                if (handled) {
                    flush();
                    stack.push_back(next);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is consumed, so a real tag after a stray '<' is still found: in "1 <
        // <b>2</b>" the first '<' is kept as text and the 2 is bold.
        current += text[i++];
    }
    flush();
}

std::string stripRichText(std::string_view text) {
    std::vector<TextRun> runs;
    parseRichText(text, TextRun{}, runs);
    std::string out;
    for (auto& r : runs) out += r.text;
    return out;
}

}  // namespace engine
