// "CarWashingscene", a stand-in until the wash bay is built: the chosen car with its painter layers and
// wheels laid out as the end button expects, a next button on to the drive and a way back.
#include <string>

#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"
#include "shell/NxtBtnscript.h"
#include "shell/Nxtscene.h"

namespace content {

namespace {

constexpr float kCarScale = 0.8f;

engine::SceneObject& spriteChild(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                                 engine::SpritePtr sprite, int order) {
    auto& o = parent.createChild(name);
    o.setLocalPosition(at);
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
    return o;
}

}  // namespace

void buildCarWashingscene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, engine::Color::rgba8(170, 225, 250));
    spriteChild(scene.createRoot("Background"), "Picture", {0, 0}, art.sprite(art::kWashBay), -10);

    // Outerlayer: per car its soap (0), style (1) and paint (2) layers. Cars: per car its two wheels,
    // each with its tyre as child 0. All ten are built so the indices hold; only the chosen car shows.
    auto& outer = scene.createRoot("Outerlayer");
    auto& cars = scene.createRoot("Cars");
    std::vector<engine::Ref<engine::SceneObject>> allCars;
    for (int i = 0; i < kCarCount; ++i) {
        const CarLayout& layout = kCarLayouts[size_t(i)];
        const bool chosen = i == AppController::CarsIndex;
        auto& layers = outer.createChild("Car" + std::to_string(i) + " layers");
        layers.setLocalPosition({0, -0.9f, 0});
        layers.setLocalScale({kCarScale, kCarScale, 1});
        // Only the chosen car's pictures are loaded; the others keep empty layers.
        spriteChild(layers, "Soap", {0, 0}, nullptr, 4);
        spriteChild(layers, "Style", {0, 0}, chosen ? art.sprite(art::carSticker(i, 2)) : nullptr, 3);
        spriteChild(layers, "Paint", {0, 0}, chosen ? art.sprite(art::carLayer(i, art::CarLayer::Body)) : nullptr, 1);
        auto& car = cars.createChild("Car" + std::to_string(i));
        car.setLocalPosition({0, -0.9f, 0});
        car.setLocalScale({kCarScale, kCarScale, 1});
        for (int w = 0; w < 2; ++w) {
            auto& wheel = car.createChild("Wheel" + std::to_string(w));
            wheel.setLocalPosition(layout.wheels[size_t(w)].centre);
            wheel.setLocalScale({layout.wheels[size_t(w)].scale, layout.wheels[size_t(w)].scale, 1});
            spriteChild(wheel, "Tyre", {0, 0}, chosen ? art.sprite(art::tyre(0)) : nullptr, 2);
        }
        layers.setActive(chosen);
        car.setActive(chosen);
        allCars.push_back(car.ref());
    }

    auto& canvas = look::canvas(scene);
    auto& heading = look::label(canvas, "Heading", "<b>The wash bay opens soon!</b>", 80, {0.5f, 1}, {0, -110}, {1600, 110},
                                engine::Color::white());
    heading.outlineWidth = 6;
    heading.outlineColor = look::kInk;

    auto& next = look::pictureButton(canvas, "Next", art.sprite("ui/btn_next"), {1, 0}, {-170, 170}, {220, 220}, {});
    look::clickSound(next);
    auto& end = next.addComponent<Nxtscene>();
    end.Outerlayer = outer.ref();
    end.AllCars = std::move(allCars);
    end.ShowAdOnSceneChange = true;
    next.require<engine::Button>().click([&end] { end.NxtScene(); });

    auto& back = look::pictureButton(canvas, "Back", art.sprite("ui/btn_back"), {0, 0}, {160, 160}, {200, 200}, {});
    look::clickSound(back);
    auto& toSelection = back.addComponent<NxtBtnscript>();
    back.require<engine::Button>().click([&toSelection] { toSelection.homebtn(); });
}

}  // namespace content
