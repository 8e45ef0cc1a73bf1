#pragma once
// One builder per scene; each file of this folder builds one scene.
#include <string>

namespace engine {
class Catalogue;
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
void buildPlayroom(engine::Scene& scene);
void buildDrawingScene(engine::Scene& scene);
void buildSixCarCarousel(engine::Scene& scene);
void buildShuffleCarousel(engine::Scene& scene);
void buildAnimatedCarousel(engine::Scene& scene);
void buildEffectsShowcase(engine::Scene& scene);
void buildGarageScene(engine::Scene& scene);
void buildParentsCorner(engine::Scene& scene);
void buildTimeForABreak(engine::Scene& scene);

// The address of the privacy policy shipped with the game, in the grown-ups' language: a page of the game's
// own folder (one per catalogue, made at build time), which the device opens in the browser.
std::string privacyPolicyPage(const engine::Catalogue& texts);

}  // namespace content
