#pragma once
// A car to keep in the garage without playing a wash: one layer of one colour over the middle of the
// portrait, see-through round it, as its whole picture and its look.
#include <memory>

#include "engine/Texture.h"
#include "garage/Garage.h"

namespace testsupport {

inline garage::CarToKeep oneColourCar(int car, engine::Rgba8 colour) {
    auto t = std::make_shared<engine::Texture>(960, 540);
    for (int y = 100; y < 440; ++y)
        for (int x = 100; x < 860; ++x) t->row(y)[x] = colour;
    garage::PortraitLayer l;
    l.texture = t;
    l.rect = {0, 0, 960, 540};
    garage::CarToKeep c;
    c.record.car = car;
    c.whole.push_back(l);
    c.look.push_back(l);
    return c;
}

}  // namespace testsupport
