// Every grown-ups' panel, drawn in every language on a wide and a 4:3 screen: each text fits its own box
// and the card or button it sits on, is not shrunk past easy reading, and nothing overflows. The gate's
// multiplication and its answers are the same in every language, on big buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "content/Assets.h"
#include "content/Languages.h"
#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"
#include "platform/adnet/HouseAdCard.h"
#include "platform/headless/OffscreenRenderer.h"
#include "shell/GrownUpsGate.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/shell/ShellGame.h"

namespace {

// A translation may be drawn smaller than the English to fit, but not below this share of the size the
// scene asks for, nor below this many reference pixels: parents read these on a phone.
constexpr float kSmallestShare = 0.7f;
constexpr float kSmallestSize = 30;

bool inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
           inner.y + inner.h <= outer.y + outer.h + 1;
}

std::string describe(engine::Rect r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + ", " +
           std::to_string(int(r.h)) + "]";
}

class Drawn : public shelltest::ShellGame {
protected:
    void open(std::string_view language, int width, int height) {
        engine.setScreenSize(width, height);
        engine.catalogue().load(content::Assets::defaultDir() / "lang", std::string(language), engine.log());
        ASSERT_EQ(engine.catalogue().language(), language);
        start();
        play("frames 3\nexpect-scene ConsentScene\n");
    }

    // Draws the frame, then checks every shown label under `path`. With CARWASH_LANG_SHOTS=DIR set, each
    // frame is also written there as a PNG, to look at the panels side by side.
    void checkShown(const std::string& path) {
        play("frames 1\n");
        offscreen.render();
        if (const char* dir = std::getenv("CARWASH_LANG_SHOTS")) {
            std::string name = path + "_" + engine.catalogue().language() + "_" + std::to_string(engine.screenWidth());
            std::replace(name.begin(), name.end(), '/', '-');
            std::string error;
            EXPECT_TRUE(offscreen.writeScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(++shots_) + ".png", error))
                << error;
        }
        engine::SceneObject* root = engine.find(path);
        ASSERT_NE(root, nullptr) << path;
        std::vector<const engine::SceneObject*> labels;
        checkLabels(*root, labels);
        EXPECT_FALSE(labels.empty()) << path << " shows no text";
        // No text runs into another: each stays clear of the others on the panel.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const engine::Rect a = labels[i]->getComponent<engine::TextLabel>()->textRect();
                const engine::Rect b = labels[j]->getComponent<engine::TextLabel>()->textRect();
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                    << labels[i]->path() << " " << describe(a) << " runs into " << labels[j]->path() << " "
                    << describe(b);
            }
    }

    void checkLabels(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& labels) {
        if (!o.activeInHierarchy()) return;
        const auto* label = o.getComponent<engine::TextLabel>();
        if (label && !label->text.empty()) {
            labels.push_back(&o);
            checkLabel(o, *label);
        }
        for (auto& c : o.children()) checkLabels(*c, labels);
    }

    void checkLabel(const engine::SceneObject& o, const engine::TextLabel& label) {
        SCOPED_TRACE(o.path() + " \"" + label.text + "\"");
        EXPECT_FALSE(label.fit.overflows) << "does not fit its box even at the smallest size";
        EXPECT_GE(label.fit.fontSize, std::min(label.fontSize, std::max(kSmallestSize, kSmallestShare * label.fontSize)))
            << "shrunk from " << label.fontSize << " to " << label.fit.fontSize << " to fit";
        const engine::Rect text = label.textRect();
        ASSERT_GT(text.w, 0) << "drew nothing";
        // Its own box, and every element it sits on up to the panel (the card, a button, a badge).
        for (const engine::SceneObject* up = &o; up; up = up->parent()) {
            const auto* rect = up->getComponent<engine::UiRect>();
            if (!rect) continue;
            EXPECT_TRUE(inside(text, rect->screenRect()))
                << "text " << describe(text) << " leaves " << up->name() << " " << describe(rect->screenRect());
        }
    }

    // Shows the object while `check` runs, then hides it again.
    void whileShown(const std::string& path, const std::function<void()>& check) {
        engine::SceneObject& o = object(path);
        o.setActive(true);
        check();
        o.setActive(false);
    }

    headless::OffscreenRenderer offscreen{engine};

