// How often a child's random taps get through the grown-ups' gate: the monkey plays on the gate alone,
// opened again each time it closes, and must get through at most one opening in a hundred.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Monkey.h"
#include "content/scenes/GrownUpsLook.h"
#include "engine/Game.h"
#include "shell/GrownUpsGate.h"

namespace {

using namespace engine;

// Opens the gate again whenever it has closed, as a child would by coming back to it.
class OpensAgain : public Behaviour {
    ENGINE_BEHAVIOUR(OpensAgain)
public:
    Ref<GrownUpsGate> gate;
    void update() override {
        if (!gate->isOpen()) gate->Open("", {});
    }
};

TEST(MonkeyAtTheGate, RandomTapsGetThroughAtMostOneOpeningInAHundred) {
    Engine e;
    e.scenes().add("Gate", [](Scene& s) {
        s.createRoot("Camera").addComponent<Camera>();
        SceneObject& canvas = s.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        s.createRoot("Again").addComponent<OpensAgain>().gate = refOf(content::grownups::gate(canvas, s.engine().catalogue()));
    });
    ASSERT_TRUE(e.startScene("Gate"));
    app::Monkey monkey(e, 20000, 5, 0, nullptr);
    while (!monkey.done()) {
        monkey.feed();
        e.step(1 / 60.f);
        monkey.afterFrame();
    }
    std::printf("%s\n", monkey.summary().c_str());
    ASSERT_GE(monkey.grownUpsOpenings(), 500) << monkey.summary();
    EXPECT_LE(monkey.grownUpsPasses() * 100, monkey.grownUpsOpenings()) << monkey.summary();
}

}  // namespace
