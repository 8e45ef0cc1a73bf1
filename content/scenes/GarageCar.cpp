/*
 * Stacks a final-drive car and two blank look layers under one holder, and separately lists, by
 * index, the colours and textures a look can be made of.
 */
#include "content/scenes/GarageCar.h"

#include "content/ArtNames.h"
#include "content/cars/CarBuilder.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

namespace content {

engine::SceneObject& buildDressedCar(engine::SceneObject& parent, const char* name, int car, Assets& art, int base) {
    engine::SceneObject& holder = parent.createChild(name);
    // Built before the layers because children are found by index: the car must stay child 0.
    cars::buildFinalDriveCar(holder, car, art, base);
    auto layer = [&](const char* layerName, int order, engine::SpritePtr mask) {
        auto& sr = holder.createChild(layerName).addComponent<engine::SpriteRenderer>();
        sr.sprite = art.sprite(art::kBlankLayer);
        // Relative to base, so the layers keep their depth against the car whatever base the
        // caller picks.
        sr.sortingOrder = base + order;
        sr.mask = std::move(mask);
    };
    // Created before the paint to be child 1; drawing depth comes from the sorting order, not from
    // this sequence.
    layer("StyleLayer", cars::Order::kStyle, nullptr);
    layer("PaintLayer", cars::Order::kPaint, art.sprite(art::carLayer(car, art::CarLayer::Mask)));
    return holder;
}

LookTables lookTables(int car, Assets& art) {
    LookTables t;
    // Each entry's position is its colour or design number, so entry 2 is paintColour(2); skipping
    // one would shift the rest. Only the stickers depend on the car.
    for (size_t c = 0; c < kPaintColours.size(); ++c) t.paintColours.push_back(art::paintColour(int(c)));
    for (size_t d = 0; d < kStickerDesigns.size(); ++d) t.stickers.push_back(art.texture(art::carSticker(car, int(d))));
    for (size_t d = 0; d < kTyreDesigns.size(); ++d) t.tyres.push_back(art.texture(art::tyre(int(d))));
    return t;
}

}  // namespace content
