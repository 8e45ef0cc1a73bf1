/*
 * Each tag "1" touch paints the first child with the alpha stored at the touch before, then stores
 * the next.
 */
#include "washing/BackTyreCleanScript.h"

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "washing/ContactFade.h"

void BackTyreCleanScript::onTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "1") return;
    log().debug("tag 1 collide");
    object().child(0).require<engine::SpriteRenderer>().color = {1, 1, 1, opacity};
    // With a 0.02 s step the first results are 1.7, 1.02 and 0.73.
    opacity = washing::fadeStep(start_num, time().deltaTime);
}
