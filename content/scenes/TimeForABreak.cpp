// "TimeForABreak": where the play-time reminder sends the game when the time a grown-up set is up. The
// garage room at dusk: the chosen car rolls in, yawns, drives on to its place and falls asleep, and a
// calm card asks for a grown-up. Nothing on the screen is for a child to play with.
#include <memory>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/GrownUpsLook.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "engine/Game.h"
#include "shell/AppController.h"
#include "shell/BreakTime.h"
#include "shell/GrownUpsGate.h"
#include "shell/HoldToOpen.h"

namespace content {

namespace {

using engine::SceneObject;
namespace gu = grownups;

// The car's middle, so its wheels stand on the room's floor (as in the garage).
constexpr float kCarY = -1.55f;

}  // namespace

void buildTimeForABreak(engine::Scene& scene) {
    engine::Context& game = scene.engine();
    const engine::Catalogue& tr = game.catalogue();
    Assets art(Assets::defaultDir(), game.log());
    look::camera(scene, engine::Color::rgba8(40, 44, 70));
    look::panorama(scene, "Room", art.sprite("backgrounds/garage"), {0, 0, 0}, 1, -100);

    const int chosen = std::clamp(AppController::CarsIndex, 0, kCarCount - 1);
    SceneObject& car = cars::buildSelectionCar(scene, chosen, art, 5);
    car.setPosition({0, kCarY, 0});
    car.child(car.childCount() - 1).setActive(false);   // no lock badge at bedtime

    SceneObject& canvas = look::canvas(scene);
    canvas.require<engine::Canvas>().matchWidthOrHeight = 1;
    SceneObject& night = canvas.createChild("Night");
    night.addComponent<engine::UiRect>().stretch();
    auto& nightImage = night.addComponent<engine::Image>();
    nightImage.color = gu::kNight;
    nightImage.raycastTarget = false;

    auto& sleepy = look::label(canvas, "Sleepy", "z  Z  z", 90, {0.5f, 0.5f}, {330, 40}, {420, 120},
                               engine::Color::rgba8(235, 240, 255));
    sleepy.bold = true;

    SceneObject& breakObject = scene.createRoot("Break");
    auto& pause = breakObject.addComponent<BreakTime>();
    pause.Car = car.ref();
    pause.YawnMouth = art.sprite("face/mouth_yawn");
    pause.Sleepy = sleepy.object().ref();
    pause.Night = engine::refOf(nightImage);
    auto& yawn = breakObject.addComponent<engine::SoundSource>();
    yawn.clip = sound::kYawn;
    pause.YawnSound = engine::refOf(yawn);

    // High on the screen, over the room's shelves, so the sleeping car stays in sight below it.
    SceneObject& card = gu::card(canvas, "Card", {0.5f, 1}, {0, -190}, {1180, 300});
    gu::text(card, "Heading", "<b>" + tr("Time for a break") + "</b>", 60, {0.5f, 1}, {0, -70}, {1080, 80});
    gu::text(card, "Text", tr("The car is asleep in its garage. A grown-up can hold the button to play again."), 40,
             {0.5f, 1}, {-80, -195}, {900, 120});
    HoldToOpen& hold = gu::holdButton(card, art, tr, {1, 0.5f}, {-110, -55}, {-180, -190}, {});
    pause.Card = card.ref();

    GrownUpsGate& gate = gu::gate(canvas, tr);
    hold.onHeld = [&game, g = engine::refOf(gate), b = engine::refOf(pause)] {
        g->Open(game.catalogue()("To end the break and play again, type the answer:"),
                engine::callOn(b, &BreakTime::Continue));
    };
}

}  // namespace content
