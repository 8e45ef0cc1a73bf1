// "CarWashingscene", the wash bay: the chosen car rolls in dirty; the stage buttons on the left bring out
// the soap, the shower and the tyre brush in turn, a rinse finale washes the foam away, then the paint,
// style and rims buttons open their panels. The next button (bottom right) hands the look on.
#include <algorithm>
#include <functional>
#include <iterator>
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
#include "engine/Game.h"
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
using engine::refOf;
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

// The tools in the tray, in their order under "Tools": what each looks like, where the finger holds it and
// the sound it makes while it works.
struct ToolLook {
    const char* name;
    const char* picture;
    Vec2 grip;
    const char* sound;
};
constexpr ToolLook kToolLooks[] = {
    {"Soap", art::kSoapTool, {0.5f, 0.5f}, sound::kSoap},
    {"Shower", art::kShowerTool, kShowerHead, sound::kWater},
    {"Brush", art::kBrushTool, {0.5f, 0.5f}, nullptr},
    {"Paint", art::kPaintTool, {0.5f, 0.5f}, sound::kSpray},
    {"Style", art::kStyleTool, {0.5f, 0.5f}, sound::kSticker},
};

SceneObject& tool(SceneObject& root, const ToolLook& look, Assets& art) {
    auto& t = spriteChild(root, look.name, ToolsDrag::kRestPoint, art.sprite(look.picture, look.grip), kToolOrder);
    t.addComponent<engine::BoxCollider>().size = {2.2f, 2.0f};
    popUp(t);
    if (look.sound) addSound(t, look.sound, true);
    t.setActive(false);
    return t;
}

// The stage buttons down the left edge: the wash stages in their group (the tyre button is its child 1,
// which the tyres lock), the decoration stages on the canvas in the same places.
struct StageLook {
    const char* name;
    const char* picture;
    bool washStage;
    Vec2 at;
};
// Three in a column above the back button, also on a wide phone with the banner along its bottom edge.
constexpr StageLook kStageLooks[] = {
    {"Soapbtn", "ui/btn_soap", true, {130, -120}},    {"Tyrebtn", "ui/btn_brush", true, {130, -520}},
    {"Showerbtn", "ui/btn_shower", true, {130, -320}}, {"Paintbtn", "ui/btn_paint", false, {130, -120}},
    {"Stylebtn", "ui/btn_style", false, {130, -320}},  {"Rimsbtn", "ui/btn_rims", false, {130, -520}},
};

SceneObject& stageButton(SceneObject& parent, const std::string& name, Assets& art, const char* picture, Vec2 at) {
    auto& b = look::pictureButton(parent, name, art.sprite(picture), {0, 1}, at, {180, 180}, {});
    b.addComponent<engine::EventRelay>();
    pulse(b);
    return b;
}

// A decoration panel: a strip along the bottom with its close button as child 0, its picker buttons
// after it and the page arrows last; PanelFit lays them out.
SceneObject& panel(SceneObject& canvas, const std::string& name, Assets& art) {
    // Across the top, over the bay's window, where there is room above the car at every screen shape (the
    // floor below the car is the banner's on a wide phone).
    const float height = PanelFit::kButton + 2 * PanelFit::kPadding;
    auto& p = look::picture(canvas, name, art.sprite("ui/panel_picker"), {0.5f, 1}, {0, -165}, {1380, height});
    // As long as its row of buttons: the rounded ends keep their shape.
    auto& strip = p.require<engine::Image>();
    strip.preserveAspect = false;
    strip.sliceBorder = {90, 100, 90, 100};
    look::pictureButton(p, "Close", art.sprite("ui/btn_close"), {1, 0.5f}, {-60, 0}, {140, 140}, {});
    p.setActive(false);
    return p;
}

