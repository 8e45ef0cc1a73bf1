/*
 * The arrows and start all go through show, which wraps the index, keeps it in current and leaves
 * just that effect active.
 */
#include "demo/demo_scene_control.h"

#include "engine/Log.h"
#include "engine/SoundSource.h"
#include "shell/SoundEffects.h"

void demo_scene_control::start() {
    show(current);
}

void demo_scene_control::NextEffect() {
    chime();
    show(current + 1);
}

void demo_scene_control::PreviousEffect() {
    chime();
    show(current - 1);
}

void demo_scene_control::chime() {
    effects::play(object().getComponent<engine::SoundSource>());
}

void demo_scene_control::show(int index) {
    // An empty list would make the % below divide by zero.
    if (effects.empty()) return;
    const int count = int(effects.size());
    // Adding count brings a negative remainder back into range: with 5 effects, -1 becomes 4.
    current = (index % count + count) % count;
    for (int i = 0; i < count; ++i)
        if (auto* effect = effects[size_t(i)].getOrNull()) effect->setActive(i == current);
    if (auto* shown = effects[size_t(current)].getOrNull()) log().debug("effect : " + shown->name());
}
