#pragma once
// How loud the music and the sound effects are, chosen by a grown-up in the parents' corner: off, low,
// medium or high, stored as 0 to 3 under "Music volume" and "Sound volume" (absent: high, as loud as
// the game always was). The title's music and sound switches still turn each on and off; switched on,
// it plays at the volume chosen here.
#include <array>

namespace engine {
class AudioOut;
class Log;
class Prefs;
}  // namespace engine

namespace soundlevels {

enum class Level { Off = 0, Low = 1, Medium = 2, High = 3 };
inline constexpr std::array<Level, 4> kLevels{Level::Off, Level::Low, Level::Medium, Level::High};

inline constexpr const char* kMusicKey = "Music volume";
inline constexpr const char* kSoundKey = "Sound volume";

// The stored level; a value out of range (a damaged or foreign file) is logged and reads as high.
Level read(const engine::Prefs& prefs, const char* key, engine::Log& log);
// What a level does to a sound's own volume. Steps of loudness as the ear hears them, not of amplitude.
float gain(Level level);
// Both stored levels, onto the sound output: once where the game starts, and after each change.
void apply(const engine::Prefs& prefs, engine::AudioOut& audio, engine::Log& log);

}  // namespace soundlevels
