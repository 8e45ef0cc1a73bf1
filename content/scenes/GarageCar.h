#pragma once
// A car as the final drive shows it, with its look layers over the body, as one object: child 0 the
// car (final-drive children), child 1 the style layer, child 2 the paint layer (masked to the body).
// The washing scene keeps a hidden one as the garage's picture template; the garage's close-up
// dresses one in a kept look.
#include <vector>

#include "content/Assets.h"

namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject& buildDressedCar(engine::SceneObject& parent, const char* name, int car, Assets& art, int base);

// What the garage matches a finished look against: the paint colours, the car's stickers, the tyres.
struct LookTables {
    std::vector<engine::Color> paintColours;
    std::vector<engine::TexturePtr> stickers;
    std::vector<engine::TexturePtr> tyres;
};
LookTables lookTables(int car, Assets& art);

}  // namespace content
