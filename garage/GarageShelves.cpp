/*
 * Keeps a list of garage records and fills the shelf slots from it, one page at a time. Starting
 * the scene, a finished save and a removal all go through reload, which fetches the list, brings
 * the page back into range and redraws. Choosing a slot turns page and slot into an index into
 * that list, dresses a reusable car object and swaps the shelf view for the close-up. That index
 * stays meaningful only while the list is unchanged, so the close-up and the list are handled
 * together. Removal goes through the gate, which calls back into RemoveAsked.
 */
#include "garage/GarageShelves.h"

#include <algorithm>

#include "drive/DriveParts.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Bind.h"
#include "garage/Garage.h"
#include "shell/GrownUpsGate.h"

namespace {

// Eyes of a final-drive car (child 1 of each is the open eye).
constexpr int kEyeA = 5, kEyeB = 6;

// The look picture covers the car's layer rectangle, like the car's own pictures at 100 pixels a unit.
constexpr float kPicturePixelsPerUnit = float(garage::Garage::kPictureWidth) / garage::Garage::kPortraitArea.w;

}  // namespace

void GarageShelves::start() {
    garage_ = garage::Garage::shared;
    // A garage that does not serve this engine is treated as no garage at all: the list stays
    // empty and the empty bay shows.
    if (garage_ && !garage_->servesEngineWith(log())) garage_ = nullptr;
    awaitingSave_ = garage_ && garage_->isSaving();
    reload();
    closeUp(false);
}

void GarageShelves::update() {
    // With no garage the flag is never set, so the null pointer is not reached here.
    if (!awaitingSave_ || garage_->isSaving()) return;
    awaitingSave_ = false;
    // shown_ is an index into cars_, so the list is not replaced underneath an open close-up.
    if (shown_ < 0) reload();
}

int GarageShelves::pageCount() const {
    // Rounds up: 9 cars on 4 slots give (9 + 3) / 4 = 3 pages. Both lower limits of 1 matter: no
    // slots would divide by zero, and no cars would leave reload an empty range to clamp to.
    const int per = std::max<int>(1, int(Slots.size()));
    return std::max(1, (int(cars_.size()) + per - 1) / per);
}

void GarageShelves::reload() {
    cars_ = garage_ ? garage_->cars() : std::vector<garage::GarageRecord>{};
    // Taking out the last car of the last page moves back a page: with 4 slots and 8 cars left,
    // page index 2 becomes 1.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    showPage();
}

void GarageShelves::showPage() {
    const size_t per = Slots.size();
    for (size_t k = 0; k < per; ++k) {
        const size_t i = size_t(page_) * per + k;
        engine::SceneObject& slot = *Slots[k];
        // A car whose picture cannot be had leaves its slot hidden but still occupied, so slot k
        // keeps matching the index ShowCar works out.
        engine::SpritePtr sprite = i < cars_.size() ? picture(cars_[i], true) : nullptr;
        slot.setActive(sprite != nullptr);
        if (sprite) slot.require<engine::Image>().sprite = std::move(sprite);
    }
    LeftArrow->setActive(page_ > 0);
    RightArrow->setActive(page_ + 1 < pageCount());
    EmptyBay->setActive(cars_.empty());
    RemoveAllButton->setActive(!cars_.empty());
    log().debug("Garage: page " + std::to_string(page_ + 1) + " of " + std::to_string(pageCount()) + ", " +
                std::to_string(cars_.size()) + " cars");
}

engine::SpritePtr GarageShelves::picture(const garage::GarageRecord& car, bool whole) {
    if (whole) {
        if (auto it = wholePictures_.find(car.number); it != wholePictures_.end()) return it->second;
    }
    engine::TexturePtr texture = garage_->picture(car, whole ? garage::Picture::Whole : garage::Picture::Look);
    engine::SpritePtr sprite = texture ? engine::Sprite::create(texture, kPicturePixelsPerUnit) : nullptr;
    // Failures are not remembered, so a missing picture is asked for again on the next redraw.
    // Look pictures are not kept here at all.
    if (whole && sprite) wholePictures_[car.number] = sprite;
    return sprite;
}

void GarageShelves::NextPage() {
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    showPage();
}