private:
    int shots_ = 0;
};

struct Screen {
    std::string_view language;
    int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.language << " " << s.width << "x" << s.height; }

class TextsFit : public Drawn, public ::testing::WithParamInterface<Screen> {};

TEST_P(TextsFit, EveryPanelForGrownUps) {
    if (!rendertest::fontsInstalled()) GTEST_SKIP() << "no fonts";
    const Screen s = GetParam();
    open(s.language, s.width, s.height);

    checkShown("Canvas/Eula");
    whileShown("Canvas/ParentalGate", [&] {
        checkShown("Canvas/ParentalGate");
        whileShown("Canvas/ParentalGate/Card/Wrong", [&] { checkShown("Canvas/ParentalGate/Card/Wrong"); });
    });
    object("Canvas/Eula").setActive(false);
    checkShown("Canvas");  // the splash: tagline and loading notice
    play("network off\nframes 1\n");
    checkShown("Canvas/NoInternet");
    play("network on\n");
    for (const char* panel : {"Adloading", "sureVideo", "Novideo", "exit"}) {
        const std::string path = std::string("AdManager/AdPanels/") + panel;
        whileShown(path, [&] { checkShown(path); });
    }

    for (auto format : {engine::AdFormat::AppOpen, engine::AdFormat::Interstitial, engine::AdFormat::Rewarded}) {
        auto& card = adnet::buildHouseAdCard(engine, format, 2);
        const bool rewarded = format == engine::AdFormat::Rewarded;
        if (rewarded) card.onReward = [] {};
        checkShown("HouseAd");  // the rewarded one counting down
        if (rewarded) {
            play("wait 2.1\n");
            ASSERT_EQ(object("HouseAd/Card/Countdown").require<engine::TextLabel>().text,
                      engine.catalogue()("Reward earned! Tap the X."));
            checkShown("HouseAd");
        }
        engine.destroy(card.object());
        play("frames 1\n");
    }

    engine.scenes().loadScene("Lastscene");
    play("frames 3\nexpect-scene Lastscene\n");
    checkShown("Canvas/Heading");

    // The grown-ups' gate with each of its hints, its wrong-answer notice, and the button's hint.
    engine.scenes().loadScene("CarSelectionScene1");
    play("frames 3\nexpect-scene CarSelectionScene1\n");
    whileShown("Canvas/GrownUpsHint", [&] { checkShown("Canvas/GrownUpsHint"); });
    for (const char* hint : {"To open the parents' corner, type the answer:", "To take this car out of the garage, type the answer:",
                             "To take every car out of the garage, type the answer:",
                             "To end the break and play again, type the answer:"}) {
        component<GrownUpsGate>("Canvas/GrownUpsGate").Open(engine.catalogue()(hint), {});
        checkShown("Canvas/GrownUpsGate");
    }
    whileShown("Canvas/GrownUpsGate/Card/Wrong", [&] { checkShown("Canvas/GrownUpsGate/Card/Wrong"); });

    // Every page of the parents' corner, with the texts its pages write as they are used.
    engine.scenes().loadScene("ParentsCorner");
    play("frames 3\nexpect-scene ParentsCorner\n");
    const engine::Catalogue& tr = engine.catalogue();
    for (const char* page : {"Ads", "Sound", "PlayTime", "Garage", "Language", "About"}) {
        play(std::string("tap-object Canvas/") + page + "Tab\nframes 1\n");
        const std::string path = std::string("Canvas/") + page + "Page";
        if (std::string(page) == "Ads") {
            for (const char* now : {"Now: ads may be chosen to suit your interests.", "Now: ads are not personalised."}) {
                component<engine::TextLabel>(path + "/Now").text = tr(now);
                checkShown(path);
            }
        } else if (std::string(page) == "Sound") {
            object(path + "/MusicOff").setActive(true);
            object(path + "/SoundOff").setActive(true);
        } else if (std::string(page) == "PlayTime") {
            component<engine::TextLabel>(path + "/Played").text =
                tr.format("Played since the last break: {minutes} minutes", {{"minutes", "28"}});
        } else if (std::string(page) == "Garage") {
            for (const char* o : {"Car0", "Car1", "Car2", "Previous", "Next", "Save", "Empty"}) object(path + "/" + o).setActive(true);
            component<engine::TextLabel>(path + "/Count").text =
                tr.format("Cars in the garage: {count}. Tap one to pick it.", {{"count", "24"}});
            for (const char* result : {"This car's picture is damaged; it cannot be saved.", "The picture could not be saved.",
                                       "The garage is empty now."}) {
                component<engine::TextLabel>(path + "/Result").text = tr(result);
                checkShown(path);
            }
            component<engine::TextLabel>(path + "/Result").text =
                tr.format("Saved to {where}", {{"where", "/home/someone/Pictures/Bubble Car Wash - car 123456.png"}});
            checkShown(path);
            component<engine::TextLabel>(path + "/Count").text = tr("The garage is empty. Cars a child finishes are kept here.");
            component<engine::TextLabel>(path + "/Confirm/Text").text =
                tr.format("Take all {count} cars out of the garage? This cannot be undone.", {{"count", "24"}});
            whileShown(path + "/Confirm", [&] { checkShown(path + "/Confirm"); });
        }
        checkShown(path);
    }
    checkShown("Canvas/Heading");
    checkShown("Canvas/Back");

    // The break's card, once the car is asleep.
    engine.scenes().loadScene("TimeForABreak");
    play("frames 2\nwait 8\nexpect-scene TimeForABreak\n");
    checkShown("Canvas/Card");
}

