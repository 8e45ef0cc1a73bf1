#pragma once
// The whole game for the parents' corner: the shell's game with house ads that answer at once, a garage
// in a folder of its own, and a second scenario runner whose frames are a tenth of a second, for the
// minutes of play the play-time reminder counts.
#include <memory>
#include <string>

#include "content/sound/SoundIds.h"
#include "garage/Garage.h"
#include "parents/CornerPages.h"
#include "platform/adnet/HouseAdNetwork.h"
#include "shell/GrownUpsGate.h"
#include "tests/shell/ShellGame.h"
#include "tests/support/OneColourCar.h"
#include "tests/support/TempFolder.h"

namespace cornertest {

class CornerGame : public shelltest::ShellGame {
protected:
    CornerGame() : network(engine) {
        CornerPages::lastPage = 0;
        // The sound output tells music from effects by the clip: the music is the game's one music clip.
        auto music = std::make_shared<engine::AudioClip>();
        music->id = content::sound::kMusic;
        music->samples.assign(44100, 0);
        music->music = true;
        audio.addClip(music);
        engine.setAdNetwork(&network);
        garage_ = std::make_unique<garage::Garage>(dir_ / "garage", engine.log(), engine.mainThread(),
                                                   garage::Garage::Saving::OverFrames);
        garage::Garage::shared = garage_.get();
        app::ScenarioHost host;
        host.engine = &engine;
        host.frameTime = 0.1f;
        host.setNetwork = [this](bool on) { device.network = on; };
        minutes_ = std::make_unique<app::ScenarioRunner>(host);
    }
    ~CornerGame() override {
        garage::Garage::shared = nullptr;
        garage_.reset();
    }

    // Runs for that many seconds in frames of a tenth of a second.
    void playFor(double seconds) { ASSERT_TRUE(minutes_->runText("wait " + std::to_string(seconds) + "\n")) << minutes_->error(); }

    // The corner on one page (0 ads, 1 sound, 2 play time, 3 garage, 4 language, 5 about).
    void openCorner(int page) {
        CornerPages::lastPage = page;
        engine.scenes().loadScene("ParentsCorner");
        play("frames 2\nexpect-scene ParentsCorner\n");
    }
    // Types the answer to the open gate on its pad, as a grown-up would (or a wrong one).
    void answerGate(bool right = true) {
        const int answer = component<GrownUpsGate>("Canvas/GrownUpsGate").answer() + (right ? 0 : 1);
        std::string script;
        for (char d : std::to_string(answer)) script += std::string("tap-object Canvas/GrownUpsGate/Card/Pad/Key") + d + "\n";
        play(script + "tap-object Canvas/GrownUpsGate/Card/Pad/OK\nframes 2\n");
    }

    // Keeps a small one-layer car of one colour in the garage and waits until it is saved.
    void keepCar(int car, engine::Rgba8 colour) {
        garage_->keep(testsupport::oneColourCar(car, colour));
        garage_->finishSaving();
    }

    adnet::HouseAdNetwork network;
    testsupport::TempFolder dir_{"corner"};
    std::unique_ptr<garage::Garage> garage_;

private:
    std::unique_ptr<app::ScenarioRunner> minutes_;
};

}  // namespace cornertest
