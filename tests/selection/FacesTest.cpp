// The blinking faces: every blinker's rhythm in one table, and what the guarded ones do with a car that
// lacks a part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "selection/CarManager.h"
#include "selection/EyesblinkScene2.h"
#include "selection/HappyEyesBlink.h"
#include "selection/SadEyeblinkingScene2.h"
#include "selection/Scene2Eyescript.h"
#include "shell/AppController.h"

namespace {

using Cars = std::vector<engine::Ref<engine::SceneObject>>;

// Any index with neighbours on both sides would show that only the chosen car blinks. It also
// serves as the number of layer holders when the chosen car's own is to be absent.
constexpr int kChosen = 3;

// Ten cars whose fourteen face children each hold a closed (0) and an open (1) eye picture, and a
// container with one layer holder per car.
class Faces : public ::testing::Test {
public:
    using Attach = std::function<engine::Behaviour&(engine::SceneObject& host, const Cars& cars,
                                                    engine::SceneObject& outer)>;

protected:
    // Smaller counts take parts away from the end: 9 car parts leave eyes 0 to 8, and 3 layer
    // holders leave none at index 3.
    void build(const Attach& attach, int carParts = 14, int layerHolders = 10) {
        // A static that outlives the engine and the fixture, so each build sets it again, before
        // the scene starts.
        AppController::CarsIndex = kChosen;
        engine_.scenes().add("Faces", [=, this](engine::Scene& s) {
            auto& outer = s.createRoot("Outerlayer");
            // The holders start hidden, so one found active later was switched on by the behaviour
            // under test.
            for (int c = 0; c < layerHolders; ++c) outer.createChild("Layers" + std::to_string(c)).setActive(false);
            Cars cars;
            for (int c = 0; c < 10; ++c) {
                engine::SceneObject& car = s.createRoot("Car" + std::to_string(c));
                for (int k = 0; k < carParts; ++k) {
                    engine::SceneObject& part = car.createChild("Part" + std::to_string(k));
                    // The order counts: Closed becomes child 0 and Open child 1, and open() reads
                    // child 1.
                    part.createChild("Closed");
                    part.createChild("Open");
                }
                cars.push_back(car.ref());
                // The behaviours get refs, the tests keep plain pointers to the same cars.
                cars_.push_back(&car);
            }
            // Attached last, when all ten cars and the layer holders exist.
            blinker_ = &attach(s.createRoot("Carmanager"), cars, outer);
        });
        ASSERT_TRUE(engine_.startScene("Faces"));
    }
    bool open(int car, int eye) const { return cars_[size_t(car)]->child(eye).child(1).activeSelf(); }
    // Takes an absolute engine time, so a time already passed steps no frame. The small tolerance
    // keeps rounding in the summed clock from adding a frame.
    void runTo(double t) {
        while (engine_.time().time + 1e-6 < t) engine_.step(1.0f / 60);
    }

