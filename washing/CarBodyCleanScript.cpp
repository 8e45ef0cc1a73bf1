/*
 * Each tag "2" touch paints carMaskObject with the alpha stored at the touch before, then stores
 * the next one.
 */
#include "washing/CarBodyCleanScript.h"

#include <sstream>

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "washing/ContactFade.h"

void CarBodyCleanScript::onTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "2") return;
    log().debug("tag 2 collide");
    carMaskObject->require<engine::SpriteRenderer>().color = {1, 1, 1, opacity};
    // With a 0.02 s step, start_num 53 gives about 0.096, which is under kClearBelow and becomes
    // 0.
    opacity = washing::fadeStep(start_num, time().deltaTime);
    std::ostringstream number;
    number << opacity;
    log().debug(number.str());
    // the next touch makes the picture fully clear
    if (opacity < kClearBelow) opacity = 0;
}
