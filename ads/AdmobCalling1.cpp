/*
 * Initialises the ads network from an instance enabled while `_instance` is empty; others only
 * keep their object and the screen on.
 */
#include "ads/AdmobCalling1.h"

#include "engine/Engine.h"

engine::Ref<AdmobCalling1> AdmobCalling1::_instance;

void AdmobCalling1::awake() { device().setKeepScreenOn(true); }

void AdmobCalling1::onEnable() {
    engine().dontDestroyOnLoad(object());
    if (_instance) return;
    log().debug("_instance");
    _instance = engine::refOf(*this);
    engine().adNetwork().initialise([] {});
}