    engine::Engine engine_;
    engine::LogRecorder log_{engine_.log()};
    std::vector<engine::SceneObject*> cars_;
    engine::Behaviour* blinker_ = nullptr;
};

struct Blinker {
    const char* name;
    Faces::Attach attach;
    int eyeA, eyeB;
    bool allCars;        // every car blinks, not only the chosen one
    double enabledAt;    // the behaviour starts disabled and is enabled then (0: enabled from the start)
    // Seconds: first counts from the moment of enabling, every from one closing to the next,
    // closedFor from a closing to the opening.
    double first, every, closedFor;
};

// Hides the behaviour's type, so that blinkers of different classes fit one table. Because B is
// named at the call, a lambda converts to the function pointer, but only one that captures
// nothing.
template <class B>
Faces::Attach on(void (*configure)(B&, const Cars&, engine::SceneObject&)) {
    return [configure](engine::SceneObject& host, const Cars& cars, engine::SceneObject& outer) -> engine::Behaviour& {
        auto& b = host.addComponent<B>();
        configure(b, cars, outer);
        return b;
    };
}

// Rows are also picked by index: 0 and 3 are used further down, so a new row belongs at the end.
// CarManager's numbers mean: eyes 8 and 9 close at 2 s, open at 2.5 s and close again at 7 s.
const Blinker kBlinkers[] = {
    {"CarManager", on<CarManager>([](CarManager& b, const Cars& c, engine::SceneObject& o) {
         b.AllCars = c;
         b.outerlayer = o.ref();
     }),
     8, 9, false, 0, 2, 5, 0.5},
    {"HappyEyesBlink", on<HappyEyesBlink>([](HappyEyesBlink& b, const Cars& c, engine::SceneObject&) {
         b.AllCars = c;
         // Off from the start; the test enables it at 1.5 s, so its first closing is due at 3.5 s.
         b.setEnabled(false);
     }),
     11, 12, false, 1.5, 2, 5, 0.5},
    {"EyesblinkScene2", on<EyesblinkScene2>([](EyesblinkScene2& b, const Cars& c, engine::SceneObject&) { b.ActiceCars = c; }),
     6, 7, false, 0, 0, 3, 0.3},
    {"SadEyeblinkingScene2",
     on<SadEyeblinkingScene2>([](SadEyeblinkingScene2& b, const Cars& c, engine::SceneObject&) { b.ActiceCars = c; }),
     8, 9, false, 0, 0, 3, 0.3},
    {"Scene2Eyescript", on<Scene2Eyescript>([](Scene2Eyescript& b, const Cars& c, engine::SceneObject&) { b.Cars = c; }),
     4, 5, true, 0, 2, 5, 0.5},
};

class Rhythm : public Faces, public ::testing::WithParamInterface<Blinker> {};

TEST_P(Rhythm, ClosesThePairAtItsRhythmAndOpensItAgain) {
    const Blinker& b = GetParam();
    build(b.attach);
    if (b.enabledAt > 0) {
        runTo(b.enabledAt);
        EXPECT_TRUE(open(kChosen, b.eyeA)) << "no blink while disabled";
        blinker_->setEnabled(true);
    }
    const double t0 = b.enabledAt + b.first;
    struct Moment {
        double at;
        bool open;
    };
    // Each change is checked 0.05 s before and after, three frames at 1/60 s, so a frame of delay
    // does no harm. The times must rise, as runTo() can't go back. The last one, after the third
    // closing, shows that the rhythm goes on.
    const Moment moments[] = {{t0 - 0.05, true},
                              {t0 + 0.05, false},
                              {t0 + b.closedFor - 0.05, false},
                              {t0 + b.closedFor + 0.05, true},
                              {t0 + b.every - 0.05, true},
                              {t0 + b.every + 0.05, false},
                              {t0 + 2 * b.every + b.closedFor + 0.05, true}};
    for (const Moment& m : moments) {
        // Blinkers that close at once have t0 = 0, which puts their first moment at -0.05.
        if (m.at < 0) continue;
        runTo(m.at);
        for (int car = 0; car < 10; ++car) {
            const bool blinks = b.allCars || car == kChosen;
            for (int eye : {b.eyeA, b.eyeB}) EXPECT_EQ(open(car, eye), blinks ? m.open : true) << "car " << car << " eye " << eye << " at " << m.at;
        }
    }
    EXPECT_TRUE(cars_[kChosen]->child(b.eyeA).child(0).activeSelf()) << "only the open eye blinks";
}

INSTANTIATE_TEST_SUITE_P(All, Rhythm, ::testing::ValuesIn(kBlinkers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faces, CarManagerShowsTheCarAndItsLayersAndReportsAMissingLayerHolderOnce) {
    // kChosen as the number of holders gives indices 0 to 2, one short of the chosen car's.
    build(kBlinkers[0].attach, 14, kChosen);   // no holder at the chosen index
    // Hidden by hand, so that the next frame has to show it.
    cars_[kChosen]->setActive(false);
    engine_.step(1.0f / 60);
    EXPECT_TRUE(cars_[kChosen]->activeSelf());
    EXPECT_EQ(log_.count("Object name : Carmanager"), 1);
    // The first closing is at 2 s and lasts 0.5 s, so at 2.1 s the eyes must be shut.
    runTo(2.1);
    EXPECT_FALSE(open(kChosen, 8)) << "the blinking started all the same";
    EXPECT_EQ(log_.count("Object name : Carmanager"), 1);
}

TEST_F(Faces, CarManagerShowsTheChosenCarsLayers) {
    build(kBlinkers[0].attach);
    engine_.step(1.0f / 60);
    EXPECT_TRUE(engine_.find("Outerlayer/Layers3")->activeSelf());
    EXPECT_FALSE(engine_.find("Outerlayer/Layers2")->activeSelf());
}

// A car with its first sad eye but not the second: nothing closes, so nothing stays shut.
class MissingEye : public Faces, public ::testing::WithParamInterface<int> {};

TEST_P(MissingEye, AGuardedBlinkThatCannotFindBothEyesClosesNeither) {
    const Blinker& b = kBlinkers[GetParam()];
    // Nine parts are indices 0 to 8, so eye 8 is there and its partner 9 is not.
    build(b.attach, 9);
    // 0.1 s after the closing is due lies within the closed time of both rows, 0.5 s and 0.3 s, so
    // an eye that had closed would still be shut.
    runTo(b.first + 0.1);
    EXPECT_TRUE(open(kChosen, 8));
    EXPECT_GE(log_.count("Object name : Carmanager"), 1);
    runTo(b.first + 1);
    EXPECT_TRUE(open(kChosen, 8));
}

// Rows 0 and 3 both blink the pair 8 and 9, which the test body takes for granted.
INSTANTIATE_TEST_SUITE_P(Guarded, MissingEye, ::testing::Values(0, 3),
                         [](const auto& info) { return std::string(kBlinkers[info.param].name); });

}  // namespace
