// Trigger contacts: one start and one end per contact, with the other object's tag.
#include <gtest/gtest.h>

#include "engine/Collider.h"
#include "tests/engine/Probe.h"

namespace {

using namespace engine;
using probe::Calls;
using probe::Probe;

// A circle reaching 0.5 from the origin and a box starting at 4.5, so nothing touches until a test
// moves the tyre. Both carry probes, which record each side of a contact separately.
class Contacts : public ::testing::Test {
protected:
    Contacts() {
        e.scenes().add("A", [&](Scene& s) {
            SceneObject& brush = s.createRoot("Brush");
            brush.setTag("Brush");
            brush.addComponent<CircleCollider>().radius = 0.5f;
            probe::addProbe(brush, calls);
            SceneObject& tyre = s.createRoot("Tyre");
            tyre.setTag("tyre");
            tyre.setLocalPosition({5, 0, 0});
            tyre.addComponent<BoxCollider>().size = {1, 1};
            probe::addProbe(tyre, calls);
        });
        e.startScene("A");
        steps(3);
    }
    // Each frame is as long as one fixed step, the step in which contacts are looked for.
    void steps(int n) {
        for (int i = 0; i < n; ++i) e.step(0.02f);
    }
    // Picks the enter and exit entries out of everything the probes recorded, in the order they
    // came. An entry reads as object name, hook, then the other object's tag.
    Calls contacts() const {
        Calls out;
        for (auto& c : calls)
            if (c.find(" onTrigger") != std::string::npos) out.push_back(c);
        return out;
    }
    SceneObject& obj(const char* path) { return *e.find(path); }

    // Must outlive the engine, so it is declared first.
    Calls calls;
    Engine e;
};

TEST_F(Contacts, StartAndEndOnceEachWithTheOtherObjectsTag) {
    EXPECT_TRUE(contacts().empty());
    obj("Tyre").setLocalPosition({0.8f, 0, 0});   // box edge at 0.3: overlapping the circle
    steps(5);
    EXPECT_EQ(contacts(), (Calls{"Brush onTriggerEnter tyre", "Tyre onTriggerEnter Brush"}));
    // The contact's handle leads to the other object's collider, not to the object itself.
    EXPECT_EQ(obj("Brush").getComponent<Probe>()->lastContact.other.get(), obj("Tyre").getComponent<Collider>());

    obj("Tyre").setLocalPosition({5, 0, 0});
    steps(5);
    EXPECT_EQ(contacts(), (Calls{"Brush onTriggerEnter tyre", "Tyre onTriggerEnter Brush", "Brush onTriggerExit tyre",
                                 "Tyre onTriggerExit Brush"}));
}

TEST_F(Contacts, AnEndWhoseOtherObjectWasDestroyedKeepsTheTagAndSaysTheObjectHasGone) {
    obj("Tyre").setLocalPosition({0.8f, 0, 0});
    steps(2);
    calls.clear();
    // Destruction waits for the end of the frame, so the end of the contact needs a second step to
    // be found. Only the brush reports it, as the tyre's probe has gone with its object.
    e.destroy(obj("Tyre"));
    steps(2);
    EXPECT_EQ(contacts(), Calls{"Brush onTriggerExit tyre"});
    const Contact& c = obj("Brush").getComponent<Probe>()->lastContact;
    EXPECT_FALSE(c.other.alive());
    EXPECT_THROW(c.other.get(), MissingObjectError);
    EXPECT_EQ(c.otherTag, "tyre");
}

TEST_F(Contacts, ADisabledColliderEndsItsContacts) {
    obj("Tyre").setLocalPosition({0.8f, 0, 0});
    steps(2);
    calls.clear();
    // Unlike after a destruction, both objects still live, so both get the end.
    obj("Tyre").getComponent<Collider>()->enabled = false;
    steps(2);
    EXPECT_EQ(contacts(), (Calls{"Brush onTriggerExit tyre", "Tyre onTriggerExit Brush"}));
}

}  // namespace

namespace {

// The pair pass finds every contact of a fixed step before any hook runs, so a hook that moves an object
// away cannot hide that object's other contacts of the same step.
TEST(ContactDelivery, EveryContactFoundInAStepIsDeliveredWhateverTheHooksDo) {
    using namespace engine;
    probe::Calls calls;
    Engine e;
    e.scenes().add("A", [&](Scene& s) {
        // All three circles sit at the origin, so the first step finds three pairs: A with B, A
        // with C and B with C.
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& o = s.createRoot(name);
            o.setTag(name);
            o.addComponent<CircleCollider>().radius = 0.5f;
            probe::addProbe(o, calls);
        }
        SceneObject& a = *s.find("A");
        // Runs at A's first contact, the one with B, and moves C away while both of C's pairs are
        // still waiting for delivery.
        a.getComponent<probe::Probe>()->on["onTriggerEnter"] = [&](probe::Probe&) {
            if (SceneObject* c = e.find("C")) c->setLocalPosition({50, 0, 0});
        };
    });
    e.startScene("A");
    e.step(0.02f);
    // This unnamed namespace is the same one as above, so its using declaration for Calls holds
    // here too.
    Calls enters;
    for (auto& c : calls)
        if (c.find("onTriggerEnter") != std::string::npos) enters.push_back(c);
    // Pairs come in creation order, and both sides of one pair are told before the next pair.
    EXPECT_EQ(enters, (Calls{"A onTriggerEnter B", "B onTriggerEnter A", "A onTriggerEnter C", "C onTriggerEnter A",
                             "B onTriggerEnter C", "C onTriggerEnter B"}));
    // C has moved away since: its contacts end on the next step.
    calls.clear();
    // A and B still overlap, so only C's two contacts end; they are counted on C's side.
    e.step(0.02f);
    EXPECT_EQ(probe::count(calls, "C onTriggerExit A") + probe::count(calls, "C onTriggerExit B"), 2);
}

}  // namespace
