/*
 * Assembles a car as a tree of scene objects from its layout, its pictures and the kind of scene
 * it is for. A public builder picks the kind and its part list; Builder::build then draws the body
 * on the car object, adds the wheels and the listed parts in order, and fits a press area.
 * Creation order is the contract here, because other code finds parts by child index. The painter
 * layers are made separately, under a holder object instead of the car.
 */
#include "content/cars/CarBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArtNames.h"
#include "engine/Game.h"

namespace content::cars {

namespace {

using namespace engine;
using art::Mood;
using art::Side;

// Everything a car can carry as one child.
enum class Part {
    // Each value must make exactly one direct child of the car. A part that added two would shift
    // the index of everything after it.
    RearWheel, FrontWheel, FarRearWheel, FarFrontWheel,
    MudLayer, StaticDirt, Lines, Shine, RaceEffect, LockBadge,
    SmileEyeLeft, SmileEyeRight, SmileMouth,
    SadEyeLeft, SadEyeRight, SadMouth,
    HappyEyeLeft, HappyEyeRight, HappyMouth,
};

// Besides choosing a part list, the kind decides which parts start shown and which clips, dirt and
// extras the wheels get.
enum class Kind { Selection, DirtDrive, Washing, FinalDrive, SixCar };

// The child lists: the index of a part is its place here.
constexpr Part kWheels[] = {Part::RearWheel, Part::FrontWheel, Part::FarRearWheel, Part::FarFrontWheel};
// The wheels are added before this list, so a place here plus four is the child index: the lock
// badge, at place 3, is child 7. It has to stay last, because the selection scene fetches it as
// the car's last child.
constexpr Part kSelection[] = {Part::SmileEyeLeft, Part::SmileEyeRight, Part::SmileMouth, Part::LockBadge};
constexpr Part kDirtDrive[] = {Part::MudLayer,    Part::StaticDirt, Part::SmileEyeLeft, Part::SmileEyeRight,
                               Part::SadEyeLeft,  Part::SadEyeRight, Part::SadMouth,    Part::SmileMouth,
                               Part::RaceEffect};
// Shine comes before Lines here but after them in the final drive, so an index taken from one kind
// does not fit another. Reordering a list moves indexes only; what is drawn on top is set by the
// sorting order.
constexpr Part kWashing[] = {Part::MudLayer,   Part::StaticDirt, Part::Shine,         Part::Lines,
                             Part::SadEyeLeft, Part::SadEyeRight, Part::SadMouth,     Part::HappyEyeLeft,
                             Part::HappyEyeRight, Part::HappyMouth};
constexpr Part kSixCar[] = {Part::SmileEyeLeft, Part::SmileEyeRight, Part::SmileMouth};
constexpr Part kFinalDrive[] = {Part::Lines, Part::HappyEyeLeft, Part::HappyEyeRight, Part::HappyMouth, Part::Shine,
                                Part::RaceEffect};

// Shown when the scene starts; the scene's behaviours switch the others on.
bool startsShown(Part p, Kind kind) {
    // Wheels, outlines and smiles fall to the default, and so would a new part: it starts shown in
    // every kind unless it gets a case here.
    switch (p) {
        case Part::StaticDirt: return kind == Kind::Washing;
        case Part::MudLayer: return kind == Kind::DirtDrive;   // clear until the drive tints it in
        case Part::SadEyeLeft:
        case Part::SadEyeRight:
        case Part::SadMouth: return kind == Kind::Washing;     // the car arrives sad
        case Part::HappyEyeLeft:
        case Part::HappyEyeRight:
        case Part::HappyMouth: return kind == Kind::FinalDrive;
        case Part::Shine:
        case Part::RaceEffect:
        case Part::LockBadge: return false;
        default: return true;
    }
}

// Used both for how far a tyre rolls in one turn and for how far the press area reaches, so a
// change moves both.
constexpr float kTyreRadius = 0.92f;      // world radius of a tyre picture at scale 1
constexpr Vec2 kFarWheelShift{0.32f, 0.1f};
constexpr Color kFarWheelTint{0.55f, 0.55f, 0.62f, 1};
// The open and the closed picture share this pivot, so both sit on the layout's eye point and a
// blink does not shift the eye.
constexpr Vec2 kEyePivot{0.5f, 72.0f / 170.0f};   // the eye's middle in its picture

// Returns the renderer so that a caller can set a tint or a mask in the same statement.
SpriteRenderer& drawn(SceneObject& o, SpritePtr s, int order) {
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.sortingOrder = order;
    return sr;
}

// A wheel turning through `degrees` over a carousel step, slowing to rest at the end; whole turns only,
// so the next step starts from the same pose.
AnimClip stepTurn(std::string name, float degrees) {
    constexpr float kCruise = 1.3f, kBrake = 0.3f;
    // Braking evenly to rest covers half the distance of cruising for the same time, so the whole
    // turn equals speed times 1.45 s. For -360 degrees the speed is about -248 degrees per second,
    // and the cruise ends near -323.
    const float speed = degrees / (kCruise + kBrake / 2);
    AnimClip c;
    c.name = std::move(name);
    c.length = kCruise + kBrake;
    c.key(AnimProperty::Rotation, 0, {0, 0, 0});
    c.key(AnimProperty::Rotation, kCruise, {speed * kCruise, 0, 0});
    // Three keys follow the braking curve. For -360 degrees they fall at about -343, -356 and
    // -360; the last one lands on the full angle because the bracket comes to 1.45 when t equals
    // kBrake.
    for (int i = 1; i <= 3; ++i) {
        const float t = kBrake * float(i) / 3;
        c.key(AnimProperty::Rotation, kCruise + t, {speed * (kCruise + t - t * t / (2 * kBrake)), 0, 0});
    }
    return c;
}

AnimClip spin(std::string name, float secondsPerTurn) {
    AnimClip c;
    c.name = std::move(name);
    c.length = secondsPerTurn;
    c.loop = true;
    c.key(AnimProperty::Rotation, 0, {0, 0, 0});
    // A full turn ends in the pose it began with, so the loop restarts without a jump. The sign
    // matches the forward carousel step.
    c.key(AnimProperty::Rotation, secondsPerTurn, {-360, 0, 0});
    return c;
}

// The tyre picker's change: the tyre shrinks away, spins and pops back with its new picture.
AnimClip tyreChange() {
    AnimClip c;
    c.name = "tyre change";
    c.length = 0.6f;
    for (auto [t, s] : {std::pair{0.0f, 1.0f}, {0.15f, 0.6f}, {0.4f, 1.12f}, {0.6f, 1.0f}}) c.key(AnimProperty::Scale, t, {s, s, 1});
    c.key(AnimProperty::Rotation, 0, {0, 0, 0});
    // Two whole turns, so the tyre comes to rest at the angle it started from.
    c.key(AnimProperty::Rotation, 0.6f, {-720, 0, 0});
    return c;
}

// Holds what stays fixed while one car is built. `art` and `layout` are references, so a Builder
// must not outlive them; the functions below use one within a single call. `base` is added to
// every sorting order.
struct Builder {
    Assets& art;
    int car;
    const CarLayout& layout;
    Kind kind;
    int base;

