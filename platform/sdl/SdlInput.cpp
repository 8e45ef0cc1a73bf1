#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace sdl {

int SdlInput::fingerFor(SDL_FingerID id, bool add) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == id) return int(i) + 1;
    if (!add) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = id;
            return int(i) + 1;
        }
    return -1;  // more fingers than the engine tracks
}

void SdlInput::releaseFinger(SDL_FingerID id) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == id) used_[i] = false;
}

void SdlInput::handle(const SDL_Event& e, SDL_Window* window, int drawableW, int drawableH) {
    using engine::PointerEventKind;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window, &winW, &winH);
    // Window points to drawable pixels (they differ on high-DPI screens), y flipped to go up.
    const auto mouseAt = [&](int x, int y) {
        return engine::Vec2{float(x) * float(drawableW) / float(std::max(winW, 1)),
                            float(drawableH) - float(y) * float(drawableH) / float(std::max(winH, 1))};
    };
    const auto touchAt = [&](float x, float y) {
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
            mousePos_ = mouseAt(e.motion.x, e.motion.y);
            input_.feed(PointerEventKind::Move, kMouse, mousePos_);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return;
            mouseHeld_ = false;
            mousePos_ = mouseAt(e.button.x, e.button.y);
            input_.feed(PointerEventKind::Up, kMouse, mousePos_);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = fingerFor(e.tfinger.fingerId, down);
            if (id < 0) return;
            const engine::Vec2 p = touchAt(e.tfinger.x, e.tfinger.y);
            lastPos_[size_t(id - 1)] = p;
            if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
            input_.feed(down                     ? PointerEventKind::Down
                        : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                 : PointerEventKind::Move,
                        id, p);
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
    mouseHeld_ = false;
    for (size_t i = 0; i < used_.size(); ++i)
        if (used_[i]) {
            input_.feed(engine::PointerEventKind::Cancel, int(i) + 1, lastPos_[i]);
            used_[i] = false;
        }
}

}  // namespace sdl
