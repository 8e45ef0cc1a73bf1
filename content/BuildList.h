#pragma once
// The game's build list: every scene, in build order. Index 0 is where the game starts.
namespace engine {
class Scenes;
}

namespace content {

void registerScenes(engine::Scenes& scenes);

}  // namespace content