    // Index 0 is the rear wheel and 1 the front; 2 and 3 are their far twins, which reuse the same
    // layout place with a shift and a darker tint. Index 3, for instance, takes place 1 moved by
    // (0.32, 0.1). The hub carries the position and the tyre below it the scale, so what hangs on
    // the tyre turns and scales with it, while what hangs on the hub does not.
    void wheel(SceneObject& c, int index) {
        const bool far = index >= 2;
        const WheelPlace& place = layout.wheels[size_t(index % 2)];
        SceneObject& hub = c.createChild(std::string("Wheel") + std::to_string(index));
        const Vec2 shift = far ? kFarWheelShift : Vec2{};
        hub.setLocalPosition({place.centre.x + shift.x, place.centre.y + shift.y, 0});

        // the turning part, scaled to the car's wheel size
        SceneObject& tyre = hub.createChild("Tyre");
        tyre.setLocalScale({place.scale, place.scale, 1});
        drawn(tyre, art.sprite(art::tyre(0)), base + (far ? Order::kFarWheel : Order::kWheel)).color =
            far ? kFarWheelTint : Color::white();
        // The six-car carousels turn the wheel objects themselves (children 0 and 1 of the car).
        auto& anim = (kind == Kind::SixCar ? hub : tyre).addComponent<Animator>();
        anim.addClip(spin("roll", 0.45f)).on("LoopRotation", "roll");
        if (kind == Kind::Selection || kind == Kind::SixCar) {
            const float circumference = 2 * 3.14159265f * kTyreRadius * place.scale;
            // Rounding to whole turns keeps the rolling close to the distance travelled. At scale
            // 1 the circumference is about 5.78, so 18 units give 3.11 and the wheel makes 3
            // turns; at scale 0.8 it gives 3.89 and makes 4. The lower limit of 1 keeps a very
            // large wheel from rounding to no turn at all.
            const float turns = std::max(1.0f, std::round(18.0f / circumference));   // a carousel step is 18 units
            anim.addClip(stepTurn("drive forward", -360 * turns)).addClip(stepTurn("drive backward", 360 * turns));
            anim.on("FrontRotation", "drive forward").on("BackRotation", "drive backward");
        }
        // Set before the return below, so the far wheels change along with the near ones.
        if (kind == Kind::Washing) anim.addClip(tyreChange()).on("tyrechange", "tyre change");
        // From here on, only the near wheels of the dirt drive and the washing scene get more
        // children.
        if (far || (kind != Kind::DirtDrive && kind != Kind::Washing)) return;

        for (int d = 0; d < 2; ++d) {
            SceneObject& dirt = tyre.createChild(d == 0 ? "TyreDirtA" : "TyreDirtB");
            // The drive starts with clear dirt, present but unseen, while the wash starts with it
            // fully visible.
            drawn(dirt, art.sprite(art::kTyreDirt[d]), base + Order::kTyreDirt).color =
                kind == Kind::DirtDrive ? Color{1, 1, 1, 0} : Color::white();
        }
        if (kind == Kind::DirtDrive) {
            // Made after both dirt sprites, which makes it the tyre's child 2.
            SceneObject& spray = tyre.createChild("MudSpray");
            auto& fx = spray.addComponent<ParticleEffect>();
            fx.sprite = art.sprite("particles/mud");
            fx.direction = 150;
            fx.spread = 25;
            fx.startSpeed = 5;
            fx.gravity = {0, -9};
            fx.emissionRate = 30;
            fx.lifetime = 0.7f;
            fx.startSize = 0.35f;
            fx.endSize = 0.2f;
            fx.sortingOrder = base + Order::kTyreDirt;
            spray.setActive(false);
        } else {
            // the wheel cue stays still around the turning tyre
            SceneObject& cue = hub.createChild("WheelCue");
            // The cue hangs on the hub and does not inherit the tyre's scale, so the scale is
            // repeated here.
            cue.setLocalScale({place.scale, place.scale, 1});
            drawn(cue, art.sprite(art::kWheelCue), base + Order::kCue);
            cue.setActive(false);
        }
    }

