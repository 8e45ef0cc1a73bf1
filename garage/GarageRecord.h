#pragma once
// The small record kept beside each car's pictures: which car, the colour, sticker and tyres it got,
// when, and the size and checksum of each picture, so a damaged picture is found before it is shown.
// One short text file per car, checked like the settings file (a trailer with a CRC-32, written last).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace garage {

struct GarageRecord {
    int number = 0;    // kept order: a newer car has a larger number (the file name)
    int car = 0;       // car index 0 to 9
    int colour = -1;   // paint colour index, -1: not painted
    int sticker = -1;  // sticker design index, -1: none
    int tyres = 0;     // tyre design index, 0: the car's own
    std::string date;  // when it was kept, UTC, "2026-12-23T20:12:31Z"
    uint32_t pictureSize = 0, pictureCrc = 0;   // the whole car
    uint32_t lookSize = 0, lookCrc = 0;         // paint and sticker only (the close-up dresses a live car)
};

std::string serializeRecord(const GarageRecord& record);
// Empty on success, else what is wrong; `number` is not in the text (it is the file's name).
std::string parseRecord(std::string_view text, GarageRecord& out);

}  // namespace garage