void GarageShelves::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    showPage();
}

// Dressed as the final drive dressed it: the look picture over the body, the chosen tyres on the near
// wheels.
engine::SceneObject& GarageShelves::dressedCar(const garage::GarageRecord& car) {
    // Records of the same car index share one built object, so tyres and look are put on afresh at
    // each showing.
    engine::Ref<engine::SceneObject>& built = builtCars_[car.car];
    if (!built) built = BuildCar(*Stage, car.car).ref();
    engine::SceneObject& holder = *built;
    engine::SceneObject& body = holder.child(0);
    if (car.tyres >= 0 && size_t(car.tyres) < Tyres.size())
        for (int w = 0; w < 2; ++w) body.child(w).child(0).require<engine::SpriteRenderer>().sprite = Tyres[size_t(car.tyres)];
    auto& look = holder.child(1).require<engine::SpriteRenderer>();
    look.sprite = picture(car, false);
    look.visible = look.sprite != nullptr;
    holder.child(2).setActive(false);   // the paint is in the look picture already
    return holder;
}

void GarageShelves::ShowCar(int slot) {
    // On page index 1 with 4 slots, slot 2 is car 6.
    const size_t i = size_t(page_) * Slots.size() + size_t(slot);
    if (slot < 0 || i >= cars_.size()) return;
    // Hidden before the new one is activated, because both may be the same object.
    if (shownCar_) shownCar_->setActive(false);
    shown_ = int(i);
    engine::SceneObject& car = dressedCar(cars_[i]);
    car.setActive(true);
    drive::setWheelsTurning(car.child(0), true);
    shownCar_ = car.ref();
    closeUp(true);
    // Drops the timers of the car shown before, so two blinking rhythms never overlap.
    cancelInvoke();
    invokeRepeating("Blink", kFirstBlink, kBlinkEvery);
    log().debug("Garage: showing car " + std::to_string(cars_[i].car) + " (number " + std::to_string(cars_[i].number) + ")");
}

void GarageShelves::closeUp(bool open) {
    if (!open) {
        if (shownCar_) shownCar_->setActive(false);
        shownCar_.reset();
        shown_ = -1;
        cancelInvoke();
    }
    ShelfView->setActive(!open);
    CloseUpView->setActive(open);
}

void GarageShelves::Back() {
    if (shown_ >= 0) closeUp(false);
    else scenes().loadScene("CarSelectionScene1");
}

void GarageShelves::Blink() {
    if (!shownCar_) return;
    engine::SceneObject& body = shownCar_->child(0);
    body.child(kEyeA).child(1).setActive(false);
    body.child(kEyeB).child(1).setActive(false);
    invoke("OpenEyes", kClosedFor);
}

void GarageShelves::OpenEyes() {
    if (!shownCar_) return;
    engine::SceneObject& body = shownCar_->child(0);
    body.child(kEyeA).child(1).setActive(true);
    body.child(kEyeB).child(1).setActive(true);
}

void GarageShelves::AskToRemoveShown() {
    if (shown_ < 0) return;
    // Both questions answer through the same callback without arguments, so this flag tells
    // RemoveAsked which one was put.
    removeAll_ = false;
    Gate->Open(engine().catalogue()("To take this car out of the garage, type the answer:"),
               engine::callOn(engine::refOf(*this), &GarageShelves::RemoveAsked));
}

void GarageShelves::AskToRemoveAll() {
    if (cars_.empty()) return;
    removeAll_ = true;
    Gate->Open(engine().catalogue()("To take every car out of the garage, type the answer:"),
               engine::callOn(engine::refOf(*this), &GarageShelves::RemoveAsked));
}

void GarageShelves::RemoveAsked() {
    if (!garage_) return;
    if (removeAll_) {
        garage_->removeAll();
        log().debug("Garage: every car was taken out");
    } else if (shown_ >= 0) {
        const int number = cars_[size_t(shown_)].number;
        garage_->remove(number);
        wholePictures_.erase(number);
        log().debug("Garage: car number " + std::to_string(number) + " was taken out");
    }
    // The close-up is ended first: reload replaces the list that shown_ points into.
    closeUp(false);
    reload();
}
