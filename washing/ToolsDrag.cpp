/*
 * Keeps a dragged tool under the finger and, depending on which tool is active, raises shared
 * AppController flags and passes the touch to the chosen car's painter layers. Soap and shower
 * strokes also schedule the hint hand and the unlock of the next button through invoke().
 * ResetPos() and Resetpos1() end a drag by setting resetpos and clearing sound; update() then
 * glides the tool home until resetposoff() ends the glide.
 */
#include "washing/ToolsDrag.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/SoundSource.h"
#include "painting/newColoring1.h"
#include "shell/AppController.h"

// Both are static, so TyreCleanScript can read BrushDrag and clear brushhandanim without holding a
// particular tool.
bool ToolsDrag::BrushDrag = false;
bool ToolsDrag::brushhandanim = true;

namespace {

// An empty reference counts as inactive, and so does a tool whose parent is hidden, since the
// whole hierarchy is asked.
bool activeInScene(const engine::Ref<engine::SceneObject>& o) {
    auto* p = o.getOrNull();
    return p && p->activeInHierarchy();
}

void setActive(const engine::Ref<engine::SceneObject>& o, bool on) { o->setActive(on); }

void stopSound(const engine::Ref<engine::SceneObject>& tool) {
    if (auto* s = tool->getComponent<engine::SoundSource>()) s->stop();
}

}  // namespace

// The car is looked up by CarsIndex on each call, so a change of car takes effect at once. Layer 0
// takes the soap and shower, 1 the style, 2 the paint.
engine::SceneObject& ToolsDrag::carLayer(int index) const {
    return Outerlayer->child(AppController::CarsIndex).child(index);
}

void ToolsDrag::DragHandler(const engine::PointerEvent& data) {
    // The tool's pivot follows the finger, without an offset from the first touch.
    if (engine::Camera* cam = mainCamera()) {
        engine::Vec3 world = cam->screenToWorld({data.position.x, data.position.y, 0});
        world.z = 0;
        object().setPosition(world);
    }
    if (activeInScene(Brushtool)) setActive(Hand, false);

    // At most one branch runs per event: the shower comes first, then soap, style and paint. The
    // brush has no branch, as tyres are cleaned by trigger contacts in TyreCleanScript.
    if (activeInScene(Showertool)) {
        setActive(Hand2, false);
        setActive(Hand, false);
        Showertool->child(0).setActive(true);   // the water spray
        // The flag goes up before the hand-over below, because the painters stamp only while it is
        // raised.
        AppController::isReadyToRemoveDirt = true;
        handTouchToPainters(data.position);
        if (showerbtnval == 0) {
            // the tyre button unlocks once, 10 s after the first shower stroke
            invoke("Tyrezoomanim", kUnlockDelay);
            invoke("HandButton2", kButtonHandDelay);
            ++showerbtnval;
        }
        sound = true;
        carLayer(0).require<newColoring1>().action = newColoring1::DISAPPEAR;
    } else if (activeInScene(Soaptool)) {
        setActive(Hand2, false);
        setActive(Hand, false);
        setActive(bubbleparticles, true);
        AppController::isReadyToPaint = true;
        handTouchToPainters(data.position);
        // every stroke schedules again; the first unlock cancels the rest
        invoke("Showerzoomanim", kUnlockDelay);
        // At 9.9 s the hand appears just ahead of the unlock at 10 s, whose cancelInvoke() would
        // otherwise drop it.
        invoke("HandButton1", kButtonHandDelay);
        carLayer(0).require<newColoring1>().action = newColoring1::APPEAR;
        sound = true;
    } else if (activeInScene(Styletool)) {
        AppController::isReadyToPaint = true;
        handTouchToPainters(data.position);
        setActive(Hand2, false);
        setActive(Hand, false);
        sound = true;
        carLayer(1).require<newColoring1>().setEnabled(true);
    } else if (activeInScene(Painttool)) {
        setActive(Hand2, false);
        setActive(Hand, false);
        sound = true;
        setActive(paintparticles, true);
        AppController::isReadyToPaint = true;
        handTouchToPainters(data.position);
        carLayer(2).require<newColoring1>().setEnabled(true);
    }
}

// The chosen car's painters stamp along this finger while the flag just raised is up: the soap layer's
// always, the style and paint layers' while their tool has them enabled.
void ToolsDrag::handTouchToPainters(engine::Vec2 touch) {
    for (int layer = 0; layer < 3; ++layer)
        if (auto* painter = carLayer(layer).getComponent<newColoring1>()) painter->followTouch(touch);
}

void ToolsDrag::MouseDown() { BrushDrag = true; }

// With sound cleared, playToolSounds() does not restart the sources stopped here. Layers 1 and 2
// are disabled, while layer 0 stays enabled and stops because both flags go down.
void ToolsDrag::ResetPos() {
    resetpos = true;
    sound = false;
    invoke("BubbleParticlesOff", kBubbleParticlesOffDelay);
    for (auto* tool : {&Soaptool, &Showertool, &Styletool, &Painttool}) stopSound(*tool);
    AppController::isReadyToPaint = false;
    AppController::isReadyToRemoveDirt = false;
    carLayer(2).require<newColoring1>().setEnabled(false);
    carLayer(1).require<newColoring1>().setEnabled(false);
}