    void eye(SceneObject& c, const char* name, Mood mood, Side side) {
        SceneObject& e = c.createChild(name);
        const Vec2 at = layout.eyes[side == Side::Left ? 0 : 1];
        e.setLocalPosition({at.x, at.y, 0});
        e.setLocalScale({layout.eyeScale, layout.eyeScale, 1});
        // Closed is made first, which fixes it as child 0 and the open look as child 1.
        for (bool open : {false, true}) {
            SceneObject& look = e.createChild(open ? "Open" : "Closed");
            drawn(look, art.sprite(art::eye(mood, open, side), kEyePivot), base + Order::kFace);
        }
    }

    void mouth(SceneObject& c, const char* name, Mood mood) {
        SceneObject& m = c.createChild(name);
        m.setLocalPosition({layout.mouth.x, layout.mouth.y, 0});
        m.setLocalScale({layout.mouthScale, layout.mouthScale, 1});
        drawn(m, art.sprite(art::mouth(mood)), base + Order::kFace);
    }

    void layer(SceneObject& c, const char* name, art::CarLayer l, int order) {
        drawn(c.createChild(name), art.sprite(art::carLayer(car, l)), base + order);
    }

    // Makes one part, then sets its starting visibility in a single place for all of them.
    void part(SceneObject& c, Part p) {
        switch (p) {
            case Part::RearWheel: wheel(c, 0); break;
            case Part::FrontWheel: wheel(c, 1); break;
            case Part::FarRearWheel: wheel(c, 2); break;
            case Part::FarFrontWheel: wheel(c, 3); break;
            case Part::MudLayer:
                // layer() returns nothing, so the mud is fetched again as the child just added.
                layer(c, "Mud", art::CarLayer::Mud, Order::kDirt);
                // the drive fades the mud in through its tint
                c.child(c.childCount() - 1).require<SpriteRenderer>().color = {1, 1, 1, 0};
                break;
            case Part::StaticDirt: layer(c, "Dirt", art::CarLayer::Dirt, Order::kDirt); break;
            case Part::Lines: layer(c, "Lines", art::CarLayer::Lines, Order::kLines); break;
            case Part::Shine: {
                SceneObject& s = c.createChild("Shine");
                auto& fx = s.addComponent<ParticleEffect>();
                fx.sprite = art.sprite("particles/sparkle");
                fx.emitArea = {layout.panels.w, layout.panels.h};
                fx.emissionRate = 12;
                fx.startSpeed = 0.3f;
                fx.gravity = {0, 0};
                fx.startSize = 0.5f;
                fx.endSize = 0.1f;
                fx.sortingOrder = base + Order::kShine;
                s.setLocalPosition({layout.panels.x + layout.panels.w / 2, layout.panels.y + layout.panels.h, 0});
                break;
            }
            case Part::RaceEffect: {
                SceneObject& r = c.createChild("RaceEffect");
                // its right end tucks under the rear wheel, where the dust comes from
                r.setLocalPosition({layout.tail.x - 0.1f, layout.tail.y + 0.4f, 0});
                drawn(r, art.sprite(art::kRaceEffect), base + Order::kRaceEffect);
                break;
            }
            case Part::LockBadge: {
                SceneObject& b = c.createChild("Lock");
                b.setLocalPosition({0, layout.roofTop + 0.45f, 0});
                b.setLocalScale({0.9f, 0.9f, 1});
                drawn(b, art.sprite(art::kLockBadge), base + Order::kBadge);
                break;
            }
            case Part::SmileEyeLeft: eye(c, "SmileEyeLeft", Mood::Smile, Side::Left); break;
            case Part::SmileEyeRight: eye(c, "SmileEyeRight", Mood::Smile, Side::Right); break;
            case Part::SmileMouth: mouth(c, "SmileMouth", Mood::Smile); break;
            case Part::SadEyeLeft: eye(c, "SadEyeLeft", Mood::Sad, Side::Left); break;
            case Part::SadEyeRight: eye(c, "SadEyeRight", Mood::Sad, Side::Right); break;
            case Part::SadMouth: mouth(c, "SadMouth", Mood::Sad); break;
            case Part::HappyEyeLeft: eye(c, "HappyEyeLeft", Mood::Happy, Side::Left); break;
            case Part::HappyEyeRight: eye(c, "HappyEyeRight", Mood::Happy, Side::Right); break;
            case Part::HappyMouth: mouth(c, "HappyMouth", Mood::Happy); break;
        }
        // Relies on the part being the car's newest direct child; anything a part needs beyond
        // that must hang below its own object.
        c.child(c.childCount() - 1).setActive(startsShown(p, kind));
    }

