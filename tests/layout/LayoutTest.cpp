// Every screen of the game at every common landscape shape, from a 4:3 tablet to a 21:9 phone, laid out
// as it is drawn: no text may overflow its box or run into another, no button may lie partly off the
// screen (or in its notch) or over another button, no button, text or panel may lie under the ad banner,
// and no button may cover the car being played with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "platform/adnet/HouseAdCard.h"
#include "platform/headless/OffscreenRenderer.h"
#include "settings/Keys.h"
#include "tests/layout/LayoutChecks.h"
#include "tests/shell/ShellGame.h"

namespace {

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"4:3", 2048, 1536},  {"3:2", 2160, 1440},    {"16:10", 1280, 800}, {"16:9", 1920, 1080},
                         {"19.5:9", 2340, 1080}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080}};

// Cars of different lengths: the beetle, the bus (longest) and the tractor.
const int kCars[] = {0, 6, 8};

class Layout : public shelltest::ShellGame {
protected:
    // Once the consent is answered the house banner is on every screen, and its strip is taken.
    void open(const Shape& shape, const std::string& scene, bool consented = true, engine::Insets safe = {}) {
        engine.setScreenSize(shape.w, shape.h);
        engine.setSafeArea(safe);
        if (consented) {
            engine.prefs().setInt(keys::kConsentAnswered, 1);
            showBanner();
        }
        start(scene);
    }
    void showBanner() {
        if (!engine.find("HouseBanner")) adnet::buildHouseBanner(engine, {});
    }
    // Lays the frame out as it is drawn, then checks it; `car` is the object no button may cover.
    void check(const std::string& screen, const engine::SceneObject* car = nullptr) {
        SCOPED_TRACE(screen);
        headless::OffscreenRenderer renderer(engine);
        renderer.frame().build();
        std::vector<std::string> faults = layout::textAndButtonFaults(engine);
        for (auto&& more : {layout::touchTargetFaults(engine), layout::halfHiddenTexts(engine)})
            faults.insert(faults.end(), more.begin(), more.end());
        if (car) {
            std::vector<std::string> over = layout::buttonsOver(engine, *car);
            faults.insert(faults.end(), over.begin(), over.end());
        }
        for (const std::string& f : faults) ADD_FAILURE() << screen << ": " << f;
    }
    void show(const std::string& path, bool on = true) { object(path).setActive(on); }
};

class EveryShape : public Layout, public ::testing::WithParamInterface<Shape> {};

TEST_P(EveryShape, ConsentGateAndSplash) {
    open(GetParam(), "", false);
    play("frames 2\n");
    check("consent panel");
    play("tap-object Canvas/Eula/Card/Privacy\n");
    check("parental gate");
    show("Canvas/ParentalGate/Card/Wrong");
    check("parental gate, wrong answer");
    show("Canvas/ParentalGate", false);
    play("tap-object Canvas/Eula/Card/Accept\nframes 1\n");
    showBanner();
    check("splash");
    show("Canvas/NoInternet");
    check("splash, no network");
}

TEST_P(EveryShape, TitleAndCarousel) {
    open(GetParam(), "CarSelectionScene1");
    play("wait 0.5\n");
    check("title");
    play("tap-object Canvas/StartButton\nwait 4\n");
    check("carousel");
}

TEST_P(EveryShape, DriveScenesKeepThePedalOffTheCar) {
    for (int car : kCars) {
        SCOPED_TRACE("car " + std::to_string(car));
        AppController::CarsIndex = car;
        open(GetParam(), "DirtDriveScene");
        play("wait 0.5\n");
        check("dirt drive", &object("Main Camera").child(car));
        show("Canvas/Next");
        check("dirt drive, muddy", &object("Main Camera").child(car));
        open(GetParam(), "Lastscene");
        play("wait 0.5\n");
        check("final drive", &object("Main Camera").child(car));
    }
}

