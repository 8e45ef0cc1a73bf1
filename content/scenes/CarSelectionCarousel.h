#pragma once
// The car-selection scene's content: the title screen (background, logo, music and sound switches, start
// button), the ten-car carousel with its arrows and lock badges, and the home button.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

void buildCarSelection(engine::Scene& scene);

// Adds the "AppController" section (the game-wide statics) to the scenario runner's dump, once per run.
void addAppControllerDump(engine::Engine& engine);

}  // namespace content
