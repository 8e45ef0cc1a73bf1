#include "painting/newColoring1.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "shell/AppController.h"

engine::Ref<newColoring1> newColoring1::Instance;

namespace {

// Texture pixels are bytes: a channel of exactly 1.0 is the byte 255, and a colour read from a texture
// and written back is the same byte. So stamps test and move packed pixels and get the very result of
// reading and writing colour blocks.
constexpr uint8_t kOpaque = 255;

// Nearest integer, halves to the even neighbour (the default rounding mode).
int32_t roundHalfEven(float v) {
    return int32_t(std::lrint(v));
}

// The texture's own rule for block access: a block that does not lie inside cannot be read.
bool blockInside(const engine::Texture& t, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= t.width() && y + h <= t.height();
}

// The layer's sprite has 100 texture pixels per world unit.
constexpr float kSpritePixelsPerUnit = 100;
// The shower's water lands below and left of the finger, at the tip of its spray: 400 x 320 screen
// pixels on the 1920 x 1080 reference, so the same distance in world units on every screen.
constexpr engine::Vec2 kShowerReach{-4.0f, -3.2f};

}  // namespace

void newColoring1::start() {
    CreateDummySprite();
}

void newColoring1::CreateDummySprite() {
    auto& renderer = object().require<engine::SpriteRenderer>();
    if (!renderer.sprite || !renderer.sprite->texture)
        throw engine::MissingObjectError("no sprite to paint on '" + object().name() + "'");
    const engine::SpritePtr shown = renderer.sprite;
    originalSpriteTexture1 = shown->texture;
    const int w = originalSpriteTexture1->width(), h = originalSpriteTexture1->height();

    maskedSpriteTexture = std::make_shared<engine::Texture>(w, h, object().name() + " painted");
    pix = originalSpriteTexture1->getPixels(0, 0, w, h);
    if (action == STYLE)
        for (auto& c : pix) c.a = 0;  // a style shows only what has been stamped
    maskedSpriteTexture->setPixels(0, 0, w, h, pix);
    maskedSpriteTexture->apply();
    renderer.sprite =
        engine::Sprite::create(maskedSpriteTexture, shown->rect, {0.5f, 0.5f}, kSpritePixelsPerUnit, shown->name);
    placeOnScreen();
}

// Where the unscaled layer lies on the screen, through the camera: it keeps the reference height and
// shows more or less width, so a texture pixel covers the same screen pixels across and up, whatever
// the screen's shape. Done again on every painting frame, so a resized window keeps the brush under
// the finger.
void newColoring1::placeOnScreen() {
    engine::Camera* camera = mainCamera();
    if (!camera) throw engine::MissingObjectError("no main camera for the painter on '" + object().name() + "'");
    if (!maskedSpriteTexture) throw engine::MissingObjectError("newColoring1 on '" + object().name() + "' has no texture yet");
    const engine::Vec3 screen = camera->worldToScreen(object().localPosition());
    transformPixelPosition = {screen.x, screen.y};
    screenPixelsPerUnit_ = camera->pixelsPerUnit();
    screenPixelsPerTexel_ = screenPixelsPerUnit_ / kSpritePixelsPerUnit;
    const float halfW = float(maskedSpriteTexture->width()) * screenPixelsPerTexel_ * 0.5f;
    const float halfH = float(maskedSpriteTexture->height()) * screenPixelsPerTexel_ * 0.5f;
    targetRectPosition_BottomLeft = transformPixelPosition - engine::Vec2(halfW, halfH);
}

void newColoring1::update() {
    // Painting first, then dirt removal. Each block is guarded on its own: a failure drops the rest of
    // that block's stamps this frame and keeps the previous sample.
    strokeBlock("painting", [&] {
        if (AppController::isReadyToPaint) {
            AppController::isReadyToRemoveDirt = false;
            sampleStroke();
        }
    });
    strokeBlock("dirt removal", [&] {
        if (AppController::isReadyToRemoveDirt) {
            AppController::isReadyToPaint = false;
            sampleStroke();
        }
    });
}

