// Build index 0: the start-up scene. It holds the ad-manager object, which keeps itself alive for the
// whole run and moves straight on to the consent and splash scene.
#include "ads/AdmobCalling.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Scene.h"

namespace content {

void buildStartupScene(engine::Scene& scene) {
    look::camera(scene, look::kSky);
    engine::SceneObject& manager = scene.createRoot("AdManager");
    manager.addComponent<AdmobCalling>();
}

}  // namespace content