    template <size_t N>
    SceneObject& build(SceneObject& c, const Part (&parts)[N]) {
        // The body is drawn by the car object itself and so takes up no child index.
        drawn(c, art.sprite(art::carLayer(car, art::CarLayer::Body)), base + Order::kBody);
        // Wheels go first in every kind, which gives them children 0 to 3 everywhere.
        for (Part p : kWheels) part(c, p);
        for (Part p : parts) part(c, p);
        // a press area hugging the drawing, from bumper to bumper and from the road to the roof
        const WheelPlace& rear = layout.wheels[0];
        const WheelPlace& front = layout.wheels[1];
        // Whichever reaches further out counts, the panels or the tyre. With panels starting at
        // -2.2 and a rear wheel of scale 1 at -1.5, the tyre's edge at -2.42 wins and the margin
        // takes the side to -2.72.
        const float left = std::min(layout.panels.x, rear.centre.x - kTyreRadius * rear.scale) - 0.3f;
        const float right = std::max(layout.panels.x + layout.panels.w, front.centre.x + kTyreRadius * front.scale) + 0.3f;
        const float bottom = std::min(rear.centre.y - kTyreRadius * rear.scale, front.centre.y - kTyreRadius * front.scale);
        auto& press = c.addComponent<BoxCollider>();
        // The edges become a size and a midpoint: a bottom of -1.4 and a roof at 1.6 give a height
        // of 3 and a vertical offset of 0.1.
        press.size = {right - left, layout.roofTop - bottom};
        press.offset = {(left + right) / 2, (layout.roofTop + bottom) / 2};
        return c;
    }
};

// The layout lookup is bounds-checked and runs before the callers create the car object, so a bad
// car number fails without leaving a half-built car in the scene.
Builder builder(Assets& art, int car, Kind kind, int base) {
    return Builder{art, car, kCarLayouts.at(size_t(car)), kind, base};
}

}  // namespace

// The car is a root of the scene, as in the six-car carousel, so its position is set directly in
// the world; the other kinds hang under a parent.
SceneObject& buildSelectionCar(Scene& scene, int car, Assets& art, int base) {
    auto b = builder(art, car, Kind::Selection, base);
    return b.build(scene.createRoot(b.layout.name), kSelection);
}

SceneObject& buildDirtDriveCar(SceneObject& parent, int car, Assets& art, int base) {
    auto b = builder(art, car, Kind::DirtDrive, base);
    return b.build(parent.createChild(b.layout.name), kDirtDrive);
}

SceneObject& buildWashingCar(SceneObject& parent, int car, Assets& art, int base) {
    auto b = builder(art, car, Kind::Washing, base);
    return b.build(parent.createChild(b.layout.name), kWashing);
}

SceneObject& buildFinalDriveCar(SceneObject& parent, int car, Assets& art, int base) {
    auto b = builder(art, car, Kind::FinalDrive, base);
    return b.build(parent.createChild(b.layout.name), kFinalDrive);
}

SceneObject& buildSixCarCarouselCar(Scene& scene, int car, Assets& art, int base) {
    auto b = builder(art, car, Kind::SixCar, base);
    return b.build(scene.createRoot(b.layout.name), kSixCar);
}

// The indexes 0, 1 and 2 hold only if `holder` has no children yet. Creation order is not draw
// order: the paint lies lowest, the style above it and the soap on top.
PainterLayers buildPainterLayers(SceneObject& holder, int car, Assets& art, int base) {
    PainterLayers out{};
    SceneObject& soap = holder.createChild("SoapLayer");
    drawn(soap, art.sprite(art::carLayer(car, art::CarLayer::Dirt)), base + Order::kDirt);
    SceneObject& style = holder.createChild("StyleLayer");
    drawn(style, art.sprite(art::kBlankLayer), base + Order::kStyle);
    SceneObject& paint = holder.createChild("PaintLayer");
    drawn(paint, art.sprite(art::kBlankLayer), base + Order::kPaint).mask = art.sprite(art::carLayer(car, art::CarLayer::Mask));
    for (SceneObject* layer : {&soap, &style, &paint}) {
        // a pointer release on the layer ends the painter's stroke
        layer->addComponent<BoxCollider>().size = {kCarLayerWidth / 100.0f, kCarLayerHeight / 100.0f};
        layer->setActive(false);   // the arrival shows the soap layer, the pickers the other two
    }
    out.soap = &soap;
    out.style = &style;
    out.paint = &paint;
    // The foam and the sticker are handed back as textures and get no object of their own in the
    // tree.
    out.foam = art.texture(art::carLayer(car, art::CarLayer::Foam));
    out.firstSticker = art.texture(art::carSticker(car, 0));
    return out;
}

}  // namespace content::cars
