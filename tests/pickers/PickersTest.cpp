// The colour, sticker and tyre pickers of the wash bay, on the real scene: what a choice changes, and
// how a locked button only offers its video until the reward (or a stored unlock) frees it.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobCalling.h"
#include "ads/RewardedVideoAdCaller.h"
#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "engine/Animator.h"
#include "engine/ParticleEffect.h"
#include "engine/Prefs.h"
#include "engine/SoundSource.h"
#include "painting/AssigningStyle.h"
#include "painting/PaintPanelColorScript.h"
#include "painting/TyreColorChangeScript.h"
#include "painting/newColoring1.h"
#include "tests/washing/WashBay.h"
#include "washing/PanelFit.h"

namespace {

using engine::SceneObject;

// Unlocked and locked buttons of each panel as the wash bay builds them.
struct PickerCase {
    // The names are looked up as Canvas/panel/button. `locked` is also the preference key under
    // which that button's unlock is stored, so renaming a button changes its key too.
    const char* panel;
    const char* free;
    const char* locked;
    bool badgeIsLast;   // the tyre buttons show their last child
};
const PickerCase kPickers[] = {
    {"PaintPanel", "Colour_red", "Colour_black", false},
    {"StylePanel", "Sticker_flames", "Sticker_waves", false},
    {"RimsPanel", "Tyre_gold", "Tyre_whitewall", true},
};

class Pickers : public washtest::WashBay, public testing::WithParamInterface<PickerCase> {
protected:
    SceneObject& panel(const std::string& name) { return object("Canvas/" + name); }
    // A picker button, on show: the panel's pages turned until it is (its first frame has run then).
    SceneObject& picker(const std::string& p, const std::string& b) {
        SceneObject& button = object("Canvas/" + p + "/" + b);
        // The index has to follow the order of PanelFit::panels: paint 0, stickers 1, and every
        // other name falls through to the tyres at 2.
        const size_t index = p == "PaintPanel" ? 0 : p == "StylePanel" ? 1 : 2;
        auto& fit = object("Canvas").require<PanelFit>();
        // The panel must already be open, because activeInHierarchy() stays false under a closed
        // one. Pages wrap round, so pageCount turns try each page once from wherever the panel
        // stands; if the button never shows, the loop still ends and the button is returned
        // inactive.
        for (int turns = 0; turns < fit.pageCount(index) && !button.activeInHierarchy(); ++turns) {
            fit.turnPage(index, 1);
            steps(2);
        }
        return button;
    }
    // Calls the handlers directly instead of feeding a touch, so neither the button's place on the
    // screen nor its interactable flag has a say.
    void click(SceneObject& b) {
        for (auto& h : b.require<engine::Button>().onClick) h();
    }
    // An ad manager that never wakes (it would start the ad start-up), so a badge's video offer shows
    // its confirmation panel.
    SceneObject& adManager() {
        // The root goes into the active scene, so call this after enter(). It is switched off
        // before AdmobCalling is added, which keeps the component asleep; that is why _instance
        // has to be set here by hand.
        auto& root = engine.scenes().active()->createRoot("Ads");
        root.setActive(false);
        auto& sure = root.createChild("sureVideo");
        sure.setActive(false);
        auto& admob = root.addComponent<AdmobCalling>();
        admob.sureVideo = sure.ref();
        AdmobCalling::_instance = engine::refOf(admob);
        return sure;
    }
    void openAll() {
        for (const auto& c : kPickers) panel(c.panel).setActive(true);
    }
};

TEST_P(Pickers, LockedButtonOnlyOffersItsVideo) {
    const PickerCase& c = GetParam();
    enter();
    SceneObject& sure = adManager();
    openAll();
    steps(1);
    SceneObject& b = picker(c.panel, c.locked);
    // On a tyre button the badge to look at is the last child, on the others the first.
    SceneObject& shown = c.badgeIsLast ? b.child(b.childCount() - 1) : b.child(0);
    EXPECT_TRUE(shown.activeSelf());
    // What a choice could change is noted before the press, so that the checks below can tell an
    // offer from a choice that was applied.
    const bool nextBefore = object("Canvas/Next").activeSelf();
    const engine::SpritePtr tyreBefore = tyre(0).require<engine::SpriteRenderer>().sprite;
    const engine::Color paintBefore = layer(2).require<newColoring1>().color;
    const engine::TexturePtr revealBefore = layer(1).require<newColoring1>().originalSpriteTexture;

    click(b);
    steps(1);
    // activeSelf() is the right question here: the panel's parent stays inactive, so
    // activeInHierarchy() would be false even after the offer.
    EXPECT_TRUE(sure.activeSelf());
    ASSERT_TRUE(RewardedVideoAdCaller::instance);
    // The press has to leave the shared caller pointing at this button's own first child, since
    // the reward below goes through that instance. This holds for the tyres as well, though their
    // visible badge is the last child.
    EXPECT_EQ(&RewardedVideoAdCaller::instance->object(), &b.child(0));
    EXPECT_TRUE(panel(c.panel).activeSelf());   // the choice was not applied
    EXPECT_FALSE(layer(2).activeSelf());
    EXPECT_EQ(layer(2).require<newColoring1>().color, paintBefore);
    EXPECT_EQ(tool("Paint").require<engine::SpriteRenderer>().color, engine::Color::white());
    EXPECT_EQ(layer(1).require<newColoring1>().originalSpriteTexture, revealBefore);
    EXPECT_EQ(tyre(0).require<engine::SpriteRenderer>().sprite, tyreBefore);
    EXPECT_EQ(object("Canvas/Next").activeSelf(), nextBefore);
    EXPECT_FALSE(object("Effects/Hand2").activeSelf());

    // The reward stores the flag, hides the badge and frees the button: the next press applies.
    RewardedVideoAdCaller::instance->RewardGiven();
    // The flag is stored under the button's own name, the same key the next test sets in advance.
    EXPECT_NE(engine.prefs().getInt(c.locked), 0);
    EXPECT_FALSE(b.child(0).activeSelf());
    click(b);
    EXPECT_FALSE(panel(c.panel).activeSelf());
}

TEST_P(Pickers, StoredUnlockFlagFreesTheButtonAndMissingKeyLocks) {
    const PickerCase& c = GetParam();
    // Any value but zero counts as unlocked, negative ones included. The flag is stored before
    // enter(), so the newly built scene finds it there.
    for (int flag : {1, -3, 7}) {
        SCOPED_TRACE(flag);
        engine.prefs().setInt(c.locked, flag);
        enter();
        openAll();
        steps(1);
        SceneObject& b = picker(c.panel, c.locked);
        EXPECT_FALSE(b.child(0).activeSelf());
        click(b);
        EXPECT_FALSE(panel(c.panel).activeSelf());
    }
    // The loop leaves 7 under the key; deleting it shows that a missing key reads as locked.
    engine.prefs().deleteKey(c.locked);
    enter();
    openAll();
    steps(1);
    SceneObject& b = picker(c.panel, c.locked);
    EXPECT_TRUE(b.child(b.childCount() - 1).activeSelf());
}

TEST_P(Pickers, FreeButtonShowsNoBadgeAndClosesItsPanel) {
    const PickerCase& c = GetParam();
    enter();
    openAll();
    steps(1);
    SceneObject& b = picker(c.panel, c.free);
    // A free button has no children at all, so child(0) may be asked for on locked buttons only.
    EXPECT_EQ(b.childCount(), 0);
    click(b);
    EXPECT_FALSE(panel(c.panel).activeSelf());
}

// The panel's name becomes the end of the test's name, as in
// LockedButtonOnlyOffersItsVideo/PaintPanel, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Panels, Pickers, testing::ValuesIn(kPickers),
                         [](const auto& info) { return std::string(info.param.panel); });

