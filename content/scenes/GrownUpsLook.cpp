/*
 * Builds the plain widgets of the grown-up screens and assembles two larger pieces from them.
 * Cards, texts and buttons are laid out through the shared look helpers, and the tint functions
 * recolour a finished button or tab by finding its "Label" child by name. The hold button and the
 * gate each add their behaviour component first, then create the visible parts and hand that
 * component references to them. The look is therefore decided here, while the components react to
 * presses through the callbacks wired up along the way.
 */
#include "content/scenes/GrownUpsLook.h"

#include <algorithm>
#include <array>
#include <memory>

#include "content/Assets.h"
#include "content/scenes/ShellLook.h"
#include "engine/Game.h"
#include "shell/GrownUpsGate.h"
#include "shell/HoldToOpen.h"

namespace content::grownups {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kGateCard{1400, 860};
// The shorter side, 124, stays just above kSmallestButton (120), so a smaller key would break that
// limit.
constexpr Vec2 kKey{170, 124};
constexpr float kKeyGap = 24;

}  // namespace

SceneObject& card(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  engine::Color fill) {
    SceneObject& o = look::element(parent, name, anchor, position, size);
    o.addComponent<engine::Image>().sprite = look::roundedBox(int(size.x), int(size.y), 36, fill, 3, kLine);
    return o;
}

engine::TextLabel& text(SceneObject& parent, const std::string& name, const std::string& words, float fontSize,
                        Vec2 anchor, Vec2 position, Vec2 size, engine::Color color) {
    return look::label(parent, name, words, fontSize, anchor, position, size, color);
}

SceneObject& button(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                    Vec2 position, Vec2 size, std::function<void()> onClick, float fontSize) {
    SceneObject& o = look::element(parent, name, anchor, position, size);
    // The corner radius is 30% of the height, capped at 34: a button 100 high gets 30, while a
    // gate key 124 high would get 37.2 and is held to 34.
    o.addComponent<engine::Image>().sprite =
        look::roundedBox(int(size.x), int(size.y), std::min(size.y * 0.3f, 34.0f), engine::Color::white(), 3, kLine);
    auto& b = o.addComponent<engine::Button>();
    // An empty onClick adds no handler.
    if (onClick) b.click(std::move(onClick));
    SceneObject& label = o.createChild("Label");
    label.addComponent<engine::UiRect>().stretch(14);
    auto& l = label.addComponent<engine::TextLabel>();
    l.text = caption;
    l.fontSize = fontSize;
    l.color = kSlate;
    // Has to come after the Image and the "Label" child exist, as it requires the one and looks up
    // the other.
    showChosen(o, false);
    return o;
}

void showChosen(SceneObject& button, bool chosen) {
    button.require<engine::Image>().color = chosen ? kAccent : kMist;
    // A button without a "Label" child still gets its tint; only the caption styling is skipped.
    if (SceneObject* label = button.findChild("Label")) {
        auto& l = label->require<engine::TextLabel>();
        l.color = chosen ? engine::Color::white() : kSlate;
        l.bold = chosen;
    }
}

void showTab(SceneObject& tab, bool shown) {
    tab.require<engine::Image>().color = shown ? engine::Color::white() : kMist;
    if (SceneObject* label = tab.findChild("Label")) {
        auto& l = label->require<engine::TextLabel>();
        l.color = shown ? kAccent : kSlate;
        l.bold = shown;
    }
}

HoldToOpen& holdButton(SceneObject& parent, Assets& art, const engine::Catalogue& tr, Vec2 anchor, Vec2 position,
                       Vec2 hintAt, std::function<void()> onHeld) {
    SceneObject& b = look::picture(parent, "GrownUps", art.sprite("ui/btn_grownups"), anchor, position, {130, 130});
    b.addComponent<engine::Button>();
    auto& hold = b.addComponent<HoldToOpen>();
    hold.onHeld = std::move(onHeld);
    // The ring sits round the button, drawn over nothing else it could be mistaken for.
    auto ringTexture = std::make_shared<engine::Texture>(196, 196, "grown-ups ring");
    // Drawn once at zero progress so the ring has its empty track from the start. The sprite and
    // hold.Ring share this one texture.
    drawHoldRing(*ringTexture, 0, hold.Track, hold.Fill);
    SceneObject& ring = look::element(b, "Ring", {0.5f, 0.5f}, {0, 0}, {196, 196});
    auto& ringImage = ring.addComponent<engine::Image>();
    ringImage.sprite = engine::Sprite::create(ringTexture);
    // The ring is 196 wide round a 130 button, so it reaches 33 past each edge; as a raycast
    // target it would catch presses out there.
    ringImage.raycastTarget = false;
    hold.Ring = ringTexture;

    // Beside the button, not on it: a press on the hint is not a press on the button.
    SceneObject& hint = card(parent, "GrownUpsHint", anchor, position + hintAt, {560, 120});
    hint.require<engine::Image>().raycastTarget = false;
    text(hint, "Text", tr("For grown-ups: press and hold"), 40, {0.5f, 0.5f}, {0, 0}, {520, 96});
    hint.setActive(false);
    hold.HoldHint = hint.ref();
    engine::onClick(b, engine::refOf(hold), &HoldToOpen::ShortPress);
    return hold;
}

