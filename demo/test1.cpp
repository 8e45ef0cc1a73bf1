/*
 * On a trigger contact, logs both names, then destroys its own object.
 */
#include "demo/test1.h"

#include "engine/Engine.h"

void test1::onTriggerEnter(const engine::Contact& contact) {
    log().debug("test1 : " + object().name() + " popped by " + contact.otherName);
    engine().destroy(object());
}
