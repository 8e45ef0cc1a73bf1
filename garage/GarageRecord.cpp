/*
 * Turns a car's record into short text lines closed by a checksum line, and reads them back.
 * Writing and reading build the closing line with the same helper, so both cover identical bytes,
 * header included. Reading checks header, checksum, line order and values in turn, and returns an
 * empty string on success or the first problem found.
 */
#include "garage/GarageRecord.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/Crc32.h"

namespace garage {

namespace {

constexpr std::string_view kHeader = "carwash-garage-car 1\n";

std::string trailer(std::string_view body) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "end %08x\n", static_cast<unsigned>(engine::crc32(body)));
    return buf;
}

template <class T>
bool number(std::string_view text, T& out, int base = 10) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // The whole text must be used up, so "12x" and an empty value both fail.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string serializeRecord(const GarageRecord& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "car %d\ncolour %d\nsticker %d\ntyres %d\ndate %s\npicture %u %08x\nlook %u %08x\n",
                  r.car, r.colour, r.sticker, r.tyres, r.date.c_str(), unsigned(r.pictureSize), unsigned(r.pictureCrc),
                  unsigned(r.lookSize), unsigned(r.lookCrc));
    std::string text(kHeader);
    text += buf;
    return text + trailer(text);
}

std::string parseRecord(std::string_view text, GarageRecord& out) {
    if (!text.starts_with(kHeader)) return "unknown header";
    if (text.empty() || text.back() != '\n') return "truncated";
    // Starts before the final line break to find where the last line begins; a header with nothing
    // after it has no earlier break.
    const size_t lastBreak = text.rfind('\n', text.size() - 2);
    if (lastBreak == std::string_view::npos) return "truncated";
    const std::string_view body = text.substr(0, lastBreak + 1);
    if (text.substr(lastBreak + 1) != trailer(body)) return "checksum mismatch";

    std::vector<std::string_view> lines;
    // The body ends in a line break, so the search below finds one each time.
    for (size_t at = kHeader.size(); at < body.size();) {
        const size_t end = body.find('\n', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    const char* const keys[] = {"car ", "colour ", "sticker ", "tyres ", "date ", "picture ", "look "};
    if (lines.size() != std::size(keys)) return "wrong number of lines";
    std::string_view v[std::size(keys)];
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].starts_with(keys[i])) return std::string("expected ") + keys[i] + "on line " + std::to_string(i + 2);
        v[i] = lines[i].substr(std::string_view(keys[i]).size());
    }
    GarageRecord r;
    // The number is not in the text, so the caller's is carried over; a failed parse leaves `out`
    // untouched.
    r.number = out.number;
    auto sizeAndCrc = [](std::string_view s, uint32_t& size, uint32_t& crc) {
        const size_t space = s.find(' ');
        // Size is decimal, checksum hexadecimal; a second space fails the latter.
        return space != std::string_view::npos && number(s.substr(0, space), size) && number(s.substr(space + 1), crc, 16);
    };
    if (!number(v[0], r.car) || r.car < 0 || r.car > 9) return "bad car index";
    if (!number(v[1], r.colour) || !number(v[2], r.sticker) || !number(v[3], r.tyres)) return "bad look";
    r.date = std::string(v[4]);
    if (!sizeAndCrc(v[5], r.pictureSize, r.pictureCrc) || !sizeAndCrc(v[6], r.lookSize, r.lookCrc))
        return "bad picture line";
    out = r;
    return {};
}

}  // namespace garage