GrownUpsGate& gate(SceneObject& canvas, const engine::Catalogue& tr) {
    SceneObject& g = canvas.createChild("GrownUpsGate");
    g.addComponent<engine::UiRect>().stretch();
    SceneObject& dim = look::dimmer(g, "Dim");
    // The alpha of 170 out of 255 leaves the screen behind faintly visible.
    dim.require<engine::Image>().color = kNight;
    auto& gate = g.addComponent<GrownUpsGate>();
    SceneObject& c = card(g, "Card", {0.5f, 0.5f}, {0, 0}, kGateCard);

    text(c, "Heading", "<b>" + tr("For grown-ups") + "</b>", 60, {0.5f, 1}, {0, -75}, {1200, 80});
    gate.Hint = engine::refOf(text(c, "Hint", "", 42, {0.5f, 1}, {0, -160}, {1240, 110}, kQuiet));

    // Left: the question and the two boxes the answer is typed into.
    auto& question = text(c, "Question", "", 110, {0.5f, 0.5f}, {-330, 60}, {560, 140});
    question.bold = true;
    gate.Question = engine::refOf(question);
    // Box 0 sits at x -420 and box 1 at -240, so the pair is centred on -330, under the question.
    // Typed is filled in the same left-to-right order.
    for (int i = 0; i < GrownUpsGate::kDigits; ++i) {
        SceneObject& box = card(c, "Digit" + std::to_string(i), {0.5f, 0.5f}, {-420.0f + 180.0f * float(i), -150},
                                {150, 170}, kMist);
        auto& digit = text(box, "Text", "", 100, {0.5f, 0.5f}, {0, 0}, {130, 150});
        digit.bold = true;
        gate.Typed.push_back(engine::refOf(digit));
    }

    // Right: the pad, three keys a row; the last row is delete, 0 and OK.
    const std::array<std::string, 12> keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u232b", "0", "\u2713"};
    SceneObject& pad = look::element(c, "Pad", {0.5f, 0.5f}, {330, -75},
                                     {3 * kKey.x + 2 * kKeyGap, 4 * kKey.y + 3 * kKeyGap});
    for (int k = 0; k < 12; ++k) {
        // Integer division gives the row, and positions are measured from the pad's middle with y
        // upwards. Key 5 ("6") is column 2, row 1: x = 1 * 194 = 194, y = 0.5 * 148 = 74.
        const Vec2 at{(float(k % 3) - 1.0f) * (kKey.x + kKeyGap), (1.5f - float(k / 3)) * (kKey.y + kKeyGap)};
        std::function<void()> press;
        std::string name;
        if (k == 9) {
            press = engine::callOn(engine::refOf(gate), &GrownUpsGate::Delete);
            name = "Delete";
        } else if (k == 11) {
            press = engine::callOn(engine::refOf(gate), &GrownUpsGate::Confirm);
            name = "OK";
        } else {
            // Keys 0 to 8 stand for 1 to 9, and key 10 stands for 0. The digit is captured by
            // value because the press comes long after this loop has ended.
            const int digit = k == 10 ? 0 : k + 1;
            press = [g = engine::refOf(gate), digit] { g->Digit(digit); };
            name = "Key" + std::to_string(digit);
        }
        SceneObject& key = button(pad, name, keys[size_t(k)], {0.5f, 0.5f}, at, kKey, std::move(press), 64);
        if (k == 11) showChosen(key, true);
        // Keys follows pad order, not digit value: index 0 is "1", 9 is delete, 10 is "0" and 11
        // is OK.
        gate.Keys.push_back(engine::refOf(key.require<engine::Button>()));
    }

    // Over the question and the boxes while the gate closes.
    SceneObject& wrong = card(c, "Wrong", {0.5f, 0.5f}, {-330, -45}, {620, 420}, kPaper);
    // The card spans x -640 to -20 and y -255 to 165, which covers the question and both boxes but
    // stops short of the pad, whose left edge is at 51.
    wrong.require<engine::Image>().raycastTarget = false;
    text(wrong, "Text", "<b>" + tr("That is not the answer.") + "</b>\n" + tr("The gate closes now. Hold the button to try again."), 46,
         {0.5f, 0.5f}, {0, 0}, {560, 360}, kWarning);
    wrong.setActive(false);
    gate.Wrong = wrong.ref();

    SceneObject& close = button(c, "Close", "\u2715", {1, 1}, {-90, -90}, {130, 130},
                                engine::callOn(engine::refOf(gate), &GrownUpsGate::Cancel), 60);
    (void)close;
    g.setActive(false);
    return gate;
}

}  // namespace content::grownups
