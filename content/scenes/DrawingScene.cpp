// "DrawingScene": a drawing board with three ways to draw, one live at a time, picked by the picture
// buttons along the bottom: finger paint (a hand dragged over the board leaves a thick line behind its
// fingertip: DragDrop2D), the crayon (a thin line under the finger: DrawLine) and the glitter car (the
// finger reveals glitter on a car: MaskAndColor). The sponge clears the board; the back button leads
// to the playroom.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Bind.h"
#include "engine/ui/Ui.h"
#include "painting/DragDrop2D.h"
#include "painting/DrawLine.h"
#include "painting/MaskAndColor.h"
#include "shell/AppController.h"
#include "shell/SoundEffects.h"

namespace content {

namespace {

using namespace engine;

constexpr float kBoardY = 0.55f;
constexpr float kBoardScale = 0.92f;   // the whole board fits a 4:3 screen (14.4 units wide) too
constexpr Vec2 kBoardHalf{7.5f, 3.8f};   // the board's picture, half its size in world units
// The paper of the board, in world units around its middle at full size.
constexpr Vec2 kPaperMin{-6.9f, -3.2f}, kPaperMax{6.9f, 3.25f};
// The buttons the board keeps clear of, in canvas units: the back button's right and bottom edges from
// the top-left corner, the top of the (grown) mode buttons from the bottom.
constexpr float kBackRight = 215, kBackBottom = 205, kModesTop = 225, kClearance = 0.12f;
constexpr int kBoardOrder = -50, kLineOrder = 10, kToolOrder = 40;

enum class Mode { FingerPaint, Crayon, Glitter };

// Keeps one way of drawing live, raises the painting flag for the glitter car while the finger is down
// (as dragging a tool does in the wash bay), keeps the wand over the glitter brush, and clears the board.
class DrawingModes : public Behaviour {
    ENGINE_BEHAVIOUR(DrawingModes)
public:
    Ref<SceneObject> fingerTool;        // carries DragDrop2D
    Ref<DrawLine> crayon;
    Ref<SceneObject> glitterCar;        // carries MaskAndColor
    Ref<SceneObject> wand;              // shows where the glitter lands
    std::vector<Ref<SceneObject>> lineHolders;
    std::array<Ref<SceneObject>, 3> buttons;   // in Mode order

    void start() override { pick(Mode::FingerPaint); }

    void pick(Mode m) {
        mode_ = m;
        if (auto* tool = fingerTool.getOrNull()) tool->setActive(m == Mode::FingerPaint);
        if (auto* c = crayon.getOrNull()) c->setEnabled(m == Mode::Crayon);
        if (auto* car = glitterCar.getOrNull()) car->setActive(m == Mode::Glitter);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (auto* b = buttons[i].getOrNull()) {
                const float s = i == size_t(m) ? 1.18f : 1.0f;
                b->setLocalScale({s, s, 1});
            }
        AppController::isReadyToPaint = false;
    }

    void clear() {
        for (auto& holder : lineHolders)
            if (auto* h = holder.getOrNull())
                for (int i = 0; i < h->childCount(); ++i) engine().destroy(h->child(i));
        if (auto* car = glitterCar.getOrNull())
            if (auto* painter = car->getComponent<MaskAndColor>(); painter && painter->workingTexture())
                painter->CreateDummySprite();
    }

    void update() override {
        const bool glitter = mode_ == Mode::Glitter;
        AppController::isReadyToPaint = glitter && input().pointerHeld();
        SceneObject* w = wand.getOrNull();
        Camera* camera = mainCamera();
        if (!w || !camera) return;
        w->setActive(glitter && input().pointerHeld() && !input().isPointerOverUI());
        if (!w->activeSelf()) return;
        // The glitter lands a fixed distance down-left of the finger; the wand's tip marks the spot.
        const auto* car = glitterCar.getOrNull();
        const auto* painter = car ? car->getComponent<MaskAndColor>() : nullptr;
        if (!painter) return;
        const Vec2 p = input().pointerPosition() + painter->pointerOffsetOnScreen();
        const Vec3 at = camera->screenToWorld({p.x, p.y, 0});
        w->setPosition({at.x, at.y, 0});
    }

