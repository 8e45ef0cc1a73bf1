#pragma once
// Draws the engine's frames in the window with SDL's renderer: the shared draw list as textured
// geometry, textures kept in the renderer in the byte order of our pixels (no conversion), each
// updated once per frame with the union of its changed rectangles. On a weak device the frame is drawn
// into a smaller target and scaled up to the window (see DrawingSizeCap); the pictures' copies are then
// made at that target's scale, as they are only ever drawn into it. With a software GL driver on X11
// the scaling up is done on the CPU and the frame shown through shared memory (see X11Presenter).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawingSizeCap.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ScaleUp.h"
#include "platform/sdl/HelperThread.h"
#include "platform/sdl/X11Presenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SdlRenderer : private engine::render::TextureUploader {
public:
    // A renderer for `window` (vsync where the driver offers it); nullptr with the reason otherwise.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, engine::Engine& engine, std::string& why);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool vsync() const { return vsync_; }
    // The driver's name, and the GL device's where there is one (e.g. "opengl, llvmpipe ...").
    const std::string& description() const { return description_; }
    // The frame just drawn (its draw list, its textures).
    const engine::render::FrameBuilder& frame() const { return frame_; }
    // The drawable size in pixels: the screen size the game sees.
    void outputSize(int& width, int& height) const;
    // Off: always draws at the window's full size.
    void setSizeCap(bool enabled) { cap_.setEnabled(enabled); }
    bool sizeCapped() const { return cap_.capped(); }
    // The size the last frame was drawn at.
    engine::render::DrawingSizeCap::Size drawnAt() const { return drawnAt_; }

    // A frame begins (before the game's step): its cost, as the size cap weighs it, runs from here to
    // the end of present().
    void beginFrame();
    // Draws the frame the engine shows now and puts it on screen.
    void present();
    // Draws the frame, writes exactly those pixels as a PNG, then puts it on screen.
    bool screenshot(const std::string& path, std::string& error);

private:
    SdlRenderer(SDL_Renderer* renderer, engine::Engine& engine, bool vsync);
    void draw();
    // Makes the smaller target of `size` ready; false (full size then) when the driver cannot.
    bool useTarget(engine::render::DrawingSizeCap::Size size);
    // The target just drawn, read back, scaled up into the presenter's image; false when it cannot be.
    bool scaleUpOnCpu(int windowWidth, int windowHeight);

    void createTexture(int slot, const engine::Texture& texture) override;
    void updateTexture(int slot, const engine::Texture& texture, engine::IntRect rect) override;
    void releaseTexture(int slot) override;
    // The scale a picture's copy is made at: the smaller target's, while the frame is drawn into one.
    float pictureScale() const;
    bool keepsCopies() const override { return true; }

    SDL_Renderer* renderer_;
    engine::Engine& engine_;
    engine::render::FrameBuilder frame_;
    std::vector<SDL_Texture*> textures_;  // by slot
    std::vector<bool> shrunk_;            // by slot: a picture's copy made smaller
    engine::render::DrawingSizeCap cap_;
    SDL_Texture* target_ = nullptr;  // the smaller frame while capped
    int targetWidth_ = 0, targetHeight_ = 0;
    bool targetFailed_ = false;
    engine::render::DrawingSizeCap::Size drawnAt_{0, 0};
    // Software GL on X11: the target read back and scaled up on the CPU, shown by the presenter.
    std::unique_ptr<X11Presenter> presenter_;
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using PixelStore = void (*)(unsigned, int);
    ReadPixels glReadPixels_ = nullptr;
    PixelStore glPixelStorei_ = nullptr;
    engine::render::ScaleUp scaleUp_;
    engine::render::DrawingSizeCap::Size scaledFrom_{0, 0};
    // The lower half of the window is scaled up there, the upper half here.
    std::unique_ptr<HelperThread> helper_;
    std::function<void()> scaleLowerHalf_;
    uint32_t* image_ = nullptr;
    std::vector<uint32_t> small_;
    double frameStart_ = -1;  // seconds, from beginFrame()
    bool shownByPresenter_ = false;  // the frame just drawn waits in the presenter's image
    std::vector<engine::Rgba8> readback_;
    bool vsync_;
    std::string description_;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
};

}  // namespace sdl
