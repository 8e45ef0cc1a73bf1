#pragma once
// The small rich-text subset of text labels: <b>...</b>, <color=#rrggbb>...</color> (or #rrggbbaa, or a
// few names), <size=N>...</size>. Unknown or broken tags are shown as plain text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    bool bold = false;
    Color color;
    float size = 0;
};

// Splits `text` into runs; `base` gives the style outside any tag.
void parseRichText(std::string_view text, const TextRun& base, std::vector<TextRun>& out);
// The text without its tags.
std::string stripRichText(std::string_view text);

}  // namespace engine