// BrushDrag has to be cleared along with the cues, or TyreCleanScript::update() would show them
// again on tyres that are still dirty. Children 0 and 1 of the car are its wheels, and at() throws
// if CarsIndex lies outside AllCars.
void ToolsDrag::Resetpos1() {
    BrushDrag = false;
    engine::SceneObject& car = *AllCars.at(size_t(AppController::CarsIndex));
    for (int w = 0; w < 2; ++w) car.child(w).child(1).setActive(false);   // the wheel cues
    if (brushhandanim) setActive(Hand, true);
    resetpos = true;
    sound = false;
    invoke("BubbleParticlesOff", kBubbleParticlesOffDelay);
}

void ToolsDrag::Animoff() {
    if (auto* anim = object().getComponent<engine::Animator>()) anim->setEnabled(false);
}

engine::Vec3 ToolsDrag::restPoint(const engine::SceneObject& tool) {
    const engine::Camera* camera = tool.scene() ? engine::Camera::main(tool.scene()->engine()) : nullptr;
    const auto* sr = tool.getComponent<engine::SpriteRenderer>();
    if (!camera || !sr || !sr->sprite) return kRestPoint;
    // The tool's own picture at its resting size, right of its grip.
    const engine::Sprite& picture = *sr->sprite;
    // The pivot is a fraction of the width: a picture 2 units wide with pivot 0.5 reaches 1 unit
    // to the right. If the view ends at x 7.2, the tool rests at 7.2 - 1 - 0.15 = 6.05; if it ends
    // at 9.6, the limit is 8.45 and kRestPoint's 7.8 stands.
    const float right = picture.worldSize().x * (1 - picture.pivot.x);
    const engine::Rect view = camera->viewRect();
    return {std::min(kRestPoint.x, view.x + view.w - right - kRestMargin), kRestPoint.y, kRestPoint.z};
}

// A tool comes out at its rest point on this screen.
void ToolsDrag::onEnable() {
    // With resetpos still set, the jump is left out and update() glides the tool home instead.
    if (!resetpos && !sound) object().setPosition(restPoint(object()));
}

void ToolsDrag::update() {
    if (resetpos) {
        const engine::Vec3 p = object().position();
        // Each frame halves the distance left, so 4 units become 2, then 1. The glide never quite
        // lands, which is why resetposoff() sets the exact point.
        object().setPosition(p + (restPoint(object()) - p) * kGlideFactor);
        invoke("resetposoff", kResetPosOffDelay);
    }
    playToolSounds();
}

void ToolsDrag::playToolSounds() {
    if (!AppController::isSound || !sound) return;
    for (auto* tool : {&Soaptool, &Showertool, &Styletool, &Painttool}) {
        if (!activeInScene(*tool)) continue;
        auto* s = (*tool)->getComponent<engine::SoundSource>();
        // A source is started only when it has fallen silent, so a short clip repeats for as long
        // as sound is set.
        if (s && !s->isPlaying()) s->play();
    }
}

// Unlocking may run again after later strokes and just enables the button once more; the counter
// limits the stars and the zoom to the first time. Both the relay and the button must be enabled,
// as a locked button has both off.
void ToolsDrag::unlock(engine::SceneObject& button, int& counter) {
    cancelInvoke();
    button.require<engine::EventRelay>().enabled = true;
    button.require<engine::Button>().interactable = true;
    if (counter == 0) {
        playStars();
        button.require<engine::Animator>().setTrigger("zoomout");
    }
    ++counter;
}

void ToolsDrag::Showerzoomanim() { unlock(*Showerbtn, soapanimval); }
void ToolsDrag::Tyrezoomanim() { unlock(*Tyrebtn, showeranimval); }

void ToolsDrag::playStars() {
    stars->play();
    if (AppController::isSound) {
        if (auto* s = stars->object().getComponent<engine::SoundSource>()) s->play();
    }
}

// hnd1 lets the hand appear once only, though each soap stroke schedules this call.
void ToolsDrag::HandButton1() {
    if (hnd1 == 0) setActive(btnhand1, true);
    ++hnd1;
}

void ToolsDrag::HandButton2() {
    if (hnd2 == 0) setActive(btnhand2, true);
    ++hnd2;
}

void ToolsDrag::resetposoff() {
    object().setPosition(restPoint(object()));
    resetpos = false;
}

void ToolsDrag::BubbleParticlesOff() {
    setActive(bubbleparticles, false);
    setActive(paintparticles, false);
}

// Pending delayed calls are dropped each time, but the stars play on the first call only.
// Particlestart1() keeps its own counter, so each entry point gets one burst.
void ToolsDrag::Particlestart() {
    cancelInvoke();
    if (particlestart == 0) playStars();
    ++particlestart;
}

void ToolsDrag::Particlestart1() {
    cancelInvoke();
    if (particlestart1 == 0) playStars();
    ++particlestart1;
}

void ToolsDrag::Particlestop() { stars->stop(); }
