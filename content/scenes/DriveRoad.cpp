#include "content/scenes/DriveRoad.h"

#include <string>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "drive/Car1Movement.h"
#include "drive/Car2Movement.h"
#include "drive/Car2LayerOrder.h"
#include "drive/CarLayerOrder.h"
#include "drive/DriveParts.h"
#include "drive/OrderLayer2.h"
#include "drive/ParallexingClouds.h"
#include "drive/backgroundparallexing.h"
#include "engine/Game.h"

namespace content::drive_road {

namespace {

using namespace engine;

struct Layer {
    float y;        // centre height
    float follows;  // parallax factor: near 1 far away, 0 on the road itself
    int order;      // before the draw-order spreading
};
// sky, clouds, far hills, near hills, trees, road
constexpr Layer kLayers[6] = {{0, 1, -10}, {3.4f, 0.9f, -5}, {-0.6f, 0.8f, -4},
                              {-1.6f, 0.6f, -3}, {-1.9f, 0.3f, -2}, {-3.7f, 0, -1}};
// Copies beside each tile, in tile widths: a tile hops one width only once it is a whole width behind
// the camera, so these keep the screen covered at every moment, wide screens too.
constexpr int kCopies[] = {-1, 1, 2};

// The sky sits far behind all else; the other layers keep their order between it and the cars.
void spreadOrder(SceneObject& o, int layer) {
    if (layer == 0)
        o.addComponent<Car2LayerOrder>();
    else
        o.addComponent<OrderLayer2>();
}

}  // namespace

void buildRoad(Scene& scene, SceneObject& camera, Assets& art) {
    for (int layer = 0; layer < 6; ++layer) {
        SpritePtr picture = art.sprite(art::kRoadLayers[layer]);
        const float width = picture->worldSize().x;
        const std::string name = art::kRoadLayers[layer];
        SceneObject& tile = scene.createRoot("Road " + name.substr(name.find('/') + 1));
        tile.setPosition({0, kLayers[layer].y, 0});
        auto& sr = tile.addComponent<SpriteRenderer>();
        sr.sprite = picture;
        sr.sortingOrder = kLayers[layer].order;
        spreadOrder(tile, layer);
        for (int copy : kCopies) {
            SceneObject& beside = tile.createChild("Copy " + std::to_string(copy));
            beside.setLocalPosition({float(copy) * width, 0, 0});
            auto& csr = beside.addComponent<SpriteRenderer>();
            csr.sprite = picture;
            csr.sortingOrder = kLayers[layer].order;
            spreadOrder(beside, layer);
        }
        if (layer == 1) {
            auto& p = tile.addComponent<ParallexingClouds>();
            p.Camera = camera.ref();
            p.speed = kLayers[layer].follows;
        } else {
            auto& p = tile.addComponent<backgroundparallexing>();
            p.Camera = camera.ref();
            p.speed = kLayers[layer].follows;
        }
    }
}

void buildTraffic(Scene& scene, SceneObject& camera, Assets& art) {
    // the lane height is the traffic car's origin; the pivot, above the picture, puts its wheels on the far lane
    constexpr Vec2 kOnLane{0.5f, 1.15f};
    auto make = [&](const char* name, int kind, int order) -> SceneObject& {
        SceneObject& car = scene.createRoot(name);
        car.setPosition({camera.position().x + drive::kTrafficAhead, drive::kTrafficLaneY, 0});
        car.setLocalScale({0.8f, 0.8f, 1});
        auto& sr = car.addComponent<SpriteRenderer>();
        sr.sprite = art.sprite(art::kTraffic[kind], kOnLane);
        sr.flipX = true;   // oncoming: it drives left while the camera stands still
        sr.sortingOrder = order;
        car.addComponent<CarLayerOrder>();
        return car;
    };
    SceneObject& second = make("Traffic2", 2, 1);
    second.addComponent<Car2Movement>().cam = camera.ref();
    second.setActive(false);
    SceneObject& first = make("Traffic1", 1, 2);
    auto& mover = first.addComponent<Car1Movement>();
    mover.cam = camera.ref();
    mover.car2 = second.ref();
}

}  // namespace content::drive_road