TEST_P(EveryShape, WashBayAndTheDecorationPanels) {
    for (int car : kCars) {
        SCOPED_TRACE("car " + std::to_string(car));
        AppController::CarsIndex = car;
        open(GetParam(), "CarWashingscene");
        play("wait 6\n");
        engine::SceneObject& theCar = object("Cars/Car" + std::to_string(car));
        check("wash bay", &theCar);
        // Each tool at rest in the tray, once it has popped up: wholly on the screen, big enough to grab.
        for (const char* tool : {"Tools/Soap", "Tools/Shower", "Tools/Brush", "Tools/Paint", "Tools/Style"}) {
            show(tool);
            play("wait 0.4\n");
            for (const std::string& f : layout::worldTargetFaults(engine, object(tool)))
                ADD_FAILURE() << "tool at rest: " << f;
            show(tool, false);
        }
        show("Canvas/Nxtbtn1");
        check("wash bay, rinse button", &theCar);
        show("Canvas/Nxtbtn1", false);
        // After the wash: the three decoration buttons, each panel in turn, and the end button.
        show("Canvas/UiButtons", false);
        for (const char* b : {"Canvas/Paintbtn", "Canvas/Stylebtn", "Canvas/Rimsbtn", "Canvas/Next"}) show(b);
        check("decoration buttons", &theCar);
        for (const char* p : {"Canvas/PaintPanel", "Canvas/StylePanel", "Canvas/RimsPanel"}) {
            show(p);
            play("frames 1\n");   // the panel lays its page out
            check(p, &theCar);
            show(p, false);
        }
    }
}

// The playroom and its drawing board: the picture behind fills the screen, and no button lies on the
// board.
TEST_P(EveryShape, PlayroomAndDrawingBoard) {
    open(GetParam(), "Playroom");
    play("wait 0.5\n");
    check("playroom");
    for (const std::string& f : layout::backgroundFaults(engine, object("Backdrop"))) ADD_FAILURE() << "playroom: " << f;
    open(GetParam(), "DrawingScene");
    play("wait 0.5\n");
    check("drawing board", &object("Board"));
    for (const std::string& f : layout::backgroundFaults(engine, object("Backdrop"))) ADD_FAILURE() << "drawing board: " << f;
}

TEST_P(EveryShape, TheParentsCornerItsGateAndTheBreak) {
    open(GetParam(), "CarSelectionScene1");
    play("wait 0.5\n");
    show("Canvas/GrownUpsHint");
    check("title, the grown-ups' button's hint");
    show("Canvas/GrownUpsHint", false);
    show("Canvas/GrownUpsGate");
    check("grown-ups' gate");
    show("Canvas/GrownUpsGate/Card/Wrong");
    check("grown-ups' gate, wrong answer");

    open(GetParam(), "ParentsCorner");
    play("frames 2\n");
    for (const char* page : {"Ads", "Sound", "PlayTime", "Garage", "Language", "About"}) {
        play(std::string("tap-object Canvas/") + page + "Tab\nframes 1\n");
        if (std::string(page) == "Sound") {
            show("Canvas/SoundPage/MusicOff");
            show("Canvas/SoundPage/SoundOff");
        }
        if (std::string(page) == "Garage") {
            // As with cars in it: three on the page, arrows both ways, one picked and saved.
            for (const char* o : {"Car0", "Car1", "Car2", "Previous", "Next", "Save", "Empty"}) show(std::string("Canvas/GaragePage/") + o);
            component<engine::TextLabel>("Canvas/GaragePage/Result").text =
                "Saved to /home/someone/Pictures/Bubble Car Wash - car 123456.png";
        }
        check(std::string("parents' corner, ") + page);
    }
    show("Canvas/GaragePage/Confirm");
    component<engine::TextLabel>("Canvas/GaragePage/Confirm/Text").text =
        "Take all 24 cars out of the garage? This cannot be undone.";
    check("parents' corner, emptying the garage");

    open(GetParam(), "TimeForABreak");
    play("wait 8\n");
    check("break");
    show("Canvas/GrownUpsGate");
    check("break, gate");
}

