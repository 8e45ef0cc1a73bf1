// SDL's mouse, touch and key events as the engine sees them, on SDL's dummy video driver (no display):
// the first finger is the pointer, positions go bottom-up in drawable pixels, and a press that SDL reports
// twice (a touch and the mouse it makes up from it, or the other way round) counts once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include "engine/Input.h"
#include "platform/sdl/SdlInput.h"

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void send(const SDL_Event& e) { sdlInput.handle(e, window, kW, kH); }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        send(e);
    }

    static constexpr int kW = 800, kH = 600;
    SDL_Window* window = nullptr;
    engine::Input input;
    sdl::SdlInput sdlInput{input};
};

TEST_F(SdlInputTest, TheFirstFingerIsThePointerWithTheOriginBottomLeft) {
    finger(SDL_FINGERDOWN, 11, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    input.beginFrame();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), (engine::Vec2{200, 450}));
    EXPECT_EQ(input.touchCount(), 2);

    // The second finger moving does not move the pointer; the first one lifting releases it.
    finger(SDL_FINGERMOTION, 12, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 11, 0.25f, 0.25f);
    input.beginFrame();
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.releasePosition(), (engine::Vec2{200, 450}));
    EXPECT_EQ(input.touch(1).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).position, (engine::Vec2{400, 300}));
}

TEST_F(SdlInputTest, APressReportedAsTouchAndAsMouseCountsOnce) {
    // A touch screen: SDL adds a made-up mouse press for the finger.
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONUP, 400, 300, SDL_TOUCH_MOUSEID);
    input.beginFrame();
    EXPECT_TRUE(input.pointerReleased());
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);

    // A mouse: SDL may add a made-up touch for it.
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    finger(SDL_FINGERDOWN, 1, 0.125f, 1.0f / 6.0f, SDL_MOUSE_TOUCHID);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_NEAR(input.pointerPosition().y, 500, 0.01);
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key(sym);
        input.beginFrame();
        EXPECT_TRUE(input.backPressed()) << sym;
    }
    key(SDLK_SPACE);
    input.beginFrame();
    EXPECT_FALSE(input.backPressed());
}

TEST_F(SdlInputTest, LosingTheWindowCancelsEveryPress) {
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    input.beginFrame();
    sdlInput.cancelAll();
    input.beginFrame();
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
