// "SixCarCarousel": six cars on the stage, the arrows drive them round the ring (RandomIndexMoving on the
// left, SmoothDampPositions on the right); a random car stands in the middle at the start.
#include "content/scenes/CarouselRig.h"
#include "content/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "selection/RandomIndexMoving.h"
#include "selection/SmoothDampPositions.h"

namespace content {

void buildSixCarCarousel(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    carousels::stage(scene, art);
    auto ring = carousels::sixCars(scene, art, {0, 1, 2, 3, 4, 8});
    engine::SceneObject& left = carousels::arrow(scene, "LeftArrow", true, art);
    engine::SceneObject& right = carousels::arrow(scene, "RightArrow", false, art);
    auto& mover = left.addComponent<RandomIndexMoving>();
    mover.rightbtn = right.ref();
    mover.carModels = ring;
    right.addComponent<SmoothDampPositions>().leftbtn = left.ref();
    carousels::swipeAcross(scene, left, right);
}

}  // namespace content
