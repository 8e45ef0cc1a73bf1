// Cars built for each scene kind carry their parts at the child indices the scenes' behaviours use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArtCatalogue.h"
#include "content/cars/CarBuilder.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace {

using namespace engine;
namespace cars = content::cars;

// One expected child of a car: its index, its name, and whether it starts switched on.
struct Slot {
    int child;
    std::string name;
    bool shown;
};

// What one scene kind expects of its cars. The slots may leave gaps, such as child 5 of the
// dirt-drive car: its name goes unchecked, but it still counts towards the number of children.
struct KindCase {
    const char* kind;
    std::vector<Slot> slots;   // after the four wheels
    // The highest child index, so a car has one child more than this: 7 means 8 children.
    int lastChild;
};

// The indices as the behaviours of each scene address them.
const KindCase kKinds[] = {
    {"selection", {{4, "SmileEyeLeft", true}, {5, "SmileEyeRight", true}, {6, "SmileMouth", true}, {7, "Lock", false}}, 7},
    {"dirt drive",
     {{4, "Mud", true}, {6, "SmileEyeLeft", true}, {7, "SmileEyeRight", true}, {8, "SadEyeLeft", false},
      {9, "SadEyeRight", false}, {10, "SadMouth", false}, {11, "SmileMouth", true}, {12, "RaceEffect", false}},
     12},
    {"washing",
     {{5, "Dirt", true}, {6, "Shine", false}, {8, "SadEyeLeft", true}, {9, "SadEyeRight", true}, {10, "SadMouth", true},
      {11, "HappyEyeLeft", false}, {12, "HappyEyeRight", false}, {13, "HappyMouth", false}},
     13},
    {"final drive",
     {{5, "HappyEyeLeft", true}, {6, "HappyEyeRight", true}, {7, "HappyMouth", true}, {9, "RaceEffect", false}}, 9},
};

// Builds every car of one kind in a single scene, once for each entry of the table. The cars are
// made inside the scene's callback, so the list is filled only once the scene has started, and its
// pointers are good only while that scene lives in the engine.
class CarTrees : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override {
        const std::string kind = GetParam().kind;
        // The kind is copied into the callback, which therefore doesn't depend on a local variable
        // of SetUp.
        e.scenes().add("Cars", [&, kind](Scene& s) {
            content::Assets art(content::Assets::defaultDir(), s.engine().log());
            SceneObject& holder = s.createRoot("Holder");
            for (int car = 0; car < content::kCarCount; ++car) {
                // Selection cars are built straight into the scene; the other three kinds need a
                // parent object.
                if (kind == "selection") built.push_back(&cars::buildSelectionCar(s, car, art));
                if (kind == "dirt drive") built.push_back(&cars::buildDirtDriveCar(holder, car, art));
                if (kind == "washing") built.push_back(&cars::buildWashingCar(holder, car, art));
                if (kind == "final drive") built.push_back(&cars::buildFinalDriveCar(holder, car, art));
            }
        });
        e.startScene("Cars");
        e.step(1 / 60.f);
    }

    Engine e;
    // Declared after the engine because it attaches to the engine's log.
    LogRecorder log{e.log()};
    std::vector<SceneObject*> built;
};

