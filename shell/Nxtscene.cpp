/*
 * Copies four sprite references of the chosen car into statics, then asks for the next scene. One
 * index picks both the layer group and the car, so Outerlayer's children and AllCars must keep the
 * same order.
 */
#include "shell/Nxtscene.h"

#include <stdexcept>
#include <string>

#include "ads/AdmobCalling.h"
#include "engine/Engine.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"

engine::SpritePtr Nxtscene::style;
engine::SpritePtr Nxtscene::paint;
engine::SpritePtr Nxtscene::tyre1;
engine::SpritePtr Nxtscene::tyre2;

namespace {

engine::SpritePtr shownBy(const engine::SceneObject& o) { return o.require<engine::SpriteRenderer>().sprite; }

}  // namespace

void Nxtscene::NxtScene() {
    const int i = AppController::CarsIndex;
    // Runs before any static is written, so a bad index leaves the previous look untouched. Only
    // AllCars is measured; Outerlayer needs a child for each of its cars too.
    if (i < 0 || i >= int(AllCars.size()))
        throw std::out_of_range("car index " + std::to_string(i) + " is not one of the " +
                                std::to_string(AllCars.size()) + " cars of AllCars");
    engine::SceneObject& layers = Outerlayer->child(i);
    style = shownBy(layers.child(1));
    paint = shownBy(layers.child(2));
    engine::SceneObject& car = *AllCars[size_t(i)];
    tyre1 = shownBy(car.child(0).child(0));
    tyre2 = shownBy(car.child(1).child(0));

    // The load is requested whatever the flag below says; with the flag set, the ad is requested
    // even when sound is off.
    scenes().loadScene("Lastscene");
    if (!ShowAdOnSceneChange) return;
    if (AppController::isSound) object().require<engine::SoundSource>().play();
    AdmobCalling::requestInterstitial(log());
}
