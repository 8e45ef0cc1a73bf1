// "Garage": the cars the player finished, on the shelves of a warm wooden garage. Opened from the
// garage door on the title screen. The room and its shelves are one picture in the world; the kept
// cars' pictures, the arrows and the buttons are UI on a canvas that scales with the height, as the
// camera does, so the cars keep standing on their shelves on any screen. A car shown big is a real
// final-drive car in the world, so the shelves' UI hides while it is out.
#include <memory>

#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/GarageCar.h"
#include "content/scenes/GrownUpsLook.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Game.h"
#include "garage/GarageShelves.h"
#include "shell/GrownUpsGate.h"
#include "shell/SoundEffects.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr engine::Color kWood = engine::Color::rgba8(242, 184, 106);
// Three cars a shelf, two shelves; the pictures' wheels rest on the planks of the room's picture.
constexpr Vec2 kPictureSize{480, 270};
constexpr float kColumns[3] = {-540, 0, 540};
constexpr float kRows[2] = {168, -192};
// The shown car's middle, so its wheels stand on the floor.
constexpr engine::Vec3 kStage{0, -1.55f, 0};
constexpr int kRoomOrder = -100, kCarBase = 5;

// The click a button makes while sound is on; it comes first, before the button's own handler may hide it.
void withClick(SceneObject& button) {
    auto& sound = look::clickSound(button);
    auto& handlers = button.require<engine::Button>().onClick;
    handlers.insert(handlers.begin(), [s = engine::refOf(sound)] {
        effects::play(&*s);
    });
}

}  // namespace

void buildGarageScene(engine::Scene& scene) {
    auto art = std::make_shared<Assets>(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, kWood);

    // Never grown: the cars stand on its planks. Wider screens see its mirror image at the sides.
    look::panorama(scene, "Room", art->sprite("backgrounds/garage"), {0, 0, 0}, 1, kRoomOrder);
    SceneObject& stage = scene.createRoot("Stage");
    stage.setPosition(kStage);

    SceneObject& canvas = look::canvas(scene);
    canvas.require<engine::Canvas>().matchWidthOrHeight = 1;
    auto& shelves = canvas.addComponent<GarageShelves>();

    SceneObject& shelfView = look::element(canvas, "Shelves", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const int k = row * 3 + col;
            SceneObject& slot = look::pictureButton(shelfView, "Car" + std::to_string(k), nullptr, {0.5f, 0.5f},
                                                    {kColumns[col], kRows[row]}, kPictureSize,
                                                    [s = engine::refOf(shelves), k] { s->ShowCar(k); });
            withClick(slot);
            shelves.Slots.push_back(slot.ref());
        }
    // The carousel's own arrows, over the shelves' ends.
    SceneObject& left = look::pictureButton(shelfView, "LeftArrow", art->sprite("ui/btn_left"), {0, 0.5f}, {120, -10},
                                            {170, 170}, engine::callOn(engine::refOf(shelves), &GarageShelves::PreviousPage));
    SceneObject& right = look::pictureButton(shelfView, "RightArrow", art->sprite("ui/btn_right"), {1, 0.5f},
                                             {-120, -10}, {170, 170}, engine::callOn(engine::refOf(shelves), &GarageShelves::NextPage));
    withClick(left);
    withClick(right);
    shelves.LeftArrow = left.ref();
    shelves.RightArrow = right.ref();
    SceneObject& empty = look::picture(shelfView, "EmptyBay", art->sprite("garage/empty_bay"), {0.5f, 0}, {0, 260},
                                       {1100, 460});
    empty.require<engine::Image>().raycastTarget = false;
    shelves.EmptyBay = empty.ref();
    shelves.RemoveAllButton = look::pictureButton(shelfView, "RemoveAll", art->sprite("ui/btn_bin"), {1, 1}, {-100, -130}, {130, 130},
                        engine::callOn(engine::refOf(shelves), &GarageShelves::AskToRemoveAll)).ref();
    shelves.ShelfView = shelfView.ref();

    SceneObject& closeUpView = look::element(canvas, "CloseUp", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    look::pictureButton(closeUpView, "Remove", art->sprite("ui/btn_bin"), {1, 1}, {-100, -130}, {130, 130},
                        engine::callOn(engine::refOf(shelves), &GarageShelves::AskToRemoveShown));
    shelves.CloseUpView = closeUpView.ref();

    SceneObject& back = look::pictureButton(canvas, "Back", art->sprite("ui/btn_back"), {0, 1}, {130, -130},
                                            {170, 170}, engine::callOn(engine::refOf(shelves), &GarageShelves::Back));
    withClick(back);
    shelves.BackButton = back.ref();

    // Drawn last: the gate covers everything while a grown-up answers.
    shelves.Gate = engine::refOf(grownups::gate(canvas, scene.engine().catalogue()));

    for (size_t d = 0; d < kTyreDesigns.size(); ++d) shelves.Tyres.push_back(art->sprite(art::tyre(int(d))));
    shelves.Stage = stage.ref();
    shelves.BuildCar = [art](SceneObject& parent, int car) -> SceneObject& {
        return buildDressedCar(parent, ("Car" + std::to_string(car)).c_str(), car, *art, kCarBase);
    };
}

}  // namespace content
