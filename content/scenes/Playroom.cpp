// "Playroom": reached from the toy-box button of the title screen. Five painted doors lead to the
// drawing board, the three small carousels and the effects showcase; the back button returns to the title
// screen. Every door is a picture: a child picks by what is painted on it.
#include <string>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Ui.h"

namespace content {

namespace {

using namespace engine;

struct Door {
    const char* name;
    const char* picture;
    const char* scene;
};

constexpr Door kDoors[] = {{"DrawingDoor", "ui/door_drawing", "DrawingScene"},
                           {"SixCarDoor", "ui/door_sixcar", "SixCarCarousel"},
                           {"ShuffleDoor", "ui/door_shuffle", "ShuffleCarousel"},
                           {"AnimatedDoor", "ui/door_animated", "AnimatedCarousel"},
                           {"ShowcaseDoor", "ui/door_showcase", "EffectsShowcase"}};

// The doors sway in turn, so the screen invites a tap.
AnimClip sway(float delay) {
    AnimClip c;
    c.name = "sway";
    c.loop = true;
    c.length = 3.2f;
    for (auto [t, s] : {std::pair{0.0f, 1.0f}, {delay, 1.0f}, {delay + 0.25f, 1.06f}, {delay + 0.5f, 1.0f}, {3.2f, 1.0f}})
        c.key(AnimProperty::Scale, t, {s, s, 1});
    return c;
}

SceneObject& doorButton(SceneObject& canvas, const Door& d, float x, float delay, Assets& art) {
    SceneObject& door =
        look::pictureButton(canvas, d.name, art.sprite(d.picture), {0.5f, 0.5f}, {x, -40}, {260, 307}, nullptr);
    look::doorTo(door, d.scene);
    auto& anim = door.addComponent<Animator>();
    anim.addClip(sway(delay));
    anim.defaultClip = "sway";
    return door;
}

}  // namespace

void buildPlayroom(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);
    // The title's picture, grown to fill screens wider than 16:9 as on the title screen.
    look::panorama(scene, "Backdrop", art.sprite(art::kTitleBackground), {0, 0, 0}, look::beyondSixteenByNine(scene.engine()),
                   -100);

    SceneObject& canvas = look::canvas(scene);
    look::backDoor(canvas, art, "CarSelectionScene1");
    look::picture(canvas, "Toys", art.sprite("ui/btn_playroom"), {0.5f, 1}, {0, -130}, {200, 200});

    // Five in a row that fit a 4:3 screen too, with room for a finger between them.
    float x = -600, delay = 0;
    for (const Door& d : kDoors) {
        doorButton(canvas, d, x, delay, art);
        x += 300;
        delay += 0.6f;
    }
}

}  // namespace content
