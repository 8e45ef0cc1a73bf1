#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/render/PictureShrink.h"
#include "engine/render/PngFile.h"

namespace sdl {

// The draw list's vertices go to SDL as they are.
static_assert(sizeof(engine::render::DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(engine::render::DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(engine::render::DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(engine::render::DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Our pixels are bytes r, g, b, a in memory: SDL's RGBA32 on every byte order.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, engine::Engine& engine, std::string& why) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, engine, vsync));
    out->maxTextureWidth_ = info.max_texture_width;
    out->maxTextureHeight_ = info.max_texture_height;
    bool native = false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) native = native || info.texture_formats[i] == kPixelFormat;
    out->description_ = info.name;
    // GL drivers name their device; a software one draws every pixel on the CPU.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (std::string(info.name).rfind("opengl", 0) == 0)
        if (auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* device = glGetString(kGlRenderer))
                out->description_ += std::string(", ") + reinterpret_cast<const char*>(device);
    engine.log().debug("renderer: " + out->description_ + (vsync ? ", vsync" : ", no vsync") +
                       (native ? "" : ", textures converted by the driver"));
    // A renderer that fills every pixel on the CPU is fill-rate bound from the first frame.
    const std::string& d = out->description_;
    const bool software = engine::render::DrawingSizeCap::softwareDevice(d);
    const bool softwareGl = software && d != "software";  // SDL's own software renderer has no GL
    if (software) out->cap_.engage();
    // There the pass that scales the frame up over the window costs as much as the scene: the CPU does
    // it for less, straight into the image the X server shows.
    if (softwareGl) {
        out->glReadPixels_ = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
        out->glPixelStorei_ = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
        std::string whyNot = "no glReadPixels";
        if (out->glReadPixels_ && out->glPixelStorei_) out->presenter_ = X11Presenter::open(window, whyNot);
        engine.log().debug(out->presenter_ ? "renderer: frames scaled up on the CPU, shown through X shared memory"
                                           : "renderer: frames scaled up by GL (" + whyNot + ")");
    }
    // A present that waits for the display times whole display frames (the presenter's never waits).
    out->cap_.setPacedByDisplay(vsync && !out->presenter_);
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::Engine& engine, bool vsync)
    : renderer_(renderer), engine_(engine), frame_(engine), vsync_(vsync) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_.reserve(64);
}

SdlRenderer::~SdlRenderer() {
    if (target_) SDL_DestroyTexture(target_);
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

float SdlRenderer::pictureScale() const {
    if (!cap_.capped()) return 1;
    const engine::render::DrawList& list = frame_.drawList();
    if (list.width() <= 0 || list.height() <= 0) return 1;
    const auto size = cap_.drawingSize(list.width(), list.height());
    return engine::render::copyScale(list.width(), list.height(), size.width, size.height);
}

void SdlRenderer::createTexture(int slot, const engine::Texture& texture) {
    if (slot >= int(textures_.size())) {
        textures_.resize(size_t(slot) + 1, nullptr);
        shrunk_.resize(size_t(slot) + 1, false);
    }
    SDL_Texture*& t = textures_[size_t(slot)];
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
    // A picture drawn only into the smaller target needs no more texels than it: a copy at its scale
    // holds less than half the memory and looks the same there (software GL keeps textures in RAM).
    const float scale = texture.picture() ? pictureScale() : 1.0f;
    const engine::IntRect size = scale < 1 ? engine::render::shrunkSize(texture, scale)
                                           : engine::IntRect{0, 0, texture.width(), texture.height()};
    shrunk_[size_t(slot)] = scale < 1;
    if ((maxTextureWidth_ > 0 && texture.width() > maxTextureWidth_) ||
        (maxTextureHeight_ > 0 && texture.height() > maxTextureHeight_)) {
        engine_.log().warning("texture '" + texture.name() + "' is larger than the renderer takes; it is not drawn");
        return;
    }
    t = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, size.w, size.h);
    if (!t) {
        engine_.log().warning("texture '" + texture.name() + "' cannot be made: " + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

void SdlRenderer::updateTexture(int slot, const engine::Texture& texture, engine::IntRect rect) {
    if (slot >= int(textures_.size()) || !textures_[size_t(slot)]) return;
    if (shrunk_[size_t(slot)]) {
        // Pictures are uploaded once, whole.
        int w = 0, h = 0;
        SDL_QueryTexture(textures_[size_t(slot)], nullptr, nullptr, &w, &h);
        std::vector<engine::Rgba8> shrunk;
        engine::render::shrinkPicture(texture, w, h, shrunk);
        SDL_UpdateTexture(textures_[size_t(slot)], nullptr, shrunk.data(), w * 4);
        return;
    }
    // Rows go up as they are stored (bottom row first); texture coordinates count from that row too.
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_UpdateTexture(textures_[size_t(slot)], &r, texture.uploadRow(rect.y) + rect.x, texture.width() * 4);
}

void SdlRenderer::releaseTexture(int slot) {
    if (slot >= int(textures_.size()) || !textures_[size_t(slot)]) return;
    SDL_DestroyTexture(textures_[size_t(slot)]);
    textures_[size_t(slot)] = nullptr;
}

bool SdlRenderer::useTarget(engine::render::DrawingSizeCap::Size size) {
    if (target_ && targetWidth_ == size.width && targetHeight_ == size.height) return true;
    if (targetFailed_) return false;
    if (target_) SDL_DestroyTexture(target_);
    // Read back for the presenter, the target holds the X server's byte order (b, g, r, a).
    target_ = SDL_CreateTexture(renderer_, presenter_ ? Uint32(SDL_PIXELFORMAT_ARGB8888) : kPixelFormat,
                                SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!target_) {
        targetFailed_ = true;
        engine_.log().warning(std::string("renderer: no smaller drawing target, drawing at full size: ") +
                              SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    targetWidth_ = size.width;
    targetHeight_ = size.height;
    engine_.log().debug("renderer: drawing at " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                        ", scaled up to the window");
    return true;
}

void SdlRenderer::draw() {
    const engine::render::DrawList& list = frame_.build();
    frame_.syncTextures(*this);
    // The list is in the window's pixels; a capped frame draws it scaled down into the target, then the
    // target scaled up over the whole window (one opaque copy).
    const auto size = cap_.drawingSize(list.width(), list.height());
    const bool scaled = (size.width != list.width() || size.height != list.height()) && useTarget(size);
    if (scaled) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetScale(renderer_, float(size.width) / float(list.width()), float(size.height) / float(list.height()));
    }
    const engine::Rgba8 c = list.clearColor();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int vertexCount = int(list.vertices().size());
    for (const auto& batch : list.batches()) {
        SDL_Texture* tex = nullptr;
        const SDL_BlendMode blend = batch.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (batch.texture != engine::render::kNoTexture) {
            if (batch.texture >= int(textures_.size()) || !textures_[size_t(batch.texture)]) continue;
            tex = textures_[size_t(batch.texture)];
            SDL_SetTextureBlendMode(tex, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, list.indices().data() + batch.firstIndex,
                           int(batch.indexCount));
    }
    drawnAt_ = scaled ? size : engine::render::DrawingSizeCap::Size{list.width(), list.height()};
    shownByPresenter_ = false;
    if (scaled) {
        if (presenter_ && scaleUpOnCpu(list.width(), list.height())) {
            shownByPresenter_ = true;
            return;
        }
        SDL_SetRenderTarget(renderer_, nullptr);  // back to the window, at scale 1
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
}

bool SdlRenderer::scaleUpOnCpu(int windowWidth, int windowHeight) {
    constexpr unsigned kBgra = 0x80E1, kBytesLittleEndian = 0x8367;  // GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV
    constexpr unsigned kPackRowLength = 0x0D02, kPackAlignment = 0x0D05;
    const int w = targetWidth_, h = targetHeight_;
    if (w < 2 || h < 2) return false;
    SDL_RenderFlush(renderer_);  // the target drawn, and still the framebuffer GL reads from
    small_.resize(size_t(w) * size_t(h));
    glPixelStorei_(kPackRowLength, 0);  // SDL's own read-back leaves its row length behind
    glPixelStorei_(kPackAlignment, 4);
    // The target's first row is the top of the frame.
    glReadPixels_(0, 0, w, h, kBgra, kBytesLittleEndian, small_.data());
    SDL_SetRenderTarget(renderer_, nullptr);
    uint32_t* image = presenter_->image(windowWidth, windowHeight);
    if (!image) {
        engine_.log().warning("renderer: no shared image for the window; GL scales the frames up");
        presenter_.reset();
        return false;
    }
    if (scaleUp_.dstWidth() != windowWidth || scaleUp_.dstHeight() != windowHeight || scaledFrom_.width != w ||
        scaledFrom_.height != h) {
        scaleUp_.prepare(w, h, windowWidth, windowHeight);
        scaledFrom_ = {w, h};
    }
    if (!helper_) {
        helper_ = std::make_unique<HelperThread>();
        scaleLowerHalf_ = [this] {
            const int h = scaleUp_.dstHeight();
            scaleUp_.run(small_.data(), scaledFrom_.width, image_, presenter_->pitch(), h / 2, h, 1);
        };
    }
    image_ = image;
    helper_->start(scaleLowerHalf_);
    scaleUp_.run(small_.data(), w, image, presenter_->pitch(), 0, windowHeight / 2, 0);
    helper_->wait();
    return true;
}

namespace {

double nowSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

void SdlRenderer::beginFrame() { frameStart_ = nowSeconds(); }

void SdlRenderer::present() {
    const double start = frameStart_ >= 0 ? frameStart_ : nowSeconds();
    frameStart_ = -1;
    draw();
    if (shownByPresenter_)
        presenter_->show();
    else
        SDL_RenderPresent(renderer_);
    // The whole frame's work: a frame of 15 ms drawing after a 2 ms step misses 60 a second.
    cap_.frameTook(nowSeconds() - start);
}

bool SdlRenderer::screenshot(const std::string& path, std::string& error) {
    draw();
    int w = 0, h = 0;
    outputSize(w, h);
    readback_.resize(size_t(w) * size_t(h));
    if (shownByPresenter_) {
        // The presenter's image is the frame: b, g, r, x to our r, g, b, a.
        const uint32_t* image = presenter_->image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = image[size_t(y) * size_t(presenter_->pitch()) + size_t(x)];
                readback_[size_t(y) * size_t(w) + size_t(x)] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
            }
        presenter_->show();
        return engine::render::writePng(path, w, h, readback_.data(), error);
    }
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, readback_.data(), w * 4) == 0;
    SDL_RenderPresent(renderer_);
    if (!read || w <= 0 || h <= 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    return engine::render::writePng(path, w, h, readback_.data(), error);
}

}  // namespace sdl
