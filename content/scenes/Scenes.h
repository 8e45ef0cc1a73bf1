#pragma once
// One builder per scene; each file of this folder builds one scene.
namespace engine {
class Scene;
}

namespace content {

void buildDemoScene(engine::Scene& scene);

}  // namespace content
