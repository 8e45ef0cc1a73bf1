// "CarWashingscene", the wash bay: the chosen car rolls in dirty; the stage buttons on the left bring out
// the soap, the shower and the tyre brush in turn, a rinse finale washes the foam away, then the paint,
// style and rims buttons open their panels. The next button (bottom right) hands the look on.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/RewardedVideoAdCaller.h"
#include "content/ArtCatalogue.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/GarageCar.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "garage/KeepInGarage.h"
#include "painting/AssigningStyle.h"
#include "painting/PaintPanelColorScript.h"
#include "painting/TyreColorChangeScript.h"
#include "painting/newColoring1.h"
#include "selection/CarManager.h"
#include "selection/HappyEyesBlink.h"
#include "shell/AppController.h"
#include "shell/NxtBtnscript.h"
#include "shell/Nxtscene.h"
#include "washing/ButtonOffOnPanel.h"
#include "washing/CarInTransition.h"
#include "washing/HandAnimoffRims.h"
#include "washing/NextBtnScript.h"
#include "washing/PanelCloseScript.h"
#include "washing/PointerDownScript.h"
#include "washing/PanelFit.h"
#include "washing/RimsPanelClosing.h"
#include "washing/ToolGrip.h"
#include "washing/ToolsDrag.h"
#include "washing/TyreCleanScript.h"
#include "washing/UIbuttonActive.h"

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The painters map the pointer onto their layer as if it stood unscaled at its local position, so the
// car and its layers stay at the origin at their own size.
constexpr float kCarScale = 1;
constexpr Vec3 kCarAt{0, 0, 0};
constexpr float kArrivalFrom = -16;      // the car rolls in from off screen on the left
constexpr int kToolOrder = 40, kHandOrder = 50, kRinseOrder = 30;
// The finger holds the shower by its head, so the water lands where the finger is.
constexpr Vec2 kShowerHead{0.22f, 0.28f};

SceneObject& spriteChild(SceneObject& parent, const std::string& name, Vec3 at, engine::SpritePtr sprite, int order) {
    auto& o = parent.createChild(name);
    o.setLocalPosition(at);
    auto& sr = o.addComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingOrder = order;
    return o;
}

engine::SoundSource& addSound(SceneObject& o, const char* clip, bool loop) {
    auto& s = o.addComponent<engine::SoundSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
}

engine::ParticleEffect& effect(SceneObject& o, engine::SpritePtr sprite, bool loop) {
    auto& fx = o.addComponent<engine::ParticleEffect>();
    fx.sprite = std::move(sprite);
    fx.loop = loop;
    fx.sortingOrder = kHandOrder - 1;
    return fx;
}

// A gentle bob so a hint hand catches the eye.
void bob(SceneObject& o, Vec3 at, Vec3 by) {
    engine::AnimClip c;
    c.name = "bob";
    c.length = 0.8f;
    c.loop = true;
    c.key(engine::AnimProperty::Position, 0, at).key(engine::AnimProperty::Position, 0.4f, at + by);
    c.key(engine::AnimProperty::Position, 0.8f, at);
    auto& anim = o.addComponent<engine::Animator>();
    anim.addClip(std::move(c));
    anim.defaultClip = "bob";
}

// A button's pulse: "zoomout" when it unlocks, "zoominout" when pressed.
void pulse(SceneObject& button) {
    auto& anim = button.addComponent<engine::Animator>();
    for (const char* trigger : {"zoomout", "zoominout"}) {
        engine::AnimClip c;
        c.name = trigger;
        c.length = 0.5f;
        c.key(engine::AnimProperty::Scale, 0, {1, 1, 1}).key(engine::AnimProperty::Scale, 0.25f, {1.25f, 1.25f, 1});
        c.key(engine::AnimProperty::Scale, 0.5f, {1, 1, 1});
        anim.addClip(std::move(c)).on(trigger, trigger);
    }
}

// A tool pops up at its rest point in the tray.
void popUp(SceneObject& tool) {
    engine::AnimClip c;
    c.name = "pop";
    c.length = 0.3f;
    c.key(engine::AnimProperty::Scale, 0, {0.2f, 0.2f, 1}).key(engine::AnimProperty::Scale, 0.3f, {1, 1, 1});
    auto& anim = tool.addComponent<engine::Animator>();
    anim.addClip(std::move(c));
    anim.defaultClip = "pop";
}