// A picker button of its panel; a locked one gets a lock badge as its only child, which offers the
// rewarded video and unlocks the button for good.
SceneObject& pickerButton(SceneObject& panel, const std::string& name, engine::SpritePtr picture, bool locked,
                          Assets& art) {
    auto& b = look::pictureButton(panel, name, std::move(picture), {0, 0.5f}, {0, 0},
                                  {PanelFit::kButton, PanelFit::kButton}, {});
    if (locked) {
        auto& badge = look::picture(b, "Lock", art.sprite(art::kLockBadge), {1, 1}, {-18, -18}, {64, 64});
        badge.addComponent<RewardedVideoAdCaller>();
        badge.setActive(false);
    }
    return b;
}

// The page arrows of panel `r`, after its choices, and the swipe across it, which starts on any of its
// buttons (a press goes to the button under the finger).
void pageTurning(PanelFit& fit, size_t r, Assets& art) {
    PanelFit::Panel& laid = fit.panels[r];
    SceneObject& panel = *laid.panel;
    const auto arrow = [&](const char* name, const char* picture, int by) -> SceneObject& {
        SceneObject& a = look::pictureButton(panel, name, art.sprite(picture), {0, 0.5f}, {0, 0},
                                             {PanelFit::kButton, PanelFit::kButton},
                                             [f = refOf(fit), r, by] { f->turnPage(r, by); });
        look::clickSound(a);
        a.setActive(false);
        return a;
    };
    laid.previous = arrow("PagePrevious", "ui/btn_left", -1).ref();
    laid.next = arrow("PageNext", "ui/btn_right", 1).ref();
    const auto swipe = [f = refOf(fit), r](SceneObject& o) {
        auto& relay = o.getComponent<engine::EventRelay>() ? o.require<engine::EventRelay>() : o.addComponent<engine::EventRelay>();
        relay.onPointerDown.push_back([f, r](const engine::PointerEvent&) { f->swipeBegins(r); });
        relay.onDrag.push_back([f, r](const engine::PointerEvent& e) { f->swipeMoves(r, e); });
    };
    for (const auto& child : panel.children()) swipe(*child);
}

// The last two choices of each panel are locked until a rewarded video is watched.
bool lockedChoice(int choice, int count) { return choice >= count - 2; }

// The wash bay's shared objects, built once; each behaviour below is handed the ones it needs. Only the
// builder holds these pointers: handlers hold weak handles.
struct WashBay {
    int chosen = 0;
    SceneObject* outer = nullptr;   // per car its soap (0), style (1) and paint (2) layers
    SceneObject* car = nullptr;     // the chosen car, the only one built in full
    std::vector<Ref<SceneObject>> allCars;
    SceneObject *soap = nullptr, *shower = nullptr, *brush = nullptr, *paint = nullptr, *style = nullptr;
    SceneObject *bubbles = nullptr, *paintSpray = nullptr;
    engine::ParticleEffect *stars = nullptr, *paintFx = nullptr;
    SceneObject* tyreSound = nullptr;
    SceneObject *hand = nullptr, *hand2 = nullptr;   // hint hands: at the tyres, across the car
    SceneObject* rinse = nullptr;                    // the rinse finale's overhead shower
    engine::Animator* rinseAnim = nullptr;
    SceneObject *canvas = nullptr, *washButtons = nullptr;
    SceneObject *soapBtn = nullptr, *tyreBtn = nullptr, *showerBtn = nullptr;
    SceneObject *paintBtn = nullptr, *styleBtn = nullptr, *rimsBtn = nullptr;
    SceneObject *btnHand1 = nullptr, *btnHand2 = nullptr;   // hint hands on the shower and tyre buttons
    SceneObject* rinseBtn = nullptr;                        // the next button that starts the rinse
    SceneObject *paintPanel = nullptr, *stylePanel = nullptr, *rimsPanel = nullptr;
    SceneObject *next = nullptr, *back = nullptr;
    PanelFit* fit = nullptr;   // lays the decoration panels out
};

