#pragma once
// The car-selection scene's content: the title screen (background, logo, music and sound switches, start
// button), the ten-car carousel with its arrows and lock badges, and the home button.
namespace engine {
class Scene;
}

namespace content {

void buildCarSelection(engine::Scene& scene);

}  // namespace content
