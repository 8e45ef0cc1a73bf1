// The carousel cars' blink: all ten close their eyes in the same frame and open them together.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "selection/Scene2Eyescript.h"

namespace {

class Blink : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.scenes().add("Faces", [this](engine::Scene& s) {
            auto& faces = s.createRoot("CarFaces").addComponent<Scene2Eyescript>();
            for (int c = 0; c < 10; ++c) {
                engine::SceneObject& car = s.createRoot("Car" + std::to_string(c));
                for (int k = 0; k < 6; ++k) {
                    engine::SceneObject& part = car.createChild("Part" + std::to_string(k));
                    part.createChild("Closed");
                    part.createChild("Open");
                }
                faces.Cars.push_back(car.ref());
                cars_.push_back(&car);
            }
        });
        ASSERT_TRUE(engine_.startScene("Faces"));
    }
    // How many of the twenty eyes are open.
    int openEyes() const {
        int n = 0;
        for (auto* car : cars_)
            for (int eye : {4, 5}) n += car->child(eye).child(1).activeSelf() ? 1 : 0;
        return n;
    }
    void runTo(double t) {
        while (engine_.time().time + 1e-6 < t) engine_.step(1.0f / 60);
    }

    engine::Engine engine_;
    std::vector<engine::SceneObject*> cars_;
};

TEST_F(Blink, AllTenCarsBlinkTogetherAt2sThenEvery5s) {
    struct Moment {
        double at;
        int open;
    };
    for (Moment m : {Moment{1.95, 20}, {2.02, 0}, {2.45, 0}, {2.55, 20}, {6.95, 20}, {7.02, 0}, {7.55, 20},
                     {12.02, 0}}) {
        runTo(m.at);
        EXPECT_EQ(openEyes(), m.open) << "at " << m.at << " s";
    }
    // Only the open eye blinks; the rest of the face stays.
    EXPECT_TRUE(cars_[3]->child(4).child(0).activeSelf());
    EXPECT_TRUE(cars_[3]->child(3).child(1).activeSelf());
}

}  // namespace