TEST_P(CarTrees, EveryCarHasItsPartsAtTheirIndices) {
    const KindCase& k = GetParam();
    // Checked first, since a kind that matched no builder would leave the list empty and the loop
    // below would pass without testing anything.
    ASSERT_EQ(built.size(), size_t(content::kCarCount));
    for (SceneObject* car : built) {
        SCOPED_TRACE(car->name());
        // Stops the test on a wrong count, before the indices below are used to reach children
        // that may not exist.
        ASSERT_EQ(car->childCount(), k.lastChild + 1);
        for (int w = 0; w < 4; ++w) {
            // The wheel is only the holder; the tyre below it carries the picture and the rolling
            // animation.
            SceneObject& tyre = car->child(w).child(0);
            EXPECT_NE(tyre.getComponent<SpriteRenderer>(), nullptr);
            EXPECT_NE(tyre.getComponent<Animator>(), nullptr);
        }
        for (const Slot& s : k.slots) {
            SceneObject& part = car->child(s.child);
            EXPECT_EQ(part.name(), s.name) << "child " << s.child;
            // Looks at the part's own switch, so the state of its parents plays no role.
            EXPECT_EQ(part.activeSelf(), s.shown) << s.name;
            if (s.name.find("Eye") != std::string::npos) {
                // an eye object: child 0 the closed eye, child 1 the open one
                ASSERT_EQ(part.childCount(), 2) << s.name;
                EXPECT_EQ(part.child(0).name(), "Closed");
                EXPECT_EQ(part.child(1).name(), "Open");
            }
        }
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarTrees, ::testing::ValuesIn(kKinds),
                         [](const auto& info) {
                             std::string n = info.param.kind;
                             // Test names may hold only letters, digits and underscores, so "dirt
                             // drive" becomes "dirt_drive".
                             for (char& c : n) if (c == ' ') c = '_';
                             return n;
                         });

// Builds the same car for both scenes and checks its first two wheels, where the dirt, the spray
// and the cue sit at different depths of the tree. The pointers are carried out of the scene's
// callback and used after the first frame.
TEST(CarTyres, DirtDriveAndWashingTyresCarryDirtSprayAndCue) {
    Engine e;
    SceneObject *drive = nullptr, *wash = nullptr;
    cars::PainterLayers layers{};
    e.scenes().add("Cars", [&](Scene& s) {
        content::Assets art(content::Assets::defaultDir(), s.engine().log());
        SceneObject& holder = s.createRoot("Holder");
        drive = &cars::buildDirtDriveCar(holder, 3, art);
        wash = &cars::buildWashingCar(holder, 3, art);
        layers = cars::buildPainterLayers(s.createRoot("Outerlayer").createChild("taxi"), 3, art);
    });
    e.startScene("Cars");
    e.step(1 / 60.f);
    for (int w = 0; w < 2; ++w) {
        SceneObject& driveTyre = drive->child(w).child(0);
        EXPECT_EQ(driveTyre.child(0).require<SpriteRenderer>().color.a, 0);   // mud fades in by tint
        EXPECT_NE(driveTyre.child(2).getComponent<ParticleEffect>(), nullptr);
        SceneObject& washWheel = wash->child(w);
        // The washing car starts with its tyre dirt fully opaque, the reverse of the dirt-drive
        // car, whose tyres start clean.
        EXPECT_EQ(washWheel.child(0).child(1).require<SpriteRenderer>().color.a, 1);
        // The cue is a child of the wheel, next to the tyre and not below it.
        EXPECT_EQ(washWheel.child(1).name(), "WheelCue");
        EXPECT_FALSE(washWheel.child(1).activeSelf());
    }
    // the painter layers and their reveal textures share the car's layer size
    ASSERT_NE(layers.soap, nullptr);
    // The sibling order is fixed as soap, style, paint, counted from 0.
    EXPECT_EQ(layers.soap->siblingIndex(), 0);
    EXPECT_EQ(layers.style->siblingIndex(), 1);
    EXPECT_EQ(layers.paint->siblingIndex(), 2);
    for (SceneObject* l : {layers.soap, layers.style, layers.paint}) {
        const auto& tex = l->require<SpriteRenderer>().sprite->texture;
        EXPECT_EQ(tex->width(), content::kCarLayerWidth);
        EXPECT_EQ(tex->height(), content::kCarLayerHeight);
    }
    // The foam and the first sticker are textures in their own right, not objects with a renderer,
    // so they are measured directly.
    EXPECT_EQ(layers.foam->width(), content::kCarLayerWidth);
    EXPECT_EQ(layers.firstSticker->height(), content::kCarLayerHeight);
    EXPECT_NE(layers.paint->require<SpriteRenderer>().mask, nullptr);
}

}  // namespace
