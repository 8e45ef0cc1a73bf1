#pragma once
// A row of option buttons of which one is the current choice (ads answer, volumes, play time, language):
// the buttons and the value each stands for, shown through the scene's look.
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"

struct OptionRow {
    std::vector<engine::Ref<engine::SceneObject>> Buttons;
    std::vector<int> Values;   // the value of each button, in the same order
    std::function<void(engine::SceneObject&, bool)> ShowChosen;

    // Marks the button whose value is `value` (none when no button has it).
    void show(int value) const {
        if (!ShowChosen) return;
        for (size_t k = 0; k < Buttons.size() && k < Values.size(); ++k) ShowChosen(*Buttons[k], Values[k] == value);
    }
};
