/*
 * Times a press on a button and shows its progress as a ring drawn into a texture. Each frame,
 * update either adds to held_ or sets it back to 0, so the hold has to be unbroken. Reaching
 * HoldFor calls onHeld, and fired_ blocks a second call until the button is released. drawRing
 * cuts the progress into steps and calls drawHoldRing only when the step changes.
 */
#include "shell/HoldToOpen.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace {

// The ring is redrawn when the fill has grown by one of these steps (a few dozen redraws a hold).
constexpr int kSteps = 60;
constexpr float kPi = 3.14159265f;

}  // namespace

void drawHoldRing(engine::Texture& texture, float fraction, engine::Color track, engine::Color fill) {
    const int size = std::min(texture.width(), texture.height());
    const float c = float(size) * 0.5f;
    const float thickness = float(size) * 0.09f;
    // For a size of 100, c is 50, thickness 9 and mid 44.5: the band runs from 40 to 49 and its
    // soft edge ends at 49.5, inside the texture.
    const float mid = c - thickness * 0.5f - 1.0f;   // the middle of the band
    const float end = fraction * 2.0f * kPi;          // the fill's end, clockwise from the top
    // The two ends of the fill as points, for their round caps.
    const engine::Vec2 startCap{c, c + mid};
    const engine::Vec2 endCap{c + mid * std::sin(end), c + mid * std::cos(end)};
    for (int y = 0; y < texture.height(); ++y) {
        engine::Rgba8* row = texture.row(y);
        for (int x = 0; x < texture.width(); ++x) {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 across one pixel: with a thickness of 9 it is 1 up to 4
            // from mid, 0.5 at 4.5 and 0 from 5.
            const float band = std::clamp(thickness * 0.5f + 0.5f - std::fabs(r - mid), 0.0f, 1.0f);
            if (band <= 0) {
                row[x] = {};
                continue;
            }
            // Angle clockwise from the top, 0 to 2 pi.
            float a = std::atan2(dx, dy);
            if (a < 0) a += 2.0f * kPi;
            // Without the tests on fraction, the caps would leave a dot at the top of an empty
            // ring.
            bool filled = fraction > 0 && a <= end;
            if (!filled && fraction > 0) {
                const engine::Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                for (engine::Vec2 cap : {startCap, endCap}) {
                    const float cx = p.x - cap.x, cy = p.y - cap.y;
                    if (std::sqrt(cx * cx + cy * cy) <= thickness * 0.5f) filled = true;
                }
            }
            engine::Color col = filled ? fill : track;
            col.a *= band;
            row[x] = engine::toRgba8(col);
        }
    }
    texture.apply();
}

void HoldToOpen::start() { drawRing(); }

void HoldToOpen::update() {
    auto& button = object().require<engine::Button>();
    const bool holding = button.interactable && button.pressed() && input().pointerHeld() &&
                         object().require<engine::UiRect>().screenRect().contains(input().pointerPosition());
    if (!button.pressed()) fired_ = false;
    if (holding && !fired_) {
        held_ += time().deltaTime;
        if (held_ >= HoldFor) {
            fired_ = true;
            held_ = 0;
            drawRing();
            log().debug("Grown-ups' button: held through");
            // Called once the state is settled, and nothing here is touched after it.
            if (onHeld) onHeld();
            return;
        }
    } else {
        held_ = 0;
    }
    drawRing();
}

void HoldToOpen::ShortPress() {
    if (fired_ || !HoldHint) return;
    HoldHint->setActive(true);
    // A repeated tap gets the full showing time instead of the earlier tap's hide.
    cancelInvoke("HideHint");
    invoke("HideHint", kHintShownFor);
}

void HoldToOpen::HideHint() {
    if (HoldHint) HoldHint->setActive(false);
}

void HoldToOpen::drawRing() {
    if (!Ring) return;
    // Rounded down: a progress of 0.51 gives 30.6, so step 30, and the ring is drawn exactly half
    // full.
    const int step = int(progress() * float(kSteps));
    if (step == drawnStep_) return;
    drawnStep_ = step;
    drawHoldRing(*Ring, float(step) / float(kSteps), Track, Fill);
}