using Picking = Pickers;

// Picking is the same fixture under a second name, for tests that run once with no parameter;
// GetParam() must not be called in them.
TEST_F(Picking, ColourFillsThePaintLayerAndTintsToolAndSpray) {
    enter();
    openAll();
    steps(1);
    click(picker("PaintPanel", "Colour_blue"));
    // Colour_blue is expected to be entry 5 of the catalogue's paint colours, so reordering them
    // means changing this number.
    const engine::Color blue = content::art::paintColour(5);
    EXPECT_TRUE(layer(2).activeSelf());
    EXPECT_EQ(layer(2).require<newColoring1>().color, blue);
    EXPECT_EQ(tool("Paint").require<engine::SpriteRenderer>().color, blue);
    // The spray is the tool's first child and carries a colour of its own, so it is checked apart
    // from the tool's sprite.
    EXPECT_EQ(tool("Paint").child(0).require<engine::ParticleEffect>().startColor, blue);
    EXPECT_TRUE(object("Effects/Hand2").activeSelf());
    SceneObject& style = object("Canvas/Stylebtn");
    // A choice opens the next step: a colour frees the sticker button, a sticker the rims button,
    // and a tyre shows Next. The button and its event relay are switched separately, so both are
    // checked.
    EXPECT_TRUE(style.require<engine::Button>().interactable);
    EXPECT_TRUE(style.require<engine::EventRelay>().enabled);
}

