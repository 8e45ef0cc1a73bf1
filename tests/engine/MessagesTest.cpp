// Messages by method name: every behaviour of the object that lists the method runs it.
#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;

// Lists a different method, so it must not answer "Ping".
class Bystander : public Behaviour {
    ENGINE_BEHAVIOUR(Bystander, Wave)
public:
    void Wave() {}
    void Ping() { ADD_FAILURE() << "a method that is not listed ran"; }
};

TEST(Messages, ReachEveryBehaviourThatListsTheMethodAndNoOther) {
    Calls calls;
    Engine e;
    LogRecorder log(e.log());
    e.scenes().add("A", [&](Scene& s) {
        SceneObject& target = s.createRoot("Target");
        probe::addProbe(target, calls).setEnabled(false);   // disabled ones receive messages too
        target.addComponent<Bystander>();
        probe::addProbe(target, calls);
        probe::addProbe(target.createChild("Child"), calls);   // children are not reached
    });
    e.startScene("A");
    calls.clear();

    sendMessage(*e.find("Target"), "Ping");
    EXPECT_EQ(calls, (Calls{"Target Ping", "Target Ping"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(Messages, WithNoReceiverIsALoggedError) {
    Engine e;
    LogRecorder log(e.log());
    e.scenes().add("A", [](Scene& s) { s.createRoot("Lonely").addComponent<Bystander>(); });
    e.startScene("A");

    sendMessage(*e.find("Lonely"), "Ping");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Ping"), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("'Lonely'"), std::string::npos);
}

}  // namespace
