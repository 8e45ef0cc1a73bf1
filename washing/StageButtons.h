#pragma once
// Locking and unlocking a stage button: a locked button forwards no pointer events and takes no clicks.
#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"

namespace washing {

inline void setInteractable(engine::SceneObject& button, bool on) { button.require<engine::Button>().interactable = on; }
inline void setRelayEnabled(engine::SceneObject& button, bool on) { button.require<engine::EventRelay>().enabled = on; }

}  // namespace washing