// Each kind of failure is logged once per painter: a stroke along an edge fails at many stamps. A stamp
// that does not fit its block (near the texture's edges, or a brush whose size is no multiple of 8) is the
// painter's known limit: it is skipped, with a debug line for developers; anything else is an error.
template <class Fn>
void newColoring1::strokeBlock(const char* block, Fn&& fn) {
    std::string what;
    engine::LogLevel level = engine::LogLevel::Error;
    try {
        fn();
        return;
    } catch (const engine::TextureError& e) {
        what = e.what();
        level = engine::LogLevel::Debug;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown failure";
    }
    what = std::string(block) + " stroke failed: " + what;
    if (std::find(failuresLogged_.begin(), failuresLogged_.end(), what) != failuresLogged_.end()) return;
    failuresLogged_.push_back(what);
    log().write(level, "newColoring1 on '" + object().name() + "': " + what);
}

void newColoring1::onPointerUp() {
    started = false;
}

void newColoring1::sampleStroke() {
    placeOnScreen();
    const engine::Vec3 P{touch_.x, touch_.y, 0};
    const engine::Vec3 L = lastTouchMovePosition;
    if (!started) {
        started = true;
        lastTouchMovePosition = P;
        return;
    }
    if (stepSize < 1 && !warnedStepSize_) {
        warnedStepSize_ = true;
        log().warning("newColoring1 on '" + object().name() + "': stepSize " + std::to_string(stepSize) +
                      " is below 1, stamping every pixel");
    }
    const int step = std::max<int32_t>(stepSize, 1);
    // A stamp that does not fit its block (where the brush is clipped at the texture's edge) is skipped and
    // the segment goes on: a stroke that starts over an edge would otherwise stay stuck there, failing at
    // the same first stamp every frame, and paint nothing until the finger lifts. The skip is reported
    // once the segment is done.
    std::exception_ptr skipped;
    auto stamp = [&](engine::Vec2 at) {
        try {
            PaintIt(at);
        } catch (const engine::TextureError&) {
            if (!skipped) skipped = std::current_exception();
        }
    };

    // One stamp per step along the major axis, from the end with the smaller coordinate.
    const float dx = P.x - L.x;
    if (dx == 0) {
        const engine::Vec3 S = L.y <= P.y ? L : P, E = L.y <= P.y ? P : L;
        stamp(S.xy());
        for (int k = int(S.y) + step; k <= int(E.y); k += step)
            stamp({S.x, float(k)});
    } else {
        const float m = (P.y - L.y) / dx;
        if (-1 < m && m < 1) {
            const engine::Vec3 S = L.x <= P.x ? L : P, E = L.x <= P.x ? P : L;
            stamp(S.xy());
            for (int k = int(S.x) + step; k <= int(E.x); k += step)
                stamp({float(k), (P.y - m * P.x) + m * float(k)});
        } else {
            const engine::Vec3 S = L.y <= P.y ? L : P, E = L.y <= P.y ? P : L;
            stamp(S.xy());
            float x = S.x;
            for (int k = int(S.y) + step; k <= int(E.y); k += step) {
                x = x + (1 / m) * float(step);
                stamp({x, float(k)});
            }
        }
    }
    lastTouchMovePosition = P;
    if (skipped) std::rethrow_exception(skipped);
}

void newColoring1::PaintIt(engine::Vec2 touchPos) {
    mapToBlock(touchPos);
    stampBlock();
}

void newColoring1::mapToBlock(engine::Vec2 touchPos) {
    // Undo the layer's scale about its centre (both axes by the vertical scale).
    const float sy = object().localScale().y;
    if (AppController::isReadyToPaint) newVec = transformPixelPosition + (touchPos - transformPixelPosition) / sy;
    if (AppController::isReadyToRemoveDirt) {
        const engine::Vec2 shifted = touchPos + kShowerReach * screenPixelsPerUnit_;
        newVec = transformPixelPosition + (shifted - transformPixelPosition) / sy;
    }
    touchPositionInTargetRectPosition = newVec - targetRectPosition_BottomLeft;
    if (!brushTexture || !originalSpriteTexture)
        throw engine::MissingObjectError(std::string("no ") + (brushTexture ? "reveal" : "brush") + " texture");

    // Screen pixels back to texture pixels; clip to the reveal texture.
    const float cx = touchPositionInTargetRectPosition.x / screenPixelsPerTexel_;
    const float cy = touchPositionInTargetRectPosition.y / screenPixelsPerTexel_;
    const int hw = brushTexture->width() / 2, hh = brushTexture->height() / 2;
    const float Wr = float(originalSpriteTexture->width()), Hr = float(originalSpriteTexture->height());
    startX = roundHalfEven(std::max(cx - float(hw), 0.0f));
    startY = roundHalfEven(std::max(cy - float(hh), 0.0f));
    endX = roundHalfEven(std::min(cx + float(hw), Wr));
    endY = roundHalfEven(std::min(cy + float(hh), Hr));
    xDiff = startX - roundHalfEven(cx - float(hw));
    yDiff = startY - roundHalfEven(cy - float(hh));
    newWidth = endX - startX;
    newHeight = endY - startY;
}