    void onDisable() override { AppController::isReadyToPaint = false; }

private:
    Mode mode_ = Mode::FingerPaint;
};

// One of the buttons along the bottom: a way of drawing, or (without a mode) the sponge that clears the
// board; either way its click sound.
class DrawingButton : public Behaviour {
    ENGINE_BEHAVIOUR(DrawingButton)
public:
    Ref<DrawingModes> modes;
    std::optional<Mode> mode;

    void Press() {
        if (auto* d = modes.getOrNull()) mode ? d->pick(*mode) : d->clear();
        effects::play(&object().require<SoundSource>());
    }
};

// Where the board goes: a little above the middle, clear of the mode buttons (which stand above the
// banner when one shows); on screens narrower than about 16:9 its top-left corner would meet the back
// button, so there it also keeps below that, smaller if need be.
struct BoardPlace {
    float y, scale;
};
BoardPlace boardPlace(const Context& e, float canvasScale) {
    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    const float unitsPerPixel = 10.8f / h;   // the camera shows 10.8 world units of height
    const Insets safe = safeArea(e);
    const float halfW = 5.4f * w / h;
    const float backRight = -halfW + (kBackRight * canvasScale + safe.left) * unitsPerPixel;
    const bool besideBack = -kBoardHalf.x * kBoardScale >= backRight + kClearance;
    const float top = besideBack ? 5.4f - kClearance
                                 : 5.4f - (kBackBottom * canvasScale + safe.top) * unitsPerPixel - kClearance;
    const float bottom = -5.4f + (kModesTop * canvasScale + safe.bottom) * unitsPerPixel + kClearance;
    const float scale = std::min({kBoardScale, (top - bottom) / (2 * kBoardHalf.y), (halfW - kClearance) / kBoardHalf.x});
    const float half = kBoardHalf.y * scale;
    return {std::clamp(kBoardY, bottom + half, std::max(bottom + half, top - half)), scale};
}

SpriteRenderer& drawn(SceneObject& o, SpritePtr s, int order) {
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.sortingOrder = order;
    return sr;
}

SceneObject& lineTemplate(Scene& scene, const std::string& name, float width, Color a, Color b) {
    SceneObject& t = scene.createRoot(name);
    auto& line = t.addComponent<LineRenderer>();
    line.startWidth = line.endWidth = width;
    line.startColor = a;
    line.endColor = b;
    line.sortingOrder = kLineOrder;
    t.setActive(false);
    return t;
}

}  // namespace

void buildDrawingScene(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);
    look::panorama(scene, "Backdrop", art.sprite(art::kTitleBackground), {0, 0, 0},
                   look::beyondSixteenByNine(scene.engine()), kBoardOrder - 10);
    SceneObject& canvas = look::canvas(scene);
    const BoardPlace place = boardPlace(scene.engine(), canvas.require<Canvas>().scaleFactor());
    SceneObject& board = scene.createRoot("Board");
    board.setPosition({0, place.y, 0});
    board.setLocalScale({place.scale, place.scale, 1});
    drawn(board, art.sprite("playroom/board"), kBoardOrder);

    // Finger paint: the hand is dragged around; inside the paper its fingertip leaves a fat line.
    // Its corners are world positions, the frame the hand (a root object) moves in.
    SceneObject& area = scene.createRoot("DrawArea");
    area.createChild("BL").setLocalPosition({kPaperMin.x * place.scale, kPaperMin.y * place.scale + place.y, 0});
    area.createChild("TR").setLocalPosition({kPaperMax.x * place.scale, kPaperMax.y * place.scale + place.y, 0});
    SceneObject& fingerLines = scene.createRoot("FingerLines");
    SceneObject& fat = lineTemplate(scene, "FingerLine", 0.42f, Color::rgba8(47, 178, 92), Color::rgba8(53, 105, 230));
    SceneObject& hand = scene.createRoot("Hand");
    hand.setPosition({3.5f, -0.5f, 0});
    // the fingertip is the picture's pivot, so the line starts right under it
    drawn(hand, art.sprite(art::kHintHand, {80.0f / 200, 1 - 14.0f / 240}), kToolOrder);
    SceneObject& tip = hand.createChild("Tip");
    SceneObject& sparkles = hand.createChild("Sparkles");
    auto& fx = sparkles.addComponent<ParticleEffect>();
    fx.sprite = art.sprite("particles/star");
    fx.playOnAwake = false;
    fx.emissionRate = 18;
    fx.startSpeed = 1.2f;
    fx.spread = 180;
    fx.startSize = 0.35f;
    fx.endSize = 0.1f;
    fx.sortingOrder = kToolOrder + 1;
    auto& finger = hand.addComponent<DragDrop2D>();
    finger.pa = refOf(fx);
    finger.line = fat.ref();
    finger.lineParent = fingerLines.ref();
    finger.startingPoint = tip.ref();
    finger.lineDrawArea = area.ref();
    finger.startWidth = 0.42f;
    finger.endWidth = 0.42f;
    finger.threshold = 0.04f;

