#pragma once
// Mouse, touch and keys from SDL events onto the engine's input, in screen pixels with the origin at
// the bottom-left. The mouse is finger 0; touch fingers get ids 1 and up. Mouse events that SDL makes
// up from touches, and touches it makes up from the mouse, are dropped, so each press counts once.
// Escape and the Android Back key are the Back key.
#include <SDL.h>


#include "engine/Input.h"
#include "engine/TouchSlots.h"

namespace sdl {

class SdlInput {
public:
    explicit SdlInput(engine::Input& input) : input_(input) {}

    // Feeds the event to the engine when it is input.
    void handle(const SDL_Event& event, SDL_Window* window, int drawableW, int drawableH);
    // Lets go of every press (the window lost the pointer: focus gone, minimised).
    void cancelAll();

private:
    static constexpr int kMouse = 0;

    engine::Input& input_;
    engine::TouchSlots<SDL_FingerID> touches_;
    bool mouseHeld_ = false;
    engine::Vec2 mousePos_;
};

}  // namespace sdl
