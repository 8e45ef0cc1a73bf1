// "ShuffleCarousel": six cars; the left arrow glides them round with SmoothDampPositionBackward, which
// also dresses the middle car in a random one of three look-alike bodies at the start; the right arrow
// drives them the other way with SmoothDampPositions.
#include <vector>

#include "content/ArtNames.h"
#include "content/scenes/CarouselRig.h"
#include "content/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "selection/SmoothDampPositionBackward.h"
#include "selection/SmoothDampPositions.h"

namespace content {

void buildShuffleCarousel(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    carousels::stage(scene, art);
    auto ring = carousels::sixCars(scene, art, {0, 3, 4, 1, 2, 7});
    engine::SceneObject& left = carousels::arrow(scene, "LeftArrow", true, art);
    engine::SceneObject& right = carousels::arrow(scene, "RightArrow", false, art);
    auto& mover = left.addComponent<SmoothDampPositionBackward>();
    mover.rightbtn = right.ref();
    mover.carModels = ring;
    // Bodies of a shape close enough that the faces and wheels of any of the three cars fit them.
    for (int car : {0, 3, 4}) mover.images.push_back(art.sprite(art::carLayer(car, art::CarLayer::Body)));
    auto& back = right.addComponent<SmoothDampPositions>();
    back.leftbtn = left.ref();
    back.carModels = ring;
    carousels::swipeAcross(scene, left, right);
}

}  // namespace content