    // The crayon draws wherever the finger goes.
    SceneObject& crayonLines = scene.createRoot("CrayonLines");
    SceneObject& thin = lineTemplate(scene, "CrayonLine", 0.16f, Color::rgba8(240, 65, 58), Color::rgba8(145, 87, 232));
    auto& crayon = scene.createRoot("Crayon").addComponent<DrawLine>();
    crayon.ClearImage = thin.ref();
    crayon.dustImage = crayonLines.ref();
    crayon.startWidth = crayon.endWidth = 0.16f;
    crayon.threshold = 0.03f;

    // The glitter car: the finger's drag on the car reveals the glitter picture.
    SceneObject& car = scene.createRoot("GlitterCar");
    car.setPosition({0, place.y - 0.1f, 0});
    drawn(car, art.sprite(art::carLayer(0, art::CarLayer::Body)), kLineOrder + 5);
    // The glitter lands down-left of the finger, so the press area reaches that far up-right of the
    // car: wherever the wand's tip is on the car, the drag counts.
    auto& pressArea = car.addComponent<BoxCollider>();
    pressArea.size = {9.6f + 4.8f, 5.4f + 2.2f};
    pressArea.offset = {2.4f, 1.1f};
    auto& glitter = car.addComponent<MaskAndColor>();
    glitter.action = MaskAndColor::APPEAR;
    glitter.dummyTexture = art.texture(art::kRoundBrush);
    glitter.glitter = art.texture("playroom/glitter_car");
    for (int w = 0; w < 2; ++w) {   // its own wheels, turned to the board
        SceneObject& wheel = car.createChild(w == 0 ? "RearWheel" : "FrontWheel");
        const auto& place = kCarLayouts[0].wheels[size_t(w)];
        wheel.setLocalPosition({place.centre.x, place.centre.y, 0});
        wheel.setLocalScale({place.scale, place.scale, 1});
        drawn(wheel, art.sprite(art::tyre(0)), kLineOrder + 6);
    }
    SceneObject& wand = scene.createRoot("Wand");
    drawn(wand, art.sprite(art::kStyleTool, {0.55f, 0.65f}), kToolOrder);   // pivot on the star
    wand.setActive(false);

    auto& modes = scene.createRoot("DrawingModes").addComponent<DrawingModes>();
    modes.fingerTool = hand.ref();
    modes.crayon = refOf(crayon);
    modes.glitterCar = car.ref();
    modes.wand = wand.ref();
    modes.lineHolders = {fingerLines.ref(), crayonLines.ref()};

    look::backDoor(canvas, art, "Playroom");

    struct ModeButton {
        const char* name;
        const char* picture;
        Mode mode;
    };
    constexpr ModeButton kButtons[] = {{"FingerPaint", "ui/btn_fingerpaint", Mode::FingerPaint},
                                       {"Crayon", "ui/btn_crayon", Mode::Crayon},
                                       {"Glitter", "ui/btn_glitter", Mode::Glitter}};
    const auto drawingButton = [&](const char* name, const char* picture, float x, std::optional<Mode> mode) -> SceneObject& {
        SceneObject& button =
            look::pictureButton(canvas, name, art.sprite(picture), {0.5f, 0}, {x, 125}, {170, 170}, nullptr);
        look::clickSound(button);
        auto& press = button.addComponent<DrawingButton>();
        press.modes = refOf(modes);
        press.mode = mode;
        onClick(button, refOf(press), &DrawingButton::Press);
        return button;
    };
    float x = -330;
    for (const ModeButton& b : kButtons) {
        modes.buttons[size_t(b.mode)] = drawingButton(b.name, b.picture, x, b.mode).ref();
        x += 220;
    }
    drawingButton("Clear", "ui/btn_clear", x + 60, std::nullopt);
}

}  // namespace content