// Outerlayer and Cars: the chosen car with its three painter layers; the others keep empty stand-ins so
// the indices hold.
void buildCars(engine::Scene& scene, WashBay& bay, Assets& art) {
    bay.outer = &scene.createRoot("Outerlayer");
    auto& cars = scene.createRoot("Cars");
    const engine::TexturePtr brush = art.texture(art::kRoundBrush);
    for (int i = 0; i < kCarCount; ++i) {
        auto& layers = bay.outer->createChild("Car" + std::to_string(i) + " layers");
        layers.setLocalPosition(kCarAt);
        layers.setLocalScale({kCarScale, kCarScale, 1});
        SceneObject* car = nullptr;
        if (i == bay.chosen) {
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
            bay.car = car;
        } else {
            for (const char* name : {"Soap", "Style", "Paint"}) spriteChild(layers, name, {0, 0, 0}, nullptr, 0);
            car = &cars.createChild("Car" + std::to_string(i));
            for (int w = 0; w < 2; ++w) spriteChild(car->createChild("Wheel" + std::to_string(w)), "Tyre", {0, 0, 0}, nullptr, 0);
            layers.setActive(false);
            car->setActive(false);
        }
        car->setLocalPosition(kCarAt);
        car->setLocalScale({kCarScale, kCarScale, 1});
        bay.allCars.push_back(car->ref());
    }
}

// The tools, each at its rest point in the tray on the right until its stage button brings it out.
void buildTools(engine::Scene& scene, WashBay& bay, Assets& art) {
    auto& root = scene.createRoot("Tools");
    SceneObject* made[std::size(kToolLooks)];
    for (size_t t = 0; t < std::size(kToolLooks); ++t) made[t] = &tool(root, kToolLooks[t], art);
    bay.soap = made[0], bay.shower = made[1], bay.brush = made[2], bay.paint = made[3], bay.style = made[4];
    bay.brush->setTag("1");   // what scrubs the tyres
    // The spray streams down to the left from the shower's head.
    spriteChild(*bay.shower, "Spray", {0, 0, 0}, art.sprite(art::kShowerSpray, {1, 1}), kToolOrder - 1).setActive(false);
    bay.bubbles = &bay.soap->createChild("Bubbles");
    auto& bubbleFx = effect(*bay.bubbles, art.sprite("particles/bubble"), true);
    bubbleFx.emitArea = {1.2f, 0.8f};
    bubbleFx.startSpeed = 1.2f;
    bubbleFx.gravity = {0, 0.5f};
    bay.bubbles->setActive(false);
    bay.paintSpray = &bay.paint->createChild("PaintSpray");
    bay.paintSpray->setLocalPosition({-0.4f, 1.2f, 0});
    bay.paintFx = &effect(*bay.paintSpray, art.sprite("particles/paint"), true);
    bay.paintFx->startColor = art::paintColour(2);
    bay.paintFx->direction = 200;
    bay.paintSpray->setActive(false);
}