struct Tools {
    SceneObject *soap, *shower, *brush, *paint, *style;
};

SceneObject& tool(SceneObject& root, const std::string& name, engine::SpritePtr sprite, const char* clip) {
    auto& t = spriteChild(root, name, ToolsDrag::kRestPoint, std::move(sprite), kToolOrder);
    t.addComponent<engine::BoxCollider>().size = {2.2f, 2.0f};
    popUp(t);
    if (clip) addSound(t, clip, true);
    t.setActive(false);
    return t;
}

SceneObject& stageButton(SceneObject& parent, const std::string& name, Assets& art, const char* picture, Vec2 at) {
    auto& b = look::pictureButton(parent, name, art.sprite(picture), {0, 1}, at, {190, 190}, {});
    b.addComponent<engine::EventRelay>();
    pulse(b);
    return b;
}

// A decoration panel: a strip with its close button as child 0 and its picker buttons after it.
SceneObject& panel(SceneObject& canvas, const std::string& name, Assets& art) {
    // Low enough that its buttons stay below the car's tyres on wide screens, where the canvas grows,
    // and long enough for eleven choices before the close button.
    auto& p = look::picture(canvas, name, art.sprite("ui/panel_picker"), {0.5f, 0}, {0, 130}, {1380, 220});
    look::pictureButton(p, "Close", art.sprite("ui/btn_close"), {1, 0.5f}, {-60, 0}, {140, 140}, {});
    p.setActive(false);
    return p;
}

// A picker button in slot `slot` of its panel; a locked one gets a lock badge as its only child, which
// offers the rewarded video and unlocks the button for good.
SceneObject& pickerButton(SceneObject& panel, const std::string& name, engine::SpritePtr picture, int slot,
                          bool locked, Assets& art) {
    constexpr float kFirst = 90, kPitch = 108, kSize = 100;
    auto& b = look::pictureButton(panel, name, std::move(picture), {0, 0.5f}, {kFirst + kPitch * float(slot), 0},
                                  {kSize, kSize}, {});
    if (locked) {
        auto& badge = look::picture(b, "Lock", art.sprite(art::kLockBadge), {1, 1}, {-14, -14}, {48, 48});
        badge.addComponent<RewardedVideoAdCaller>();
        badge.setActive(false);
    }
    return b;
}

// The last two choices of each panel are locked until a rewarded video is watched.
bool lockedChoice(int choice, int count) { return choice >= count - 2; }

}  // namespace

