// "EffectsShowcase": behind the playroom's fifth door, a little stage that shows the game's effects one at
// a time; the arrows step through them (demo_scene_control). Fireflies wander (Random_movement), flares
// turn on their holder (RotateFlareHolder), and the car at the front of the stage winks now and then from
// its animation's events (Eyesanimscript switches its open eye off and on again; each round of the clip
// ends on AnimReset's hook). The back button returns to the playroom.
#include <cmath>
#include <string>

#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "demo/Random_movement.h"
#include "demo/RotateFlareHolder.h"
#include "demo/Scaler.h"
#include "demo/demo_scene_control.h"
#include "engine/Game.h"
#include "selection/AnimReset.h"
#include "selection/Eyesanimscript.h"

namespace content {

namespace {

using namespace engine;

constexpr Color kNight = Color::rgba8(59, 42, 107);
constexpr Color kSun = Color::rgba8(255, 217, 59);
constexpr Color kMint = Color::rgba8(160, 245, 150);
constexpr Color kRose = Color::rgba8(255, 150, 220);
constexpr Color kSea = Color::rgba8(90, 190, 255);
constexpr Color kTangerine = Color::rgba8(255, 154, 46);
constexpr Color kViolet = Color::rgba8(170, 120, 255);
// The car stands on the stage's floor; the effects play in front of it.
constexpr int kCarOrder = 10, kEffectOrder = 50;
constexpr int kCar = 3;  // the taxi, as bright as the stage lights

SceneObject& spriteChild(SceneObject& parent, const std::string& name, Vec3 at, SpritePtr sprite, Color tint,
                         float scale) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition(at);
    o.setLocalScale({scale, scale, 1});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.color = tint;
    sr.sortingOrder = kEffectOrder;
    return o;
}

ParticleEffect& particles(SceneObject& parent, const std::string& name, Vec3 at, SpritePtr sprite, Color colour) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition(at);
    auto& fx = o.addComponent<ParticleEffect>();
    fx.sprite = std::move(sprite);
    fx.startColor = colour;
    fx.sortingOrder = kEffectOrder;
    return fx;
}

// Soap bubbles rising from the whole stage.
void bubbles(SceneObject& effect, Assets& art) {
    auto& fx = particles(effect, "Rising", {0, -3, 0}, art.sprite("particles/bubble"), Color::white());
    fx.emitArea = {11, 0.4f};
    fx.emissionRate = 12;
    fx.lifetime = 4.5f;
    fx.startSpeed = 1.3f;
    fx.spread = 12;
    fx.gravity = {0, 0.25f};
    fx.startSize = 0.45f;
    fx.endSize = 0.9f;
    fx.endAlpha = 0.3f;
}

// Glowing fireflies that wander over the stage, each with a faint trail.
void fireflies(SceneObject& effect, Assets& art) {
    const Color glow[] = {kSun, kMint, kRose};
    for (int i = 0; i < 8; ++i) {
        const Color c = glow[i % 3];
        SceneObject& fly =
            spriteChild(effect, "Firefly" + std::to_string(i), {-4.2f + 1.2f * float(i), 0.6f * float(i % 3), 0},
                        art.sprite("particles/sparkle"), c, 0.8f);
        auto& wander = fly.addComponent<Random_movement>();
        wander.areaMin = {-6.5f, -1.6f};
        wander.areaMax = {6.5f, 3.6f};
        wander.speed = 1.4f + 0.35f * float(i % 4);
        auto& trail = particles(fly, "Trail", {0, 0, 0}, art.sprite("particles/sparkle"), c);
        trail.emissionRate = 10;
        trail.lifetime = 0.8f;
        trail.startSpeed = 0.15f;
        trail.spread = 180;
        trail.gravity = {0, 0};
        trail.startSize = 0.3f;
        trail.endSize = 0.05f;
    }
}

// Six big coloured flares turning round a warm glow, with twinkles around them.
void flares(SceneObject& effect, Assets& art) {
    spriteChild(effect, "Glow", {0, 1, 0}, art.sprite("particles/sparkle"), {1, 1, 0.85f, 0.9f}, 3.2f);
    SceneObject& holder = effect.createChild("FlareHolder");
    holder.setLocalPosition({0, 1, 0});
    holder.addComponent<RotateFlareHolder>().speed = 40;
    const Color colours[] = {kSun, kRose, kSea, kMint, kTangerine, kViolet};
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 3.14159265f / 3;
        spriteChild(holder, "Flare" + std::to_string(i), {2.7f * std::cos(a), 2.7f * std::sin(a), 0},
                    art.sprite("particles/sparkle"), colours[i], 2.2f);
    }
    auto& twinkle = particles(effect, "Twinkles", {0, 1, 0}, art.sprite("particles/sparkle"), Color::white());
    twinkle.emitArea = {7, 5};
    twinkle.emissionRate = 16;
    twinkle.lifetime = 1.2f;
    twinkle.startSpeed = 0.2f;
    twinkle.spread = 180;
    twinkle.gravity = {0, 0};
    twinkle.startSize = 0.35f;
    twinkle.endSize = 0.05f;
}