TEST_F(Picking, StickerBecomesTheStyleLayersRevealPicture) {
    enter();
    openAll();
    steps(1);
    click(picker("StylePanel", "Sticker_hearts"));
    // Layer 1 holds the sticker and layer 2 the paint.
    EXPECT_TRUE(layer(1).activeSelf());
    auto& painter = layer(1).require<newColoring1>();
    ASSERT_TRUE(painter.originalSpriteTexture);
    EXPECT_EQ(painter.originalSpriteTexture->width(), content::kCarLayerWidth);
    SceneObject& rims = object("Canvas/Rimsbtn");
    EXPECT_TRUE(rims.require<engine::Button>().interactable);
    EXPECT_TRUE(rims.require<engine::EventRelay>().enabled);
    EXPECT_TRUE(object("Effects/Hand2").activeSelf());
}

TEST_F(Picking, TyreChoicePutsTheButtonPictureOnBothTyresWithOrWithoutSound) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        enter();
        // Set after enter(), so that nothing done on entering the scene can replace it before the
        // press.
        AppController::isSound = sound;
        openAll();
        // The hand is switched on first, so that finding it off after the press shows the choice
        // put it away.
        object("Effects/Hand2").setActive(true);
        steps(1);
        SceneObject& b = picker("RimsPanel", "Tyre_rainbow");
        auto& tyreSound = object("Effects/TyreSound").require<engine::SoundSource>();
        // Plays are compared with the count just before the press, so sounds from entering the
        // scene do not matter.
        const int before = tyreSound.playCount();
        // Cleared here so that the count at the end covers the press alone: one "color" line for
        // the choice, not one for each tyre.
        log.clear();
        click(b);
        EXPECT_EQ(tyreSound.playCount() > before, sound);
        for (int w = 0; w < 2; ++w) {
            EXPECT_EQ(tyre(w).require<engine::SpriteRenderer>().sprite, b.require<engine::Image>().sprite);
            auto& anim = tyre(w).require<engine::Animator>();
            EXPECT_TRUE(anim.enabled());
            EXPECT_EQ(anim.currentClip(), "tyre change");
        }
        EXPECT_TRUE(object("Canvas/Next").activeSelf());
        EXPECT_FALSE(object("Effects/Hand2").activeSelf());
        EXPECT_FALSE(panel("RimsPanel").activeSelf());
        EXPECT_EQ(log.count("color"), 1);
    }
}

}  // namespace
