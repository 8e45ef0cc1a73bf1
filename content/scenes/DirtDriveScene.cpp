// "DirtDriveScene", for now an empty road under a sky: the scene the chosen car drives off to, with the
// next button on to the washing scene. The drive itself comes later.
#include <string>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/CarSelectionCarousel.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "shell/NxtBtnscript.h"

namespace content {

namespace {

// Heights of the road layers' centres, far to near; every layer tiles sideways.
constexpr float kLayerY[6] = {0, 3.4f, -0.6f, -1.6f, -1.9f, -3.7f};

}  // namespace

void buildDirtDriveScene(engine::Scene& scene) {
    using namespace engine;
    addAppControllerDump(scene.engine());
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);

    for (int layer = 0; layer < 6; ++layer) {
        SpritePtr picture = art.sprite(art::kRoadLayers[layer]);
        const float width = picture->worldSize().x;
        for (int tile = -1; tile <= 1; ++tile) {
            SceneObject& part = scene.createRoot("Road" + std::to_string(layer) + "." + std::to_string(tile + 1));
            part.setPosition({float(tile) * width, kLayerY[layer], 0});
            auto& sr = part.addComponent<SpriteRenderer>();
            sr.sprite = picture;
            sr.sortingOrder = layer - 100;
        }
    }

    SceneObject& canvas = look::canvas(scene);
    SceneObject& next = look::element(canvas, "Next", {1, 0}, {-170, 170}, {220, 220});
    next.addComponent<Image>().sprite = art.sprite("ui/btn_next");
    look::clickSound(next);
    auto& nextScript = next.addComponent<NxtBtnscript>();
    nextScript.ShowAdOnSceneChange = true;
    next.addComponent<Button>().click([&nextScript] { nextScript.nextbtn(); });
}

}  // namespace content
