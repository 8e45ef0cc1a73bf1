#pragma once
// Draws the engine's frames on the page's canvas with WebGL (the GLES2 subset): the shared draw list as
// textured, tinted triangles with the window's blending, each texture's changed rows uploaded once per
// frame. Pictures are uploaded at their own size, even where the canvas holds fewer pixels than the
// game's screen: making them smaller first (as the window does, for its memory) held up the first frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameBuilder.h"

namespace web {

class WebGlRenderer : private engine::render::TextureUploader {
public:
    // A renderer on the current WebGL context; nullptr with the reason when it cannot draw.
    static std::unique_ptr<WebGlRenderer> create(engine::Engine& engine, std::string& why);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Draws the frame the engine shows now into the canvas's drawing buffer of `width` x `height` (the
    // game's screen, or fewer pixels on a weak device); the browser puts it on screen when the frame's
    // script ends.
    void draw(int width, int height);
    // The context was lost and is back, with none of the old GL objects: makes them again, and every
    // texture goes up again as it is drawn next.
    bool restore(std::string& why);

private:
    explicit WebGlRenderer(engine::Engine& engine);
    bool init(std::string& why);
    // The vertex shader with `fragmentShader`, linked; 0 with the reason when it fails.
    unsigned link(const char* fragmentShader, std::string& why);

    void createTexture(int slot, const engine::Texture& texture) override;
    void updateTexture(int slot, const engine::Texture& texture, engine::IntRect rect) override;
    void releaseTexture(int slot) override;
    bool keepsCopies() const override { return true; }

    engine::Engine& engine_;
    engine::render::FrameBuilder frame_;
    std::vector<unsigned> textures_;  // GL names by slot, 0 for none
    std::vector<engine::Rgba8> staging_;  // a changed rectangle's pixels, packed for its upload
    unsigned program_ = 0, plainProgram_ = 0;  // textured, and plain colour
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    int screenSizeUniform_ = -1, plainScreenSizeUniform_ = -1;
    int maxTextureSize_ = 0;
};

}  // namespace web
