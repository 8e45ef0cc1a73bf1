/*
 * Turns the handed-over look into a garage entry in one pass. It dresses the portrait, reads the
 * whole car and the bare look from it as layer lists, swaps the painted textures for copies, then
 * works out the record's indices from the painters and picker lists. The portrait must be dressed
 * before its layers are gathered, since the lists are taken from what it wears.
 */
#include "garage/KeepInGarage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "garage/Garage.h"
#include "painting/newColoring1.h"
#include "shell/Nxtscene.h"

namespace {

using engine::TexturePtr;

// The painters' textures stay theirs: the save works on copies.
TexturePtr copyOf(const engine::Texture& t) {
    auto copy = std::make_shared<engine::Texture>(t.width(), t.height(), t.name());
    std::memcpy(copy->data(), t.data(), t.byteSize());
    return copy;
}

// Matches by texture identity, not by content, so layers using other textures are left alone.
void useCopies(std::vector<garage::PortraitLayer>& layers, const TexturePtr& from, const TexturePtr& to) {
    for (auto& l : layers)
        if (l.texture == from) l.texture = to;
}

int indexOf(const std::vector<TexturePtr>& list, const TexturePtr& t) {
    auto it = std::find(list.begin(), list.end(), t);
    // A null texture gives -1 even if the list holds a null entry.
    return t && it != list.end() ? int(it - list.begin()) : -1;
}

int colourIndex(const std::vector<engine::Color>& list, engine::Color c) {
    // The red, green and blue differences are summed, so 0.004 on each channel (0.012) is already
    // no match. Alpha is ignored and the first match wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (std::abs(list[i].r - c.r) + std::abs(list[i].g - c.g) + std::abs(list[i].b - c.b) < 0.01f) return int(i);
    return -1;
}

}  // namespace

void KeepInGarage::KeepTheCar() {
    garage::Garage* kept = garage::Garage::shared;
    if (!kept || !kept->servesEngineWith(log())) {
        log().debug("Garage: no garage is open, the car is not kept");
        return;
    }
    if (!Nxtscene::paint || !Nxtscene::style || !Nxtscene::tyre1 || !Nxtscene::tyre2) {
        log().warning("Garage: no look was handed over, the car is not kept");
        return;
    }
    // Dressed as the final drive dresses its car: the tyres on the first two wheels, the look layers over the body.
    engine::SceneObject& car = Portrait->child(0);
    car.child(0).child(0).require<engine::SpriteRenderer>().sprite = Nxtscene::tyre1;
    car.child(1).child(0).require<engine::SpriteRenderer>().sprite = Nxtscene::tyre2;
    engine::SceneObject& style = Portrait->child(1);
    engine::SceneObject& paint = Portrait->child(2);
    style.require<engine::SpriteRenderer>().sprite = Nxtscene::style;
    paint.require<engine::SpriteRenderer>().sprite = Nxtscene::paint;

    garage::CarToKeep keep;
    keep.whole = garage::portraitLayers(*Portrait);
    keep.look = garage::portraitLayers(paint);
    garage::mergeLayers(keep.look, garage::portraitLayers(style));
    for (const TexturePtr& painted : {Nxtscene::paint->texture, Nxtscene::style->texture}) {
        if (!painted) continue;
        const TexturePtr copy = copyOf(*painted);
        // Both lists get the same copy, so the whole car and the look share one texture for each
        // painted layer.
        useCopies(keep.whole, painted, copy);
        useCopies(keep.look, painted, copy);
    }

    keep.record.car = chosen;
    engine::SceneObject& layers = Outerlayer->child(chosen);
    // An inactive layer counts as not painted: the colour stays at the record's -1, and the
    // sticker below follows the same rule.
    if (auto* painter = layers.child(2).getComponent<newColoring1>(); painter && layers.child(2).activeSelf())
        keep.record.colour = colourIndex(paintColours, painter->color);
    if (auto* painter = layers.child(1).getComponent<newColoring1>(); painter && layers.child(1).activeSelf())
        keep.record.sticker = indexOf(stickers, painter->originalSpriteTexture);
    // A tyre picture that is not in the list gives -1, which is raised to 0, the car's own tyres.
    keep.record.tyres = std::max(0, indexOf(tyres, Nxtscene::tyre1->texture));
    kept->keep(std::move(keep));
}
