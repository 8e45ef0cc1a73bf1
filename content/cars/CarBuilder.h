#pragma once
// Builds a car of the art kit as a tree of scene objects, one builder per scene kind. The behaviours of
// each scene reach a car's parts by child index, so every kind lists its children once (CarBuilder.cpp)
// and one shared core makes them: the ten cars cannot drift apart.
//
// Children by scene kind (wheels are rear, front, far rear, far front; a wheel's child 0 is its turning
// tyre, whose animator knows the kind's wheel triggers):
//   selection:    0-3 wheels, 4 and 5 smiling eyes, 6 smiling mouth, 7 (last) the lock badge, hidden
//   dirt drive:   0-3 wheels (tyres of 0 and 1: children 0 and 1 tyre dirt, 2 mud spray, hidden),
//                 4 mud layer (clear), 5 static dirt (hidden), 6 and 7 smiling eyes, 8 and 9 sad eyes,
//                 10 sad mouth (8 to 10 hidden), 11 smiling mouth, 12 race effect (hidden)
//   washing:      0-3 wheels (wheels 0 and 1: child 0 the tyre with its two dirt sprites, child 1 the wheel
//                 cue, hidden), 4 mud layer (hidden), 5 static dirt, 6 shine (hidden), 7 outline overlay,
//                 8 and 9 sad eyes, 10 sad mouth, 11 and 12 happy eyes, 13 happy mouth (11 to 13 hidden)
//   six-car:      0-3 wheels (the animators of wheels 0 and 1 are on the wheel objects), 4 and 5 smiling
//                 eyes, 6 smiling mouth
//   final drive:  0-3 wheels, 4 outline overlay, 5 and 6 happy eyes, 7 happy mouth, 8 shine (hidden),
//                 9 race effect (hidden)
// An eye object's child 0 is the closed eye and child 1 the open eye.
#include <array>

#include "content/Assets.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::cars {

// Draw order of a car's parts above its body's own order `base` (the far wheels and the race effect sit
// below it); scenes spread cars apart by choosing bases at least kOrderSpan apart.
struct Order {
    static constexpr int kRaceEffect = -2, kFarWheel = -1, kBody = 0, kPaint = 1, kStyle = 2, kLines = 3,
                         kDirt = 4, kWheel = 5, kTyreDirt = 6, kCue = 7, kFace = 8, kShine = 9, kBadge = 10;
};
inline constexpr int kOrderSpan = 16;

engine::SceneObject& buildSelectionCar(engine::Scene& scene, int car, Assets& art, int base = 5);
engine::SceneObject& buildDirtDriveCar(engine::SceneObject& parent, int car, Assets& art, int base = 5);
engine::SceneObject& buildWashingCar(engine::SceneObject& parent, int car, Assets& art, int base = 5);
engine::SceneObject& buildSixCarCarouselCar(engine::Scene& scene, int car, Assets& art, int base = 5);
engine::SceneObject& buildFinalDriveCar(engine::SceneObject& parent, int car, Assets& art, int base = 5);

// The washing scene's painter layers of one car, made as children of `holder` (the car's entry of the car
// container): 0 the soap layer (the dirt picture; reveals the foam), 1 the style layer (reveals a
// sticker), 2 the paint layer (starts clear; its mask keeps paint on the body). They sit where the car's
// body sits when `holder` stands at the car's position.
struct PainterLayers {
    engine::SceneObject* soap;
    engine::SceneObject* style;
    engine::SceneObject* paint;
    engine::TexturePtr foam;          // the soap layer's reveal texture
    engine::TexturePtr firstSticker;  // a reveal texture for the style layer until one is picked
};
PainterLayers buildPainterLayers(engine::SceneObject& holder, int car, Assets& art, int base = 5);

}  // namespace content::cars
