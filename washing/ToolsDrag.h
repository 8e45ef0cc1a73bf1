#pragma once
// A wash or decoration tool that the player drags over the car. While dragged it puts the car's painter
// layers into the tool's mode and hands them the finger to stamp along, starts its effects and sound
// and, for the soap and the shower, counts down to the unlock of the next stage's button. Released, it
// glides back to its rest point in the tray.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"

class ToolsDrag : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ToolsDrag, Showerzoomanim, Tyrezoomanim, HandButton1, HandButton2, resetposoff,
                     BubbleParticlesOff)
public:
    static constexpr engine::Vec3 kRestPoint{7.8f, 1.2f, 0};
    static constexpr float kRestMargin = 0.15f;   // world units between a tool at rest and the screen's edge
    static constexpr float kGlideFactor = 0.5f;
    static constexpr float kResetPosOffDelay = 0.5f;
    static constexpr float kUnlockDelay = 10;
    static constexpr float kButtonHandDelay = 9.9f;
    static constexpr float kBubbleParticlesOffDelay = 3;

    // Where `tool` rests in the tray: kRestPoint, drawn in on screens too narrow to show the whole tool
    // there (a 4:3 screen ends at x 7.2), so a tool at rest is always wholly on the screen.
    static engine::Vec3 restPoint(const engine::SceneObject& tool);

    static bool BrushDrag;       // the tyre brush is pressed
    static bool brushhandanim;   // a tyre is still dirty: releasing the brush shows its hint hand again

    engine::Ref<engine::SceneObject> Brushtool, Painttool, Showertool, Soaptool, Styletool;
    engine::Ref<engine::SceneObject> Hand;    // the brush's hint hand
    engine::Ref<engine::SceneObject> Hand2;   // the soap's and the shower's hint hand
    engine::Ref<engine::SceneObject> Outerlayer;
    engine::Ref<engine::SceneObject> Tyrebtn, Showerbtn;
    engine::Ref<engine::SceneObject> btnhand1, btnhand2;   // hint hands on the shower and tyre buttons
    bool sound = false;
    std::vector<engine::Ref<engine::SceneObject>> AllCars;
    int soapanimval = 0;
    int showeranimval = 0;
    int particlestart = 0;
    int particlestart1 = 0;
    int showerbtnval = 0;
    engine::Ref<engine::SceneObject> bubbleparticles, paintparticles;
    engine::Ref<engine::ParticleEffect> stars;   // its object also carries the stars' sound
    bool resetpos = false;
    int hnd1 = 0;
    int hnd2 = 0;

    void onEnable() override;
    void update() override;

    // Bound to the tool's pointer events in the scene.
    void DragHandler(const engine::PointerEvent& data);
    void MouseDown();
    void ResetPos();
    void Resetpos1();
    void Animoff();

    void Showerzoomanim();
    void Tyrezoomanim();
    void HandButton1();
    void HandButton2();
    void resetposoff();
    void BubbleParticlesOff();
    // Entry points for the tools' own animations.
    void Particlestart();
    void Particlestart1();
    void Particlestop();

private:
    void handTouchToPainters(engine::Vec2 touch);
    void unlock(engine::SceneObject& button, int& counter);
    void playStars();
    void playToolSounds();
    engine::SceneObject& carLayer(int index) const;
};
