#pragma once
// One builder per scene; each file of this folder builds one scene.
namespace engine {
class Scene;
}

namespace content {

void buildDemoScene(engine::Scene& scene);
void buildRenderDemoScene(engine::Scene& scene);
void buildStartupScene(engine::Scene& scene);
void buildConsentScene(engine::Scene& scene);
void buildCarSelectionScene1(engine::Scene& scene);
void buildDirtDriveScene(engine::Scene& scene);
void buildCarWashingscene(engine::Scene& scene);
void buildLastscene(engine::Scene& scene);
void buildGalleryScene(engine::Scene& scene);
void buildPaintDemoScene(engine::Scene& scene);

}  // namespace content