// Everything a grown-up taps is at least 7 mm across on a phone of 844 x 390 CSS pixels (three screen
// pixels each, 153 CSS pixels an inch): the title's grown-ups' button, the gate's pad, every button of
// the parents' corner and of the break.
TEST_F(Layout, GrownUpsButtonsAreSevenMillimetresAcrossOnAPhone) {
    const Shape phone{"844x390", 844 * 3, 390 * 3};
    const float mmPerPixel = 25.4f / 153.0f / 3.0f;
    std::vector<std::string> small;
    const auto measure = [&](const std::string& where, const std::string& path) {
        headless::OffscreenRenderer renderer(engine);
        renderer.frame().build();
        std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (o.getComponent<engine::Button>()) {
                const engine::Rect r = o.require<engine::UiRect>().screenRect();
                const float mm = std::min(r.w, r.h) * mmPerPixel;
                if (mm < 7.0f) small.push_back(where + ": " + o.path() + " is " + std::to_string(mm) + " mm across");
            }
            for (auto& c : o.children()) walk(*c);
        };
        walk(object(path));
    };
    open(phone, "CarSelectionScene1");
    play("wait 0.5\n");
    measure("title", "Canvas/GrownUps");
    show("Canvas/GrownUpsGate");
    measure("gate", "Canvas/GrownUpsGate");
    open(phone, "ParentsCorner");
    play("frames 2\n");
    for (const char* page : {"Ads", "Sound", "PlayTime", "Garage", "Language", "About"}) {
        play(std::string("tap-object Canvas/") + page + "Tab\nframes 1\n");
        if (std::string(page) == "Garage") {
            for (const char* o : {"Car0", "Previous", "Next", "Save", "Empty"}) show(std::string("Canvas/GaragePage/") + o);
            show("Canvas/GaragePage/Confirm");
        }
        measure(page, "Canvas");
    }
    open(phone, "TimeForABreak");
    play("wait 8\n");
    measure("break", "Canvas");
    for (const std::string& s : small) ADD_FAILURE() << s;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ':' || c == '.') c = '_';
    return "Aspect" + n;
});

// On a phone with a notch and rounded corners every button keeps clear of them.
TEST_F(Layout, ButtonsKeepClearOfTheSafeArea) {
    const Shape phone{"20:9", 2400, 1080};
    const engine::Insets notch{130, 0, 130, 60};
    open(phone, "", false, notch);
    play("frames 2\n");
    check("consent panel");
    open(phone, "CarSelectionScene1", true, notch);
    play("wait 0.5\ntap-object Canvas/StartButton\nwait 4\n");
    check("carousel");
    AppController::CarsIndex = 0;
    open(phone, "DirtDriveScene", true, notch);
    play("wait 0.5\n");
    show("Canvas/Next");
    check("dirt drive", &object("Main Camera").child(0));
    open(phone, "CarWashingscene", true, notch);
    play("wait 6\n");
    show("Canvas/UiButtons", false);
    for (const char* b : {"Canvas/Paintbtn", "Canvas/Stylebtn", "Canvas/Rimsbtn", "Canvas/Next"}) show(b);
    show("Canvas/RimsPanel");
    check("wash bay", &object("Cars/Car0"));
    open(phone, "Lastscene", true, notch);
    play("wait 0.5\n");
    check("final drive", &object("Main Camera").child(0));
    // The home bar lifts the banner: the corner's pages still end above it.
    open(phone, "ParentsCorner", true, notch);
    play("frames 2\n");
    for (const char* page : {"Ads", "Sound", "PlayTime", "Garage", "Language", "About"}) {
        play(std::string("tap-object Canvas/") + page + "Tab\nframes 1\n");
        check(std::string("parents' corner, ") + page);
    }
}

}  // namespace
