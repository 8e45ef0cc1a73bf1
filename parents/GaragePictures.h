#pragma once
// The parents' corner's garage page: the kept cars a page at a time, newest first. A tap picks one;
// "save a picture" keeps its picture outside the game (the pictures folder on a desktop, a download in
// the browser) and says where. Emptying the garage asks once more before it takes every car out.
#include <functional>
#include <map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/Ui.h"
#include "garage/GarageRecord.h"

namespace garage {
class Garage;
}

class GaragePictures : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GaragePictures)
public:
    std::vector<engine::Ref<engine::SceneObject>> Slots;   // framed buttons with a child "Picture", in reading order
    engine::Ref<engine::SceneObject> LeftArrow, RightArrow;
    engine::Ref<engine::SceneObject> SaveButton, EmptyButton;
    engine::Ref<engine::SceneObject> Confirm;         // "take every car out?" with its two buttons
    engine::Ref<engine::TextLabel> Count, Result, ConfirmText;
    std::function<void(engine::SceneObject&, bool)> ShowChosen;

    void start() override;
    void update() override;

    void NextPage();
    void PreviousPage();
    void Pick(int slot);
    void SavePicture();
    void AskToEmpty();
    void KeepCars();
    void EmptyGarage();

    const std::vector<garage::GarageRecord>& cars() const { return cars_; }
    int picked() const { return picked_; }
    int page() const { return page_; }

private:
    void reload();
    void showPage();
    void say(const std::string& text);

    garage::Garage* garage_ = nullptr;
    std::vector<garage::GarageRecord> cars_;
    std::map<int, engine::SpritePtr> pictures_;   // by car number
    int page_ = 0;
    int picked_ = -1;   // index into cars_
    bool awaitingSave_ = false;
};
