#pragma once
// The ids of the game's sound clips, as sound sources name them.
#include <array>

namespace content::sound {

inline constexpr const char* kClick = "click";           // any button
inline constexpr const char* kJingle = "jingle";         // the start button
inline constexpr const char* kAccelerate = "accelerate"; // a chosen car drives off
inline constexpr const char* kEngine = "engine";         // loop: the drive scenes' engine
inline constexpr const char* kSoap = "soap";             // loop: soap tool
inline constexpr const char* kWater = "water";           // loop: shower tool and the rinse
inline constexpr const char* kBrush = "brush";           // loop: tyre brush scrubbing
inline constexpr const char* kSpray = "spray";           // loop: paint tool
inline constexpr const char* kSticker = "sticker";       // style tool
inline constexpr const char* kChime = "chime";           // reward stars
inline constexpr const char* kTyre = "tyre";             // tyre change
inline constexpr const char* kHorn = "horn";             // a car's own sound
inline constexpr const char* kMusic = "music";           // loop: background music
inline constexpr const char* kYawn = "yawn";             // the car going to sleep at a break

inline constexpr std::array<const char*, 14> kAllClips = {kClick, kJingle, kAccelerate, kEngine, kSoap,
                                                          kWater,  kBrush,  kSpray,      kSticker, kChime,
                                                          kTyre,   kHorn,   kMusic,      kYawn};

// Clips meant to be played looping: they wrap around without a click.
inline constexpr std::array<const char*, 6> kLoopClips = {kEngine, kSoap, kWater, kBrush, kSpray, kMusic};

}  // namespace content::sound