std::vector<Screen> screens() {
    std::vector<Screen> out;
    for (std::string_view l : content::kLanguages) {
        out.push_back({l, 1920, 1080});
        out.push_back({l, 1024, 768});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::ValuesIn(screens()), [](const auto& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
});

// The gate as one language shows it: the question, "= ?" and the six answers.
class GateReader : public Drawn {
public:
    void TestBody() override {}

    std::vector<std::string> read(std::string_view language) {
        open(language, 1920, 1080);
        object("Canvas/ParentalGate").setActive(true);
        play("frames 1\n");
        offscreen.render();
        std::vector<std::string> shown{component<engine::TextLabel>("Canvas/ParentalGate/Card/Question").text,
                                       component<engine::TextLabel>("Canvas/ParentalGate/Card/Equals").text};
        EXPECT_TRUE(std::regex_match(shown[0], std::regex("[2-5] \\* ([5-9]|10)"))) << shown[0];
        for (int k = 0; k < 6; ++k) {
            const std::string button = "Canvas/ParentalGate/Card/Answer" + std::to_string(k);
            const auto& label = component<engine::TextLabel>(button + "/Label");
            EXPECT_TRUE(std::regex_match(label.text, std::regex("[0-9]{2}"))) << label.text;
            shown.push_back(label.text);
            // A grown-up's fingertip: at least 200 x 130 of the 1920 x 1080 reference screen.
            const engine::Rect r = component<engine::UiRect>(button).screenRect();
            EXPECT_GE(r.w, 200) << button;
            EXPECT_GE(r.h, 130) << button;
            EXPECT_FALSE(label.fit.overflows) << button;
            EXPECT_EQ(label.fit.fontSize, label.fontSize) << button << " digits drawn smaller";
        }
        return shown;
    }
};

// The same seed asks the same question with the same answers whatever the language, in digits and " * ".
TEST(ParentalGateNumbers, ReadTheSameInEveryLanguageOnBigButtons) {
    if (!rendertest::fontsInstalled()) GTEST_SKIP() << "no fonts";
    const std::vector<std::string> english = GateReader().read("en");
    for (std::string_view language : content::kLanguages) {
        SCOPED_TRACE(language);
        EXPECT_EQ(GateReader().read(language), english);
    }
}

}  // namespace