// Effects: the stars and chime of a finished step, the tyre sound, the hint hands and the rinse shower.
void buildEffects(engine::Scene& scene, WashBay& bay, Assets& art, const engine::SpritePtr& handPicture) {
    auto& fx = scene.createRoot("Effects");
    auto& starsObject = fx.createChild("Stars");
    starsObject.setLocalPosition({kCarAt.x, kCarAt.y + 1.5f, 0});
    bay.stars = &effect(starsObject, art.sprite("particles/star"), false);
    bay.stars->playOnAwake = false;
    bay.stars->burst = 30;
    bay.stars->emissionRate = 0;
    bay.stars->startSpeed = 5;
    bay.stars->spread = 80;
    bay.stars->startSize = 0.5f;
    addSound(starsObject, sound::kChime, false);
    // The tyre-change sound plays as the rims panel closes, so it lives on an object that stays active.
    bay.tyreSound = &fx.createChild("TyreSound");
    addSound(*bay.tyreSound, sound::kTyre, false);

    // Hint hands: Hand points at the tyres, Hand2 at the car.
    const CarLayout& layout = kCarLayouts[size_t(std::clamp(bay.chosen, 0, kCarCount - 1))];
    const Vec3 tyreAt{kCarAt.x + layout.wheels[0].centre.x * kCarScale, kCarAt.y + layout.wheels[0].centre.y * kCarScale, 0};
    bay.hand = &spriteChild(fx, "Hand", tyreAt, handPicture, kHandOrder);
    bob(*bay.hand, tyreAt, {0.3f, 0.3f, 0});
    bay.hand->setActive(false);
    bay.hand2 = &spriteChild(fx, "Hand2", kCarAt, handPicture, kHandOrder);
    bob(*bay.hand2, kCarAt, {1.2f, 0, 0});
    bay.hand2->setActive(false);

    // The rinse finale's overhead shower: two nozzles, each with its jet.
    bay.rinse = &spriteChild(fx, "Endshower", {kCarAt.x, 3.6f, 0}, art.sprite(art::kRinseFrame), kRinseOrder);
    addSound(*bay.rinse, sound::kWater, true);
    for (int n = 0; n < 2; ++n) {
        auto& nozzle = bay.rinse->createChild(n == 0 ? "NozzleA" : "NozzleB");
        nozzle.setLocalPosition({n == 0 ? -3.0f : 3.0f, -0.5f, 0});
        spriteChild(nozzle, "Jet", {0, 0, 0}, art.sprite(art::kRinseJet, {0.5f, 1}), kRinseOrder - 1).setActive(false);
    }
    bay.rinseAnim = &bay.rinse->addComponent<engine::Animator>();
    engine::AnimClip down;
    down.name = "down";
    down.length = 1;
    down.key(engine::AnimProperty::Position, 0, {kCarAt.x, 6.5f, 0}).key(engine::AnimProperty::Position, 1, {kCarAt.x, 3.6f, 0});
    engine::AnimClip up;
    up.name = "up";
    up.length = 1;
    up.key(engine::AnimProperty::Position, 0, {kCarAt.x, 3.6f, 0}).key(engine::AnimProperty::Position, 1, {kCarAt.x, 7, 0});
    bay.rinseAnim->addClip(std::move(down)).addClip(std::move(up)).on("showerup", "up");
    bay.rinseAnim->defaultClip = "down";
    bay.rinse->setActive(false);
}