void buildCarWashingscene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, engine::Color::rgba8(170, 225, 250));
    spriteChild(scene.createRoot("Background"), "Picture", {0, 0, 0}, art.sprite(art::kWashBay), -10);
    const int chosen = AppController::CarsIndex;

    // Outerlayer: per car its soap (0), style (1) and paint (2) layers. Cars: the car objects by index.
    // Only the chosen car is built in full; the others keep empty stand-ins so the indices hold.
    auto& outer = scene.createRoot("Outerlayer");
    auto& cars = scene.createRoot("Cars");
    std::vector<Ref<SceneObject>> allCars;
    SceneObject* theCar = nullptr;
    const engine::TexturePtr brush = art.texture(art::kRoundBrush);
    for (int i = 0; i < kCarCount; ++i) {
        auto& layers = outer.createChild("Car" + std::to_string(i) + " layers");
        layers.setLocalPosition(kCarAt);
        layers.setLocalScale({kCarScale, kCarScale, 1});
        SceneObject* car = nullptr;
        if (i == chosen) {
            const cars::PainterLayers painted = cars::buildPainterLayers(layers, i, art);
            const struct {
                SceneObject* layer;
                const char* name;
                newColoring1::ACTION action;
                engine::TexturePtr reveal;
            } kinds[] = {{painted.soap, "Soap", newColoring1::APPEAR, painted.foam},
                         {painted.style, "Style", newColoring1::STYLE, painted.firstSticker},
                         {painted.paint, "Paint", newColoring1::PAINT, nullptr}};
            for (const auto& k : kinds) {
                k.layer->setName(k.name);
                auto& painter = k.layer->addComponent<newColoring1>();
                painter.action = k.action;
                painter.brushTexture = brush;
                painter.originalSpriteTexture = k.reveal ? k.reveal : art.texture(art::kBlankLayer);
                painter.color = art::paintColour(2);
                // the soap layer paints whenever a wash tool is dragged; the others when their tool is
                if (k.action != newColoring1::APPEAR) painter.setEnabled(false);
            }
            car = &cars::buildWashingCar(cars, i, art);
            car->setName("Car" + std::to_string(i));
            theCar = car;
        } else {
            for (const char* name : {"Soap", "Style", "Paint"}) spriteChild(layers, name, {0, 0, 0}, nullptr, 0);
            car = &cars.createChild("Car" + std::to_string(i));
            for (int w = 0; w < 2; ++w) spriteChild(car->createChild("Wheel" + std::to_string(w)), "Tyre", {0, 0, 0}, nullptr, 0);
            layers.setActive(false);
            car->setActive(false);
        }
        car->setLocalPosition(kCarAt);
        car->setLocalScale({kCarScale, kCarScale, 1});
        allCars.push_back(car->ref());
    }

    // The tools, each at its rest point in the tray on the right until its stage button brings it out.
    auto& toolRoot = scene.createRoot("Tools");
    Tools tools{};
    tools.soap = &tool(toolRoot, "Soap", art.sprite(art::kSoapTool), sound::kSoap);
    tools.shower = &tool(toolRoot, "Shower", art.sprite(art::kShowerTool, kShowerHead), sound::kWater);
    tools.brush = &tool(toolRoot, "Brush", art.sprite(art::kBrushTool), nullptr);
    tools.paint = &tool(toolRoot, "Paint", art.sprite(art::kPaintTool), sound::kSpray);
    tools.style = &tool(toolRoot, "Style", art.sprite(art::kStyleTool), sound::kSticker);
    tools.brush->setTag("1");   // what scrubs the tyres
    // The spray streams down to the left from the shower's head.
    spriteChild(*tools.shower, "Spray", {0, 0, 0}, art.sprite(art::kShowerSpray, {1, 1}), kToolOrder - 1)
        .setActive(false);
    auto& bubbles = tools.soap->createChild("Bubbles");
    auto& bubbleFx = effect(bubbles, art.sprite("particles/bubble"), true);
    bubbleFx.emitArea = {1.2f, 0.8f};
    bubbleFx.startSpeed = 1.2f;
    bubbleFx.gravity = {0, 0.5f};
    bubbles.setActive(false);
    auto& paintSpray = tools.paint->createChild("PaintSpray");
    paintSpray.setLocalPosition({-0.4f, 1.2f, 0});
    auto& paintFx = effect(paintSpray, art.sprite("particles/paint"), true);
    paintFx.startColor = art::paintColour(2);
    paintFx.direction = 200;
    paintSpray.setActive(false);

    auto& fx = scene.createRoot("Effects");
    auto& starsObject = fx.createChild("Stars");
    starsObject.setLocalPosition({kCarAt.x, kCarAt.y + 1.5f, 0});
    auto& stars = effect(starsObject, art.sprite("particles/star"), false);
    stars.playOnAwake = false;
    stars.burst = 30;
    stars.emissionRate = 0;
    stars.startSpeed = 5;
    stars.spread = 80;
    stars.startSize = 0.5f;
    addSound(starsObject, sound::kChime, false);
    // The tyre-change sound plays as the rims panel closes, so it lives on an object that stays active.
    auto& tyreSound = fx.createChild("TyreSound");
    addSound(tyreSound, sound::kTyre, false);

    // Hint hands: Hand points at the tyres, Hand2 at the car.
    const engine::SpritePtr handPicture = art.sprite(art::kHintHand, {0.4f, 0.06f});
    const CarLayout& layout = kCarLayouts[size_t(std::clamp(chosen, 0, kCarCount - 1))];
    const Vec3 tyreAt{kCarAt.x + layout.wheels[0].centre.x * kCarScale, kCarAt.y + layout.wheels[0].centre.y * kCarScale, 0};
    auto& hand = spriteChild(fx, "Hand", tyreAt, handPicture, kHandOrder);
    bob(hand, tyreAt, {0.3f, 0.3f, 0});
    hand.setActive(false);
    auto& hand2 = spriteChild(fx, "Hand2", kCarAt, handPicture, kHandOrder);
    bob(hand2, kCarAt, {1.2f, 0, 0});
    hand2.setActive(false);

    // The rinse finale's overhead shower: two nozzles, each with its jet.
    auto& rinse = spriteChild(fx, "Endshower", {kCarAt.x, 3.6f, 0}, art.sprite(art::kRinseFrame), kRinseOrder);
    addSound(rinse, sound::kWater, true);
    for (int n = 0; n < 2; ++n) {
        auto& nozzle = rinse.createChild(n == 0 ? "NozzleA" : "NozzleB");
        nozzle.setLocalPosition({n == 0 ? -3.0f : 3.0f, -0.5f, 0});
        spriteChild(nozzle, "Jet", {0, 0, 0}, art.sprite(art::kRinseJet, {0.5f, 1}), kRinseOrder - 1).setActive(false);
    }
    auto& rinseAnim = rinse.addComponent<engine::Animator>();
    {
        engine::AnimClip down;
        down.name = "down";
        down.length = 1;
        down.key(engine::AnimProperty::Position, 0, {kCarAt.x, 6.5f, 0}).key(engine::AnimProperty::Position, 1, {kCarAt.x, 3.6f, 0});
        engine::AnimClip up;
        up.name = "up";
        up.length = 1;
        up.key(engine::AnimProperty::Position, 0, {kCarAt.x, 3.6f, 0}).key(engine::AnimProperty::Position, 1, {kCarAt.x, 7, 0});
        rinseAnim.addClip(std::move(down)).addClip(std::move(up)).on("showerup", "up");
        rinseAnim.defaultClip = "down";
    }
    rinse.setActive(false);

    auto& canvas = look::canvas(scene);
    // The wash stage buttons; the tyre button is child 1 of their group, which the tyres lock.
    auto& washButtons = look::element(canvas, "UiButtons", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& groupRect = washButtons.require<engine::UiRect>();
    groupRect.anchorMin = {0, 0};
    groupRect.anchorMax = {1, 1};
    auto& soapBtn = stageButton(washButtons, "Soapbtn", art, "ui/btn_soap", {130, -150});
    auto& tyreBtn = stageButton(washButtons, "Tyrebtn", art, "ui/btn_brush", {130, -570});
    auto& showerBtn = stageButton(washButtons, "Showerbtn", art, "ui/btn_shower", {130, -360});
    auto& paintBtn = stageButton(canvas, "Paintbtn", art, "ui/btn_paint", {130, -150});
    auto& styleBtn = stageButton(canvas, "Stylebtn", art, "ui/btn_style", {130, -360});
    auto& rimsBtn = stageButton(canvas, "Rimsbtn", art, "ui/btn_rims", {130, -570});
    for (auto* b : {&soapBtn, &showerBtn, &tyreBtn, &paintBtn, &styleBtn, &rimsBtn}) b->setActive(false);
    auto& btnHand1 = look::picture(showerBtn, "Hand", handPicture, {0.5f, 0.5f}, {90, -90}, {150, 180});
    auto& btnHand2 = look::picture(tyreBtn, "Hand", handPicture, {0.5f, 0.5f}, {90, -90}, {150, 180});
    btnHand1.setActive(false);
    btnHand2.setActive(false);

    // The next button after the tyres starts the rinse finale. It waits in the bottom-right corner, where
    // the end button comes later, clear of the car's tyres on every screen shape.
    auto& rinseBtn = look::pictureButton(canvas, "Nxtbtn1", art.sprite("ui/btn_next"), {1, 0}, {-170, 170}, {220, 220}, {});
    rinseBtn.addComponent<engine::EventRelay>();
    look::clickSound(rinseBtn);
    rinseBtn.setActive(false);

    auto& paintPanel = panel(canvas, "PaintPanel", art);
    auto& stylePanel = panel(canvas, "StylePanel", art);
    auto& rimsPanel = panel(canvas, "RimsPanel", art);

    // The final next button waits for a tyre choice or the rims panel's close button.
    auto& next = look::pictureButton(canvas, "Next", art.sprite("ui/btn_next"), {1, 0}, {-170, 170}, {220, 220}, {});
    look::clickSound(next);
    next.setActive(false);
    auto& end = next.addComponent<Nxtscene>();
    end.Outerlayer = outer.ref();
    end.AllCars = allCars;
    end.ShowAdOnSceneChange = true;
    next.require<engine::Button>().click([&end] { end.NxtScene(); });
    if (theCar) {
        // The finished car goes to the garage too, drawn from a hidden copy of the final drive's car.
        auto& portraits = scene.createRoot("GaragePortrait");
        portraits.setActive(false);
        auto& keeper = next.addComponent<KeepInGarage>();
        keeper.Portrait = buildDressedCar(portraits, "Car", chosen, art, 5).ref();
        keeper.Outerlayer = outer.ref();
        LookTables tables = lookTables(chosen, art);
        keeper.paintColours = std::move(tables.paintColours);
        keeper.stickers = std::move(tables.stickers);
        keeper.tyres = std::move(tables.tyres);
        next.require<engine::Button>().click([&keeper] { keeper.KeepTheCar(); });
    }

    auto& back = look::pictureButton(canvas, "Back", art.sprite("ui/btn_back"), {0, 0}, {160, 160}, {200, 200}, {});
    auto& fit = canvas.addComponent<PanelFit>();
    fit.leftButton = back.ref();
    fit.rightButton = next.ref();
    fit.panels = {paintPanel.ref(), stylePanel.ref(), rimsPanel.ref()};
    look::clickSound(back);
    auto& toSelection = back.addComponent<NxtBtnscript>();
    back.require<engine::Button>().click([&toSelection] { toSelection.homebtn(); });

    if (!theCar) {
        scene.engine().log().error("CarWashingscene: car index " + std::to_string(chosen) + " has no car; the wash bay stays empty");
        return;
    }

    // The car's face: the sad eyes blink until the rinse finale hands over to the happy ones.
    auto& carManager = scene.createRoot("Carmanager");
    auto& sadEyes = carManager.addComponent<CarManager>();
    sadEyes.outerlayer = outer.ref();
    sadEyes.AllCars = allCars;
    auto& happyEyes = carManager.addComponent<HappyEyesBlink>();
    happyEyes.AllCars = allCars;
    happyEyes.setEnabled(false);

    // The arrival: the car rolls in, its wheels turning, and stops.
    auto& arrival = theCar->addComponent<CarInTransition>();
    arrival.outerlayer = outer.ref();
    {
        engine::AnimClip in;
        in.name = "arrive";
        in.length = CarInTransition::kDirtLayerDelay - 0.5f;
        in.key(engine::AnimProperty::Position, 0, {kArrivalFrom, kCarAt.y, 0}).key(engine::AnimProperty::Position, in.length, kCarAt);
        in.event(in.length, "TurnOffAnimTyre");
        auto& anim = theCar->addComponent<engine::Animator>();
        anim.addClip(std::move(in));
        anim.defaultClip = "arrive";
    }

    // Tyres of wheels 0 and 1: scrubbed clean by the brush.
    for (int w = 0; w < 2; ++w) {
        SceneObject& tyre = theCar->child(w).child(0);
        tyre.addComponent<engine::CircleCollider>().radius = 0.8f;
        addSound(tyre, sound::kBrush, true);
        auto& cleaner = tyre.addComponent<TyreCleanScript>();
        cleaner.AllCars = allCars;
        auto& dirt = effect(tyre.createChild("Spray"), art.sprite("particles/mud"), true);
        dirt.startSpeed = 3;
        cleaner.Dirt = engine::refOf(dirt);
        cleaner.Stars = engine::refOf(stars);
        cleaner.Nxtbtn1 = rinseBtn.ref();
        cleaner.Brushtool = tools.brush->ref();
        cleaner.UiButtons = washButtons.ref();
    }

    // Every tool's drag behaviour knows the whole bay.
    for (SceneObject* t : {tools.soap, tools.shower, tools.brush, tools.paint, tools.style}) {
        auto& drag = t->addComponent<ToolsDrag>();
        drag.Brushtool = tools.brush->ref();
        drag.Painttool = tools.paint->ref();
        drag.Showertool = tools.shower->ref();
        drag.Soaptool = tools.soap->ref();
        drag.Styletool = tools.style->ref();
        drag.Hand = hand.ref();
        drag.Hand2 = hand2.ref();
        drag.Outerlayer = outer.ref();
        drag.Tyrebtn = tyreBtn.ref();
        drag.Showerbtn = showerBtn.ref();
        drag.Paintbtn = paintBtn.ref();
        drag.Stylebtn = styleBtn.ref();
        drag.btnhand1 = btnHand1.ref();
        drag.btnhand2 = btnHand2.ref();
        drag.AllCars = allCars;
        drag.bubbleparticles = bubbles.ref();
        drag.paintparticles = paintSpray.ref();
        drag.stars = engine::refOf(stars);
        auto& grip = t->addComponent<ToolGrip>();
        SceneObject& layers = outer.child(chosen);
        const bool isBrush = t == tools.brush;
        grip.onMove = [&drag](const engine::PointerEvent& e) { drag.DragHandler(e); };
        if (isBrush) {
            grip.onPress = [&drag] { drag.MouseDown(); };
            grip.onPutAway = [] { ToolsDrag::BrushDrag = false; };
        }
        grip.onRelease = [&drag, &layers, isBrush] {
            if (isBrush) drag.Resetpos1();
            else drag.ResetPos();
            for (int l = 0; l < 3; ++l) layers.child(l).require<newColoring1>().onPointerUp();
        };
    }

    auto& stages = canvas.addComponent<PointerDownScript>();
    stages.PaintPanel = paintPanel.ref();
    stages.StylePanel = stylePanel.ref();
    stages.RimsPanel = rimsPanel.ref();
    stages.Hand = hand.ref();
    stages.Hand2 = hand2.ref();
    stages.Soapbtn = soapBtn.ref();
    stages.Tyrebtn = tyreBtn.ref();
    stages.Showerbtn = showerBtn.ref();
    stages.Soaptool = tools.soap->ref();
    stages.Showertool = tools.shower->ref();
    stages.Brushtool = tools.brush->ref();
    stages.Painttool = tools.paint->ref();
    stages.Styletool = tools.style->ref();
    stages.Outerlayer = outer.ref();
    stages.btnhand1 = btnHand1.ref();
    stages.btnhand2 = btnHand2.ref();
    const auto bind = [](SceneObject& b, auto&& call) {
        b.require<engine::EventRelay>().onPointerDown.push_back([call](const engine::PointerEvent&) { call(); });
    };
    bind(soapBtn, [&stages] { stages.SoapAnimPlay(); });
    bind(showerBtn, [&stages] { stages.ShowerAnimPlay(); });
    bind(tyreBtn, [&stages] { stages.BrushAnimPlay(); });
    bind(paintBtn, [&stages] { stages.PaintAnimPlay(); });
    bind(styleBtn, [&stages] { stages.StyleAnimPlay(); });
    bind(rimsBtn, [&stages] { stages.RimsAnimPlay(); });

    auto& wash = canvas.addComponent<UIbuttonActive>();
    wash.UIbutton1 = soapBtn.ref();
    wash.UIbutton2 = showerBtn.ref();
    wash.UIbutton3 = tyreBtn.ref();

    auto& finale = rinseBtn.addComponent<NextBtnScript>();
    finale.ShowAdOnSceneChange = true;
    finale.EndShowerUP = engine::refOf(rinseAnim);
    finale.Endshower = rinse.ref();
    finale.Allcarscheck = allCars;
    finale.Paintbtn = paintBtn.ref();
    finale.Stylebtn = styleBtn.ref();
    finale.Rimsbtn = rimsBtn.ref();
    finale.Soapbtn = soapBtn.ref();
    finale.Showerbtn = showerBtn.ref();
    finale.Brushbtn = tyreBtn.ref();
    finale.Outerlayer = outer.ref();
    finale.Soaptool = tools.soap->ref();
    finale.Showertool = tools.shower->ref();
    finale.Brushtool = tools.brush->ref();
    finale.Hand = hand.ref();
    finale.Hand2 = hand2.ref();
    finale.Carmanager = carManager.ref();
    auto& finaleRelay = rinseBtn.require<engine::EventRelay>();
    finaleRelay.onPointerDown.push_back([&finale](const engine::PointerEvent&) { finale.PaintbtnActive(); });
    finaleRelay.onPointerUp.push_back([&finale](const engine::PointerEvent&) { finale.mouseUp(); });

    // The paint and style panels' close buttons; the rims panel's shows the way on.
    for (SceneObject* p : {&paintPanel, &stylePanel}) {
        SceneObject& close = p->child(0);
        auto& closing = close.addComponent<PanelCloseScript>();
        closing.Painttool = tools.paint->ref();
        closing.Stylebtn = styleBtn.ref();
        closing.Styletool = tools.style->ref();
        closing.Rimsbtn = rimsBtn.ref();
        closing.Outerlayer = outer.ref();
        closing.styletool = tools.style->ref();
        closing.painttool = tools.paint->ref();
        closing.hand1 = hand2.ref();
        close.require<engine::Button>().click([&closing] { closing.PanelClose(); });
    }
    SceneObject& rimsClose = rimsPanel.child(0);
    auto& rimsClosing = rimsClose.addComponent<RimsPanelClosing>();
    rimsClosing.AllCars = allCars;
    rimsClosing.tyresound = tyreSound.ref();
    rimsClosing.Nxtbtn2 = next.ref();
    rimsClose.require<engine::Button>().click([&rimsClosing] { rimsClosing.RimsPanelClose(); });
    // The pickers: colours for the paint layer, the chosen car's stickers for the style layer, tyre pictures.
    for (int c = 0; c < int(kPaintColours.size()); ++c) {
        auto& b = pickerButton(paintPanel, std::string("Colour_") + kPaintColours[size_t(c)].name,
                               art.sprite(art::swatch(c)), c, lockedChoice(c, int(kPaintColours.size())), art);
        auto& colour = b.addComponent<PaintPanelColorScript>();
        colour.isReward = lockedChoice(c, int(kPaintColours.size()));
        colour.PaintTool = tools.paint->ref();
        colour.Outerlayer = outer.ref();
        colour.hand2 = hand2.ref();
        colour.Stylebtn = styleBtn.ref();
        colour.color = art::paintColour(c);
        colour.paintparticles = engine::refOf(paintFx);
        b.require<engine::Button>().click([&colour] { colour.Painttool(); });
    }
    for (int d = 0; d < int(kStickerDesigns.size()); ++d) {
        const bool locked = lockedChoice(d, int(kStickerDesigns.size()));
        auto& b = pickerButton(stylePanel, std::string("Sticker_") + kStickerDesigns[size_t(d)],
                               art.sprite(art::stickerButton(d)), d, locked, art);
        auto& style = b.addComponent<AssigningStyle>();
        style.isReward = locked;
        style.Outerlayer = outer.ref();
        style.hand2 = hand2.ref();
        style.Rimsbtn = rimsBtn.ref();
        style.textr1 = art.texture(art::carSticker(chosen, d));
        b.require<engine::Button>().click([&style] { style.AssignStyle(); });
    }
    for (int t = 0; t < int(kTyreDesigns.size()); ++t) {
        const bool locked = lockedChoice(t, int(kTyreDesigns.size()));
        auto& b = pickerButton(rimsPanel, std::string("Tyre_") + kTyreDesigns[size_t(t)],
                               art.sprite(art::tyre(t)), t, locked, art);
        auto& tyres = b.addComponent<TyreColorChangeScript>();
        tyres.isReward = locked;
        tyres.hand2 = hand2.ref();
        tyres.AllCars = allCars;
        tyres.tyresound = tyreSound.ref();
        tyres.Nxtbtn2 = next.ref();
        b.require<engine::Button>().click([&tyres] { tyres.colorchange(); });
    }
    // While a panel is open the decoration buttons step aside.
    for (SceneObject* p : {&paintPanel, &stylePanel, &rimsPanel}) {
        auto& aside = p->addComponent<ButtonOffOnPanel>();
        aside.btn1 = paintBtn.ref();
        aside.btn2 = styleBtn.ref();
        aside.btn3 = rimsBtn.ref();
    }
}

}  // namespace content
