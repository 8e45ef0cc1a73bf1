#pragma once
// The garage scene: the kept cars stand on the shelves, newest first, a page at a time, paged with the
// carousel's arrows. A tap on a car shows it big on the floor, dressed in its look, its face blinking and
// its wheels turning; the back button puts it back. With no cars the shelves give way to an empty bay.
// A car handed over just before (the wash's end) may still be saving: the shelves are read again once it
// is done, so opening the garage never waits on it.
// Taking cars out (the one shown, or all) is for grown-ups: the bin buttons open the grown-ups' gate,
// and only a right answer removes anything.
#include <functional>
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/Ui.h"
#include "garage/GarageRecord.h"

class GrownUpsGate;

namespace garage {
class Garage;
}

class GarageShelves : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GarageShelves, Blink, OpenEyes)
public:
    static constexpr float kFirstBlink = 1.5f, kBlinkEvery = 3.0f, kClosedFor = 0.25f;

    std::vector<engine::Ref<engine::SceneObject>> Slots;   // UI pictures on the shelves, in reading order
    engine::Ref<engine::SceneObject> LeftArrow, RightArrow;
    engine::Ref<engine::SceneObject> ShelfView;   // what shows with the shelves (slots, arrows, bin for all)
    engine::Ref<engine::SceneObject> CloseUpView; // what shows with a car shown big (its bin)
    engine::Ref<engine::SceneObject> BackButton;  // back to the shelves from a close-up, else to the title
    engine::Ref<engine::SceneObject> EmptyBay;
    engine::Ref<engine::SceneObject> RemoveAllButton;   // only while there is a car to take out
    engine::Ref<engine::SceneObject> Stage;       // world object the shown car stands under
    engine::Ref<GrownUpsGate> Gate;
    std::vector<engine::SpritePtr> Tyres;         // the tyre pictures, by design
    // Builds car `car` as the final drive shows it, look layers over the body (scene content).
    std::function<engine::SceneObject&(engine::SceneObject& stage, int car)> BuildCar;

    void start() override;
    // A car still being kept when the scene opened joins the shelves once its save is done.
    void update() override;

    void NextPage();
    void PreviousPage();
    void ShowCar(int slot);
    // From a close-up back to the shelves; from the shelves home to the title screen.
    void Back();
    // The bin buttons: open the gate for the shown car, or for every car.
    void AskToRemoveShown();
    void AskToRemoveAll();
    // The gate's right answer.
    void RemoveAsked();
    void Blink();
    void OpenEyes();

    int page() const { return page_; }
    int pageCount() const;
    const std::vector<garage::GarageRecord>& cars() const { return cars_; }
    // The car shown big, or -1.
    int shownNumber() const { return shown_ < 0 ? -1 : cars_[size_t(shown_)].number; }

private:
    void reload();
    void showPage();
    void closeUp(bool open);
    engine::SpritePtr picture(const garage::GarageRecord& car, bool whole);
    engine::SceneObject& dressedCar(const garage::GarageRecord& car);

    garage::Garage* garage_ = nullptr;
    std::vector<garage::GarageRecord> cars_;
    std::map<int, engine::SpritePtr> wholePictures_;   // by car number, kept while the scene lives
    std::map<int, engine::Ref<engine::SceneObject>> builtCars_;   // by car index, built on the first close-up
    engine::Ref<engine::SceneObject> shownCar_;
    int page_ = 0;
    int shown_ = -1;
    bool removeAll_ = false;
    bool awaitingSave_ = false;
};
