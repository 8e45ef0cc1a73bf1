/*
 * Pages through a copy of the garage's list and acts on the picked car. At the start, after a
 * pending save and after emptying, reload copies the list, pulls the selection and the page into
 * range and ends in showPage. The arrows and taps change page_ or picked_ and call showPage alone.
 * Sprites are made when their page is first shown and kept by car number, so turning back to a
 * page does not ask the garage for them again.
 */
#include "parents/GaragePictures.h"

#include <algorithm>

#include "engine/Engine.h"
#include "garage/Garage.h"

void GaragePictures::start() {
    garage_ = garage::Garage::shared;
    // A garage that cannot serve this engine is treated like none: the list stays empty, and
    // update never waits for a save, since awaitingSave_ is set only with a garage.
    if (garage_ && !garage_->servesEngineWith(log())) garage_ = nullptr;
    awaitingSave_ = garage_ && garage_->isSaving();
    Confirm->setActive(false);
    Result->text.clear();
    reload();
}

// A car handed over just before may still be saving: it joins the page once it is in.
void GaragePictures::update() {
    if (!awaitingSave_ || garage_->isSaving()) return;
    awaitingSave_ = false;
    reload();
}

void GaragePictures::reload() {
    cars_ = garage_ ? garage_->cars() : std::vector<garage::GarageRecord>{};
    // The starting -1 clamps to 0, so the first car is picked as soon as there is one; -1 remains
    // only while the list is empty.
    picked_ = cars_.empty() ? -1 : std::clamp(picked_, 0, int(cars_.size()) - 1);
    const int per = std::max(1, int(Slots.size()));
    // Dividing the last index by the slots gives the last page: 7 cars in 3 slots give (7 - 1) / 3
    // = 2. The outer max covers an empty list, where the index is -1.
    page_ = std::clamp(page_, 0, std::max(0, (int(cars_.size()) - 1) / per));
    showPage();
}

void GaragePictures::showPage() {
    const engine::Catalogue& tr = engine().catalogue();
    const size_t per = Slots.size();
    for (size_t k = 0; k < per; ++k) {
        const size_t i = size_t(page_) * per + k;
        engine::SceneObject& slot = *Slots[k];
        engine::SpritePtr sprite;
        if (i < cars_.size()) {
            // A null sprite is stored too, so a picture that could not be had is not asked for
            // again at every redraw. garage_ is not null here, as cars_ has entries only when
            // there is a garage.
            auto it = pictures_.find(cars_[i].number);
            if (it == pictures_.end()) {
                engine::TexturePtr texture = garage_->picture(cars_[i], garage::Picture::Whole);
                it = pictures_.emplace(cars_[i].number, texture ? engine::Sprite::create(texture) : nullptr).first;
            }
            sprite = it->second;
        }
        slot.setActive(i < cars_.size());
        if (i < cars_.size()) {
            // A damaged picture leaves its frame empty; the car can still be picked and taken out.
            auto& image = slot.findChild("Picture")->require<engine::Image>();
            image.sprite = sprite;
            image.visible = sprite != nullptr;
            if (ShowChosen) ShowChosen(slot, int(i) == picked_);
        }
    }
    LeftArrow->setActive(page_ > 0);
    RightArrow->setActive((size_t(page_) + 1) * per < cars_.size());
    SaveButton->setActive(picked_ >= 0);
    EmptyButton->setActive(!cars_.empty());
    Count->text = cars_.empty() ? tr("The garage is empty. Cars a child finishes are kept here.")
                                : tr.format("Cars in the garage: {count}. Tap one to pick it.",
                                            {{"count", std::to_string(cars_.size())}});
}

void GaragePictures::NextPage() {
    // The first index of the next page must exist: with 7 cars in 3 slots, page 2 stops here
    // because 3 * 3 = 9 is past the end.
    if ((size_t(page_) + 1) * Slots.size() >= cars_.size()) return;
    ++page_;
    showPage();
}

void GaragePictures::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    showPage();
}

void GaragePictures::Pick(int slot) {
    const size_t i = size_t(page_) * Slots.size() + size_t(slot);
    // A negative slot wraps when cast to size_t, so its sign is tested on the int itself; the
    // second test rejects the unfilled slots of the last page.
    if (slot < 0 || i >= cars_.size()) return;
    picked_ = int(i);
    Result->text.clear();
    showPage();
}

void GaragePictures::say(const std::string& text) { Result->text = text; }

void GaragePictures::SavePicture() {
    if (!garage_ || picked_ < 0) return;
    const engine::Catalogue& tr = engine().catalogue();
    const garage::GarageRecord& car = cars_[size_t(picked_)];
    const std::string png = garage_->pictureToKeep(car);
    if (png.empty()) {
        say(tr("This car's picture is damaged; it cannot be saved."));
        return;
    }
    const std::string name = "Bubble Car Wash - car " + std::to_string(car.number) + ".png";
    const engine::SavedPicture saved = device().savePicture(name, png);
    if (!saved.saved) {
        log().warning("Parents' corner: the picture of car number " + std::to_string(car.number) +
                      " could not be saved: " + saved.where);
        say(tr("The picture could not be saved."));
        return;
    }
    log().debug("Parents' corner: the picture of car number " + std::to_string(car.number) + " saved: " + saved.where);
    say(tr.format(saved.downloaded ? "Downloaded as {where}" : "Saved to {where}", {{"where", saved.where}}));
}

void GaragePictures::AskToEmpty() {
    if (cars_.empty()) return;
    const engine::Catalogue& tr = engine().catalogue();
    ConfirmText->text = cars_.size() == 1 ? tr("Take the one car out of the garage? This cannot be undone.")
                                          : tr.format("Take all {count} cars out of the garage? This cannot be undone.",
                                                      {{"count", std::to_string(cars_.size())}});
    Confirm->setActive(true);
}

void GaragePictures::KeepCars() { Confirm->setActive(false); }

void GaragePictures::EmptyGarage() {
    Confirm->setActive(false);
    if (!garage_) return;
    garage_->removeAll();
    // reload replaces only cars_, so the sprites of the removed cars would otherwise stay in
    // memory.
    pictures_.clear();
    picked_ = -1;
    page_ = 0;
    log().debug("Parents' corner: the garage was emptied");
    reload();
    say(engine().catalogue()("The garage is empty now."));
}
