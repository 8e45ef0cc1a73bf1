#pragma once
// The next button after the tyres: the rinse finale. The wash tools go, an overhead shower rinses the
// foam away, the car cheers up, and the paint, style and rims buttons come out.
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

class NextBtnScript : public engine::Behaviour {
    ENGINE_BEHAVIOUR(NextBtnScript, HappyEyesDelay, SelfObject, Keys, WaterAnim, EndWaterAnim, Btns)
public:
    static constexpr float kHappyEyesDelay = 6, kSelfObjectDelay = 8, kKeysDelay = 3, kWaterAnimDelay = 3,
                           kEndWaterAnimDelay = 4, kBtnsDelay = 7;
    static constexpr double kFadedBelow = 0.3;

    bool ShowAdOnSceneChange = false;
    engine::Ref<engine::Animator> EndShowerUP;   // trigger "showerup"
    engine::Ref<engine::SceneObject> Endshower;  // children 0 and 1 each hold a water jet as child 0
    std::vector<engine::Ref<engine::SceneObject>> Allcarscheck;
    engine::Ref<engine::SceneObject> Paintbtn, Stylebtn, Rimsbtn;
    engine::Ref<engine::SceneObject> Soapbtn, Showerbtn, Brushbtn;
    engine::Ref<engine::SceneObject> Outerlayer;
    engine::Ref<engine::SceneObject> Soaptool, Showertool, Brushtool;
    engine::Ref<engine::SceneObject> Hand, Hand2;
    engine::Ref<engine::SceneObject> Carmanager;   // carries CarManager (sad eyes) and HappyEyesBlink
    float opacity = 0;
    bool key = false;
    float start_num = 1;
    bool key2 = false;

    void fixedUpdate() override;

    // Bound to the press and the release of the button.
    void PaintbtnActive();
    void mouseUp();

    void HappyEyesDelay();
    void SelfObject();
    void Keys();
    void WaterAnim();
    void EndWaterAnim();
    void Btns();

private:
    void setJets(bool on);
    engine::SceneObject& chosenCar() const;
    engine::SceneObject& soapLayer() const;
};