// The canvas: stage buttons, the rinse button, the decoration panels, the next and back buttons.
void buildButtons(engine::Scene& scene, WashBay& bay, Assets& art, const engine::SpritePtr& handPicture) {
    bay.canvas = &look::canvas(scene);
    SceneObject& canvas = *bay.canvas;
    bay.washButtons = &look::element(canvas, "UiButtons", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& groupRect = bay.washButtons->require<engine::UiRect>();
    groupRect.anchorMin = {0, 0};
    groupRect.anchorMax = {1, 1};
    SceneObject* stage[std::size(kStageLooks)];
    for (size_t s = 0; s < std::size(kStageLooks); ++s) {
        const StageLook& l = kStageLooks[s];
        stage[s] = &stageButton(l.washStage ? *bay.washButtons : canvas, l.name, art, l.picture, l.at);
        stage[s]->setActive(false);
    }
    bay.soapBtn = stage[0], bay.tyreBtn = stage[1], bay.showerBtn = stage[2];
    bay.paintBtn = stage[3], bay.styleBtn = stage[4], bay.rimsBtn = stage[5];
    bay.btnHand1 = &look::picture(*bay.showerBtn, "Hand", handPicture, {0.5f, 0.5f}, {90, -90}, {150, 180});
    bay.btnHand2 = &look::picture(*bay.tyreBtn, "Hand", handPicture, {0.5f, 0.5f}, {90, -90}, {150, 180});
    bay.btnHand1->setActive(false);
    bay.btnHand2->setActive(false);

    // The next button after the tyres starts the rinse finale. It waits in the bottom-right corner, where
    // the end button comes later, clear of the car's tyres on every screen shape.
    bay.rinseBtn = &look::pictureButton(canvas, "Nxtbtn1", art.sprite("ui/btn_next"), {1, 0}, {-150, 140}, {220, 220}, {});
    bay.rinseBtn->addComponent<engine::EventRelay>();
    look::clickSound(*bay.rinseBtn);
    bay.rinseBtn->setActive(false);

    bay.paintPanel = &panel(canvas, "PaintPanel", art);
    bay.stylePanel = &panel(canvas, "StylePanel", art);
    bay.rimsPanel = &panel(canvas, "RimsPanel", art);

    // The final next button waits for a tyre choice or the rims panel's close button.
    bay.next = &look::pictureButton(canvas, "Next", art.sprite("ui/btn_next"), {1, 0}, {-150, 140}, {220, 220}, {});
    look::clickSound(*bay.next);
    bay.next->setActive(false);

    bay.back = &look::pictureButton(canvas, "Back", art.sprite("ui/btn_back"), {0, 0}, {150, 125}, {190, 190}, {});
    bay.fit = &canvas.addComponent<PanelFit>();
    bay.fit->panels.resize(3);   // paint, style, rims: filled in with their choices
    look::clickSound(*bay.back);
}

// The next button hands the look on; the finished car also goes to the garage, drawn from a hidden copy
// of the final drive's car. The back button returns to the car choice.
void wireWayOut(engine::Scene& scene, const WashBay& bay, Assets& art) {
    auto& end = bay.next->addComponent<Nxtscene>();
    end.Outerlayer = bay.outer->ref();
    end.AllCars = bay.allCars;
    end.ShowAdOnSceneChange = true;
    onClick(*bay.next, refOf(end), &Nxtscene::NxtScene);
    if (bay.car) {
        auto& portraits = scene.createRoot("GaragePortrait");
        portraits.setActive(false);
        auto& keeper = bay.next->addComponent<KeepInGarage>();
        keeper.Portrait = buildDressedCar(portraits, "Car", bay.chosen, art, 5).ref();
        keeper.chosen = bay.chosen;
        keeper.Outerlayer = bay.outer->ref();
        LookTables tables = lookTables(bay.chosen, art);
        keeper.paintColours = std::move(tables.paintColours);
        keeper.stickers = std::move(tables.stickers);
        keeper.tyres = std::move(tables.tyres);
        onClick(*bay.next, refOf(keeper), &KeepInGarage::KeepTheCar);
    }
    auto& toSelection = bay.back->addComponent<NxtBtnscript>();
    onClick(*bay.back, refOf(toSelection), &NxtBtnscript::homebtn);
}

// The car's face: the sad eyes blink until the rinse finale hands over to the happy ones.
SceneObject& wireFaces(engine::Scene& scene, const WashBay& bay) {
    auto& carManager = scene.createRoot("Carmanager");
    auto& sadEyes = carManager.addComponent<CarManager>();
    sadEyes.outerlayer = bay.outer->ref();
    sadEyes.AllCars = bay.allCars;
    auto& happyEyes = carManager.addComponent<HappyEyesBlink>();
    happyEyes.AllCars = bay.allCars;
    happyEyes.setEnabled(false);
    return carManager;
}

// The arrival: the car rolls in, its wheels turning, and stops.
void wireArrival(const WashBay& bay) {
    auto& arrival = bay.car->addComponent<CarInTransition>();
    arrival.outerlayer = bay.outer->ref();
    engine::AnimClip in;
    in.name = "arrive";
    in.length = CarInTransition::kDirtLayerDelay - 0.5f;
    in.key(engine::AnimProperty::Position, 0, {kArrivalFrom, kCarAt.y, 0}).key(engine::AnimProperty::Position, in.length, kCarAt);
    in.event(in.length, "TurnOffAnimTyre");
    auto& anim = bay.car->addComponent<engine::Animator>();
    anim.addClip(std::move(in));
    anim.defaultClip = "arrive";
}

// Tyres of wheels 0 and 1: scrubbed clean by the brush.
void wireTyres(const WashBay& bay, Assets& art) {
    for (int w = 0; w < 2; ++w) {
        SceneObject& tyre = bay.car->child(w).child(0);
        tyre.addComponent<engine::CircleCollider>().radius = 0.8f;
        addSound(tyre, sound::kBrush, true);
        auto& cleaner = tyre.addComponent<TyreCleanScript>();
        cleaner.AllCars = bay.allCars;
        auto& dirt = effect(tyre.createChild("Spray"), art.sprite("particles/mud"), true);
        dirt.startSpeed = 3;
        cleaner.Dirt = engine::refOf(dirt);
        cleaner.Stars = engine::refOf(*bay.stars);
        cleaner.Nxtbtn1 = bay.rinseBtn->ref();
        cleaner.Brushtool = bay.brush->ref();
        cleaner.UiButtons = bay.washButtons->ref();
    }
}

// A tool let go: back to the tray, and the strokes of the layers under it end (they never hear the release).
void releaseTool(const Ref<ToolsDrag>& drag, const Ref<SceneObject>& layers, bool isBrush) {
    if (isBrush) drag->Resetpos1();
    else drag->ResetPos();
    for (int l = 0; l < 3; ++l) layers->child(l).require<newColoring1>().onPointerUp();
}

// Every tool's drag behaviour knows the whole bay; its grip forwards the finger to it.
void wireToolDrags(const WashBay& bay) {
    const Ref<SceneObject> layers = bay.outer->child(bay.chosen).ref();
    for (SceneObject* t : {bay.soap, bay.shower, bay.brush, bay.paint, bay.style}) {
        auto& drag = t->addComponent<ToolsDrag>();
        drag.Brushtool = bay.brush->ref();
        drag.Painttool = bay.paint->ref();
        drag.Showertool = bay.shower->ref();
        drag.Soaptool = bay.soap->ref();
        drag.Styletool = bay.style->ref();
        drag.Hand = bay.hand->ref();
        drag.Hand2 = bay.hand2->ref();
        drag.Outerlayer = bay.outer->ref();
        drag.Tyrebtn = bay.tyreBtn->ref();
        drag.Showerbtn = bay.showerBtn->ref();
        drag.btnhand1 = bay.btnHand1->ref();
        drag.btnhand2 = bay.btnHand2->ref();
        drag.AllCars = bay.allCars;
        drag.bubbleparticles = bay.bubbles->ref();
        drag.paintparticles = bay.paintSpray->ref();
        drag.stars = engine::refOf(*bay.stars);
        auto& grip = t->addComponent<ToolGrip>();
        const Ref<ToolsDrag> handle = refOf(drag);
        const bool isBrush = t == bay.brush;
        grip.onMove = engine::callOn(handle, &ToolsDrag::DragHandler);
        if (isBrush) {
            grip.onPress = engine::callOn(handle, &ToolsDrag::MouseDown);
            grip.onPutAway = [] { ToolsDrag::BrushDrag = false; };
        }
        grip.onRelease = [handle, layers, isBrush] { releaseTool(handle, layers, isBrush); };
    }
}

// The stage buttons bring out their tools and panels; the wash buttons unlock one after the other.
void wireStages(const WashBay& bay) {
    auto& stages = bay.canvas->addComponent<PointerDownScript>();
    stages.PaintPanel = bay.paintPanel->ref();
    stages.StylePanel = bay.stylePanel->ref();
    stages.RimsPanel = bay.rimsPanel->ref();
    stages.Hand = bay.hand->ref();
    stages.Hand2 = bay.hand2->ref();
    stages.Tyrebtn = bay.tyreBtn->ref();
    stages.Showerbtn = bay.showerBtn->ref();
    stages.Soaptool = bay.soap->ref();
    stages.Showertool = bay.shower->ref();
    stages.Brushtool = bay.brush->ref();
    stages.Painttool = bay.paint->ref();
    stages.Styletool = bay.style->ref();
    stages.Outerlayer = bay.outer->ref();
    stages.btnhand1 = bay.btnHand1->ref();
    stages.btnhand2 = bay.btnHand2->ref();
    const Ref<PointerDownScript> handle = refOf(stages);
    onPointerDown(*bay.soapBtn, handle, &PointerDownScript::SoapAnimPlay);
    onPointerDown(*bay.showerBtn, handle, &PointerDownScript::ShowerAnimPlay);
    onPointerDown(*bay.tyreBtn, handle, &PointerDownScript::BrushAnimPlay);
    onPointerDown(*bay.paintBtn, handle, &PointerDownScript::PaintAnimPlay);
    onPointerDown(*bay.styleBtn, handle, &PointerDownScript::StyleAnimPlay);
    onPointerDown(*bay.rimsBtn, handle, &PointerDownScript::RimsAnimPlay);

    auto& wash = bay.canvas->addComponent<UIbuttonActive>();
    wash.UIbutton1 = bay.soapBtn->ref();
    wash.UIbutton2 = bay.showerBtn->ref();
    wash.UIbutton3 = bay.tyreBtn->ref();
}

// The rinse finale, started by the next button after the tyres.
void wireFinale(const WashBay& bay, SceneObject& carManager) {
    auto& finale = bay.rinseBtn->addComponent<NextBtnScript>();
    finale.ShowAdOnSceneChange = true;
    finale.EndShowerUP = engine::refOf(*bay.rinseAnim);
    finale.Endshower = bay.rinse->ref();
    finale.Allcarscheck = bay.allCars;
    finale.Paintbtn = bay.paintBtn->ref();
    finale.Stylebtn = bay.styleBtn->ref();
    finale.Rimsbtn = bay.rimsBtn->ref();
    finale.Soapbtn = bay.soapBtn->ref();
    finale.Showerbtn = bay.showerBtn->ref();
    finale.Brushbtn = bay.tyreBtn->ref();
    finale.Outerlayer = bay.outer->ref();
    finale.Soaptool = bay.soap->ref();
    finale.Showertool = bay.shower->ref();
    finale.Brushtool = bay.brush->ref();
    finale.Hand = bay.hand->ref();
    finale.Hand2 = bay.hand2->ref();
    finale.Carmanager = carManager.ref();
    onPointerDown(*bay.rinseBtn, refOf(finale), &NextBtnScript::PaintbtnActive);
    onPointerUp(*bay.rinseBtn, refOf(finale), &NextBtnScript::mouseUp);
}

// The paint and style panels' close buttons; the rims panel's shows the way on.
void wirePanelCloses(const WashBay& bay) {
    for (SceneObject* p : {bay.paintPanel, bay.stylePanel}) {
        SceneObject& close = p->child(0);
        auto& closing = close.addComponent<PanelCloseScript>();
        closing.Painttool = bay.paint->ref();
        closing.Stylebtn = bay.styleBtn->ref();
        closing.Styletool = bay.style->ref();
        closing.Rimsbtn = bay.rimsBtn->ref();
        closing.Outerlayer = bay.outer->ref();
        closing.hand1 = bay.hand2->ref();
        onClick(close, refOf(closing), &PanelCloseScript::PanelClose);
    }
    SceneObject& rimsClose = bay.rimsPanel->child(0);
    auto& rimsClosing = rimsClose.addComponent<RimsPanelClosing>();
    rimsClosing.tyresound = bay.tyreSound->ref();
    rimsClosing.Nxtbtn2 = bay.next->ref();
    onClick(rimsClose, refOf(rimsClosing), &RimsPanelClosing::RimsPanelClose);
}

// One row of picker buttons in a panel: how many choices, each one's name and picture, and what its
// button does.
struct PickerRow {
    SceneObject* panel;
    int count;
    std::function<std::string(int)> name;
    std::function<engine::SpritePtr(int)> picture;
    std::function<void(SceneObject& button, int choice, bool locked)> fit;
};

// The pickers: colours for the paint layer, the chosen car's stickers for the style layer, tyre pictures.
void wirePickers(const WashBay& bay, Assets& art) {
    const PickerRow rows[] = {
        {bay.paintPanel, int(kPaintColours.size()),
         [](int c) { return std::string("Colour_") + kPaintColours[size_t(c)].name; },
         [&art](int c) { return art.sprite(art::swatch(c)); },
         [&bay](SceneObject& b, int c, bool locked) {
             auto& colour = b.addComponent<PaintPanelColorScript>();
             colour.isReward = locked;
             colour.PaintTool = bay.paint->ref();
             colour.Outerlayer = bay.outer->ref();
             colour.hand2 = bay.hand2->ref();
             colour.Stylebtn = bay.styleBtn->ref();
             colour.color = art::paintColour(c);
             colour.paintparticles = engine::refOf(*bay.paintFx);
             onClick(b, refOf(colour), &PaintPanelColorScript::Painttool);
         }},
        {bay.stylePanel, int(kStickerDesigns.size()),
         [](int d) { return std::string("Sticker_") + kStickerDesigns[size_t(d)]; },
         [&art](int d) { return art.sprite(art::stickerButton(d)); },
         [&bay, &art](SceneObject& b, int d, bool locked) {
             auto& style = b.addComponent<AssigningStyle>();
             style.isReward = locked;
             style.Outerlayer = bay.outer->ref();
             style.hand2 = bay.hand2->ref();
             style.Rimsbtn = bay.rimsBtn->ref();
             style.textr1 = art.texture(art::carSticker(bay.chosen, d));
             onClick(b, refOf(style), &AssigningStyle::AssignStyle);
         }},
        {bay.rimsPanel, int(kTyreDesigns.size()),
         [](int t) { return std::string("Tyre_") + kTyreDesigns[size_t(t)]; },
         [&art](int t) { return art.sprite(art::tyre(t)); },
         [&bay](SceneObject& b, int, bool locked) {
             auto& tyres = b.addComponent<TyreColorChangeScript>();
             tyres.isReward = locked;
             tyres.hand2 = bay.hand2->ref();
             tyres.AllCars = bay.allCars;
             tyres.tyresound = bay.tyreSound->ref();
             tyres.Nxtbtn2 = bay.next->ref();
             onClick(b, refOf(tyres), &TyreColorChangeScript::colorchange);
         }},
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const PickerRow& row = rows[r];
        PanelFit::Panel& laid = bay.fit->panels[r];
        laid.panel = row.panel->ref();
        laid.close = row.panel->child(0).ref();
        for (int c = 0; c < row.count; ++c) {
            const bool locked = lockedChoice(c, row.count);
            SceneObject& choice = pickerButton(*row.panel, row.name(c), row.picture(c), locked, art);
            row.fit(choice, c, locked);
            laid.choices.push_back(choice.ref());
        }
        pageTurning(*bay.fit, r, art);
    }
    // While a panel is open the decoration buttons step aside.
    for (SceneObject* p : {bay.paintPanel, bay.stylePanel, bay.rimsPanel}) {
        auto& aside = p->addComponent<ButtonOffOnPanel>();
        aside.btn1 = bay.paintBtn->ref();
        aside.btn2 = bay.styleBtn->ref();
        aside.btn3 = bay.rimsBtn->ref();
    }
}

}  // namespace

void buildCarWashingscene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, engine::Color::rgba8(170, 225, 250));
    spriteChild(scene.createRoot("Background"), "Picture", {0, 0, 0}, art.sprite(art::kWashBay), -10);
    const engine::SpritePtr handPicture = art.sprite(art::kHintHand, {0.4f, 0.06f});

    WashBay bay;
    bay.chosen = AppController::CarsIndex;
    buildCars(scene, bay, art);
    buildTools(scene, bay, art);
    buildEffects(scene, bay, art, handPicture);
    buildButtons(scene, bay, art, handPicture);

    wireWayOut(scene, bay, art);
    if (!bay.car) {
        scene.engine().log().error("CarWashingscene: car index " + std::to_string(bay.chosen) + " has no car; the wash bay stays empty");
        return;
    }
    SceneObject& carManager = wireFaces(scene, bay);
    wireArrival(bay);
    wireTyres(bay, art);
    wireToolDrags(bay);
    wireStages(bay);
    wireFinale(bay, carManager);
    wirePanelCloses(bay);
    wirePickers(bay, art);
}

}  // namespace content