// Confetti of every colour shot up from both sides of the stage.
void confetti(SceneObject& effect, Assets& art) {
    const Color colours[] = {kSun, kRose, kSea, kMint};
    for (int i = 0; i < 4; ++i) {
        const bool left = i % 2 == 0;
        auto& fx = particles(effect, "Confetti" + std::to_string(i), {left ? -5.0f : 5.0f, -2.5f, 0},
                             art.sprite("particles/sparkle"), colours[i]);
        fx.direction = left ? 70.0f : 110.0f;
        fx.spread = 25;
        fx.emissionRate = 18;
        fx.startSpeed = 7;
        fx.gravity = {0, -5};
        fx.lifetime = 2.4f;
        fx.startSize = 0.35f;
        fx.endSize = 0.3f;
        fx.endAlpha = 0.6f;
    }
}

// Two fountains of water drops, one on each side of the car, leaning in over it.
void fountain(SceneObject& effect, Assets& art) {
    for (int side : {-1, 1}) {
        auto& fx = particles(effect, side < 0 ? "JetLeft" : "JetRight", {4.6f * float(side), -2.6f, 0},
                             art.sprite("particles/water"), Color::white());
        fx.direction = 90.0f - 12.0f * float(side);
        fx.spread = 8;
        fx.emissionRate = 70;
        fx.startSpeed = 7.5f;
        fx.gravity = {0, -8};
        fx.lifetime = 1.7f;
        fx.startSize = 0.3f;
        fx.endSize = 0.2f;
        fx.endAlpha = 0.4f;
        fx.maxParticles = 160;
    }
}

// The car winks with its left eye every four seconds: its clip's events switch the open eye off and on.
void winkingCar(Scene& scene, Assets& art) {
    SceneObject& car = cars::buildSixCarCarouselCar(scene, kCar, art, kCarOrder);
    car.setName("Car");
    car.setLocalPosition({0, -2.55f, 0});
    car.setLocalScale({0.55f, 0.55f, 1});
    SceneObject* eye = car.find("SmileEyeLeft/Open");
    if (eye) eye->addComponent<Eyesanimscript>();
    car.addComponent<AnimReset>();
    AnimClip wink;
    wink.name = "wink";
    wink.loop = true;
    wink.length = 4;
    wink.event(3.0f, "EyesAnimoff", "SmileEyeLeft/Open").event(3.3f, "EyesAnimon", "SmileEyeLeft/Open");
    wink.event(4.0f, "ReSetStateAnim");
    auto& anim = car.addComponent<Animator>();
    anim.addClip(wink);
    anim.defaultClip = "wink";
}

}  // namespace

void buildEffectsShowcase(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, kNight);
    look::panorama(scene, "Stage", art.sprite("playroom/stage"), {0, 0, 0}, 1, -100);
    winkingCar(scene, art);

    SceneObject& stage = scene.createRoot("Effects");
    stage.addComponent<Scaler>();
    auto& control = scene.createRoot("Showcase").addComponent<demo_scene_control>();
    control.object().addComponent<SoundSource>().clip = sound::kChime;
    using Build = void (*)(SceneObject&, Assets&);
    const std::pair<const char*, Build> kEffects[] = {{"Bubbles", bubbles},
                                                      {"Fireflies", fireflies},
                                                      {"Flares", flares},
                                                      {"Confetti", confetti},
                                                      {"Fountain", fountain}};
    for (const auto& [name, build] : kEffects) {
        SceneObject& effect = stage.createChild(name);
        build(effect, art);
        effect.setActive(false);
        control.effects.push_back(effect.ref());
    }

    SceneObject& canvas = look::canvas(scene);
    look::backDoor(canvas, art, "Playroom");
    look::pictureButton(canvas, "PreviousEffect", art.sprite("ui/btn_left"), {0, 0.5f}, {150, -20}, {200, 200},
                        callOn(refOf(control), &demo_scene_control::PreviousEffect));
    look::pictureButton(canvas, "NextEffect", art.sprite("ui/btn_right"), {1, 0.5f}, {-150, -20}, {200, 200},
                        callOn(refOf(control), &demo_scene_control::NextEffect));
}

}  // namespace content
