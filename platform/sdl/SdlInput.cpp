/*
 * Translates SDL mouse, finger and key events into the engine's pointer and Back events. handle()
 * converts each position to drawable pixels with y going up, then feeds it on. mouseHeld_ and
 * mousePos_ remember the mouse press, so cancelAll() can end it where it was last seen.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace sdl {

void SdlInput::handle(const SDL_Event& e, SDL_Window* window, int drawableW, int drawableH) {
    using engine::PointerEventKind;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    // Window points to drawable pixels (they differ on high-DPI screens), y flipped to go up.
    const auto mouseAt = [&](int x, int y) {
        // With a 1280 x 720 window and a 2560 x 1440 drawable, a mouse at (100, 100) becomes (200,
        // 1240).
        return engine::Vec2{float(x) * float(drawableW) / float(std::max(winW, 1)),
                            float(drawableH) - float(y) * float(drawableH) / float(std::max(winH, 1))};
    };
    const auto touchAt = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window, so its size is not needed.
        return engine::Vec2{x * float(drawableW), (1.0f - y) * float(drawableH)};
    };

    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseHeld_ = true;
            mousePos_ = mouseAt(e.button.x, e.button.y);
            input_.feed(PointerEventKind::Down, kMouse, mousePos_);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Moves are fed without a button held as well.
            mousePos_ = mouseAt(e.motion.x, e.motion.y);
            input_.feed(PointerEventKind::Move, kMouse, mousePos_);
            return;
        case SDL_MOUSEBUTTONUP:
            // A release is passed on only for a press still held, so one that arrives after
            // cancelAll() is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return;
            mouseHeld_ = false;
            mousePos_ = mouseAt(e.button.x, e.button.y);
            input_.feed(PointerEventKind::Up, kMouse, mousePos_);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            touches_.feed(input_,
                          e.type == SDL_FINGERDOWN ? PointerEventKind::Down
                          : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                   : PointerEventKind::Move,
                          e.tfinger.fingerId, touchAt(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input_.feedBack();
            return;
        default:
            return;
    }
}

void SdlInput::cancelAll() {
    if (mouseHeld_) input_.feed(engine::PointerEventKind::Cancel, kMouse, mousePos_);
    // Cleared even when nothing was held, so that calling this twice sends one Cancel for the
    // mouse.
    mouseHeld_ = false;
    touches_.cancelAll(input_);
}

}  // namespace sdl
