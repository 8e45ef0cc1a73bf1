#include "shell/SoundLevels.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace soundlevels {

Level read(const engine::Prefs& prefs, const char* key, engine::Log& log) {
    const int stored = prefs.getInt(key, int(Level::High));
    if (stored >= int(Level::Off) && stored <= int(Level::High)) return Level(stored);
    log.warning(std::string("Settings: \"") + key + "\" holds " + std::to_string(stored) +
                ", which is not a volume (0 to 3); playing at high");
    return Level::High;
}

float gain(Level level) {
    switch (level) {
        case Level::Off: return 0.0f;
        case Level::Low: return 0.2f;
        case Level::Medium: return 0.5f;
        case Level::High: return 1.0f;
    }
    return 1.0f;
}

void apply(const engine::Prefs& prefs, engine::AudioOut& audio, engine::Log& log) {
    audio.setGroupVolume(engine::SoundGroup::Music, gain(read(prefs, kMusicKey, log)));
    audio.setGroupVolume(engine::SoundGroup::Effects, gain(read(prefs, kSoundKey, log)));
}

}  // namespace soundlevels