void newColoring1::stampBlock() {
    // Every check comes before the first write, so a stamp that cannot be made leaves the texture as it
    // was. A block that does not change needs no upload.
    engine::Texture* working = maskedSpriteTexture.get();
    if (!working) throw engine::MissingObjectError("no working texture");
    if (newWidth < 0 || newHeight < 0 || action < APPEAR || action > STYLE) return;
    // The reasons name no position, so a failure that repeats along a stroke is logged once.
    auto brush = [&] { return std::to_string(brushTexture->width()) + " x " + std::to_string(brushTexture->height()); };
    // The block lies inside the reveal texture by its clipping, but the working texture may be smaller.
    if (!blockInside(*working, startX, startY, newWidth, newHeight))
        throw engine::TextureError("a block lies outside the working texture, which is smaller than the reveal texture");
    if (newWidth + newHeight > BrushRuns::kLargestBlock) return;
    if (!blockInside(*brushTexture, 0, 0, newWidth, newHeight))
        throw engine::TextureError("a block is larger than the " + brush() + " brush");
    if (newWidth == 0 || newHeight == 0) return;

    // A changed run that reaches past the block's end spoils the whole stamp.
    if (BrushRuns::lastRunOverflows(*brushTexture, newWidth, newHeight))
        throw engine::TextureError("a run of the " + brush() + " brush reaches past the end of its block");
    const auto spans = runs_.spans(brushTexture, newWidth, newHeight);
    switch (action) {
        case APPEAR:
        case STYLE:
            copySpans(*working, *originalSpriteTexture, startX, startY, spans);
            break;
        case DISAPPEAR:
            clearAlphaSpans(*working, startX, startY, spans);
            break;
        case PAINT:
            fillSpans(*working, startX, startY, spans, engine::toRgba8(color));
            break;
    }
    working->markChanged({startX, startY, newWidth, newHeight});
}

// The working texture for a whole-texture operation, once both textures exist and the reveal texture
// covers it.
engine::Texture& newColoring1::wholeTextureWorking() {
    if (!maskedSpriteTexture || !originalSpriteTexture)
        throw engine::MissingObjectError("newColoring1 on '" + object().name() + "' has no textures yet");
    engine::Texture& working = *maskedSpriteTexture;
    const engine::Texture& reveal = *originalSpriteTexture;
    if (!blockInside(reveal, 0, 0, working.width(), working.height()))
        throw engine::TextureError("reveal texture '" + reveal.name() + "' is smaller than the working texture");
    return working;
}

void newColoring1::FirstTime() {
    engine::Texture& working = wholeTextureWorking();
    const engine::Texture& reveal = *originalSpriteTexture;
    const int w = working.width(), h = working.height();
    for (int y = 0; y < h; ++y)
        std::memmove(static_cast<void*>(working.row(y)), reveal.row(y), size_t(w) * sizeof(engine::Rgba8));
    working.markChanged({0, 0, w, h});
}

void newColoring1::doneWork() {
    engine::Texture& working = wholeTextureWorking();
    const engine::Texture& reveal = *originalSpriteTexture;
    const int w = working.width(), h = working.height();
    // Only the partly transparent pixels of the reveal texture stay visible.
    for (int y = 0; y < h; ++y) {
        const engine::Rgba8* src = reveal.row(y);
        engine::Rgba8* dst = working.row(y);
        for (int x = 0; x < w; ++x) {
            engine::Rgba8 p = src[x];
            if (p.a == kOpaque) p.a = 0;
            dst[x] = p;
        }
    }
    working.markChanged({0, 0, w, h});
}

void newColoring1::UpdateTexture() {
    if (maskedSpriteTexture)
        maskedSpriteTexture->markChanged({0, 0, maskedSpriteTexture->width(), maskedSpriteTexture->height()});
}
