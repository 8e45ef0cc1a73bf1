#pragma once
// A grown-ups' button: it acts only after a press held on it for `HoldFor` seconds. A ring round it
// fills while it is held and empties at once when the finger lifts or slides off, so a child's taps
// and quick presses never get past it. A short press shows a hint (how to open it) for a moment.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Texture.h"

class HoldToOpen : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HoldToOpen, HideHint)
public:
    static constexpr float kHintShownFor = 2.5f;

    float HoldFor = 2.0f;
    engine::TexturePtr Ring;                 // square; redrawn in place as it fills
    engine::Color Track = engine::Color::rgba8(255, 255, 255, 110);
    engine::Color Fill = engine::Color::rgba8(53, 105, 230);
    engine::Ref<engine::SceneObject> HoldHint;   // "press and hold", after a short press
    std::function<void()> onHeld;

    void start() override;
    void update() override;
    // The button's click: a press let go before it was held long enough.
    void ShortPress();
    void HideHint();

    // 0 at rest, 1 when held through.
    float progress() const { return HoldFor > 0 ? std::min(held_ / HoldFor, 1.0f) : 1.0f; }

private:
    void drawRing();

    float held_ = 0;
    bool fired_ = false;
    int drawnStep_ = -1;
};

// Draws a ring filling `texture` edge to edge: the track all round, the fill clockwise from the top for
// `fraction` of the turn, with round ends and soft edges.
void drawHoldRing(engine::Texture& texture, float fraction, engine::Color track, engine::Color fill);
