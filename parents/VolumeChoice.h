#pragma once
// The parents' corner's sound page: how loud the music and the sound effects are (off, low, medium,
// high), stored at once and applied to what plays from then on. Each choice plays a moment of music or
// a click at the new volume, unless the title's switch for it is off (a note says so).
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SoundSource.h"
#include "engine/ui/Ui.h"
#include "parents/OptionRow.h"

class VolumeChoice : public engine::Behaviour {
    ENGINE_BEHAVIOUR(VolumeChoice, StopPreview)
public:
    static constexpr float kPreviewFor = 3.0f;

    OptionRow Music, Sound;   // values: the levels 0 (off) to 3 (high)
    engine::Ref<engine::SoundSource> MusicPreview, SoundPreview;
    engine::Ref<engine::SceneObject> MusicSwitchedOff, SoundSwitchedOff;   // notes beside the rows

    void start() override;
    void ChooseMusic(int level);
    void ChooseSound(int level);
    void StopPreview();
};
