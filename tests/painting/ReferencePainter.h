#pragma once
// The texture brush painter written the plain way, step by step: colour blocks read and written through
// the texture's float interface on every stamp, vectors indexed with bounds checks, an upload after every
// stamp, a stamp that does not fit skipped while its stroke goes on, and other failures as exceptions that
// the two guarded blocks of the stroke step catch. The painter tests compare the game's painter with it
// pixel for pixel; the painter benchmark uses it as its baseline.
// It holds no scene object: the caller hands it what the behaviour reads from its object and the engine.
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"
#include "shell/AppController.h"

namespace reference {

class ReferencePainter {
public:
    enum ACTION : int32_t { APPEAR = 0, DISAPPEAR = 1, PAINT = 2, STYLE = 3 };

    engine::Color color;
    engine::TexturePtr brushTexture;
    int32_t action = DISAPPEAR;
    int32_t stepSize = 1;
    engine::TexturePtr originalSpriteTexture;
    engine::TexturePtr maskedSpriteTexture;
    float scaleY = 1;  // the layer's vertical scale
    // Runs after every change of the working texture; the benchmark puts the cost of a whole upload here.
    std::function<void(engine::Texture&)> upload = [](engine::Texture& t) { t.apply(); };

    // The first frame: `objectScreen` is the camera's projection of the layer's local position and
    // `cameraPixelsPerUnit` the camera's screen pixels per world unit (100 on a 1080-pixel-high screen).
    void CreateDummySprite(const engine::Texture& spriteTexture, engine::Vec2 objectScreen,
                           float cameraPixelsPerUnit = 100) {
        const int w = spriteTexture.width(), h = spriteTexture.height();
        maskedSpriteTexture = std::make_shared<engine::Texture>(w, h, "reference");
        std::vector<engine::Color> pix = spriteTexture.getPixels(0, 0, w, h);
        if (action == STYLE)
            for (auto& c : pix) c.a = 0;
        maskedSpriteTexture->setPixels(0, 0, w, h, pix);
        uploadWorking();
        transformPixelPosition = objectScreen;
        // A texture pixel of the unscaled layer (100 per unit) covers this many screen pixels each way.
        screenPixelsPerUnit = cameraPixelsPerUnit;
        screenPixelsPerTexel = cameraPixelsPerUnit / 100;
        targetRectPosition_BottomLeft =
            transformPixelPosition - engine::Vec2(float(w) * screenPixelsPerTexel * 0.5f,
                                                  float(h) * screenPixelsPerTexel * 0.5f);
    }

    // The stroke step of one frame.
    void update(engine::Vec2 pointer) {
        try {
            if (AppController::isReadyToPaint) {
                AppController::isReadyToRemoveDirt = false;
                strokeSampling(pointer);
            }
        } catch (const std::exception&) {
        }
        try {
            if (AppController::isReadyToRemoveDirt) {
                AppController::isReadyToPaint = false;
                strokeSampling(pointer);
            }
        } catch (const std::exception&) {
        }
    }

    void onPointerUp() { started = false; }

    void FirstTime() {
        const int w = working().width(), h = working().height();
        std::vector<engine::Color> pixels = need(originalSpriteTexture).getPixels(0, 0, w, h);
        working().setPixels(0, 0, w, h, pixels);
        uploadWorking();
    }

    void doneWork() {
        const int w = working().width(), h = working().height();
        std::vector<engine::Color> pixels = need(originalSpriteTexture).getPixels(0, 0, w, h);
        for (auto& c : pixels)
            if (c.a == 1.0f) c.a = 0;
        working().setPixels(0, 0, w, h, pixels);
        uploadWorking();
    }

    // The stamp itself, for the benchmark's single stamps.
    void PaintIt(engine::Vec2 touchPos) {
        if (AppController::isReadyToPaint)
            newVec = transformPixelPosition + (touchPos - transformPixelPosition) / scaleY;
        if (AppController::isReadyToRemoveDirt) {
            // The shower's water lands 4 units left of and 3.2 units below the finger.
            touchPos = touchPos + engine::Vec2(-4.0f, -3.2f) * screenPixelsPerUnit;
            newVec = transformPixelPosition + (touchPos - transformPixelPosition) / scaleY;
        }
        const engine::Vec2 rel = newVec - targetRectPosition_BottomLeft;
        const float cx = rel.x / screenPixelsPerTexel;
        const float cy = rel.y / screenPixelsPerTexel;
        const int hw = need(brushTexture).width() / 2, hh = need(brushTexture).height() / 2;
        const float Wr = float(need(originalSpriteTexture).width());
        const float Hr = float(need(originalSpriteTexture).height());
        const int startX = roundToEven(std::max(cx - float(hw), 0.0f));
        const int startY = roundToEven(std::max(cy - float(hh), 0.0f));
        const int endX = roundToEven(std::min(cx + float(hw), Wr));
        const int endY = roundToEven(std::min(cy + float(hh), Hr));
        const int newWidth = endX - startX, newHeight = endY - startY;

        if (newWidth < 0 || newHeight < 0 || action < 0 || action > 3) {
            uploadWorking();
            return;
        }
        std::vector<engine::Color> block = working().getPixels(startX, startY, newWidth, newHeight);
        std::vector<engine::Color> source;
        if (action == APPEAR || action == STYLE)
            source = need(originalSpriteTexture).getPixels(startX, startY, newWidth, newHeight);
        if (newWidth + newHeight > 248) {
            working().setPixels(startX, startY, newWidth, newHeight, block);
            uploadWorking();
            return;
        }
        std::vector<engine::Color> brush = need(brushTexture).getPixels(0, 0, newWidth, newHeight);
        const int N = newWidth * newHeight;
        for (int j = 0; j < N; j += 8) {
            if (brush.at(size_t(j)).a != 1.0f) continue;
            for (int i = j; i < j + 8; ++i) {
                const size_t k = size_t(i);
                if (action == APPEAR || action == STYLE)
                    block.at(k) = source.at(k);
                else if (action == DISAPPEAR)
                    block.at(k).a = 0;
                else
                    block.at(k) = color;
            }
        }
        working().setPixels(startX, startY, newWidth, newHeight, block);
        uploadWorking();
    }

    bool started = false;

private:
    void strokeSampling(engine::Vec2 pointer) {
        const engine::Vec3 P{pointer.x, pointer.y, 0};
        engine::Vec3& L = lastTouchMovePosition;
        if (!started) {
            started = true;
            L = P;
            return;
        }
        // A stamp that does not fit (a block or run out of bounds) is skipped and the segment goes on;
        // the failure is raised after the sample is stored.
        std::exception_ptr skipped;
        auto stamp = [&](engine::Vec2 at) {
            try {
                PaintIt(at);
            } catch (const std::out_of_range&) {
                if (!skipped) skipped = std::current_exception();
            }
        };
        const float dx = P.x - L.x;
        if (dx == 0) {
            engine::Vec3 S = P, E = L;
            if (L.y <= P.y) S = L, E = P;
            stamp({S.x, S.y});
            for (int k = trunc(S.y) + stepSize; k <= trunc(E.y); k += stepSize) stamp({S.x, float(k)});
        } else {
            const float m = (P.y - L.y) / dx;
            if (m > -1 && m < 1) {
                engine::Vec3 S = P, E = L;
                if (L.x <= P.x) S = L, E = P;
                stamp({S.x, S.y});
                for (int k = trunc(S.x) + stepSize; k <= trunc(E.x); k += stepSize)
                    stamp({float(k), (P.y - m * P.x) + m * float(k)});
            } else {
                engine::Vec3 S = P, E = L;
                if (L.y <= P.y) S = L, E = P;
                stamp({S.x, S.y});
                float x = S.x;
                for (int k = trunc(S.y) + stepSize; k <= trunc(E.y); k += stepSize) {
                    x = x + (1 / m) * float(stepSize);
                    stamp({x, float(k)});
                }
            }
        }
        L = P;
        if (skipped) std::rethrow_exception(skipped);
    }

    static int trunc(float v) { return int(std::trunc(v)); }

    // Halves go to the even neighbour.
    static int roundToEven(float v) {
        const double f = std::floor(double(v));
        const double frac = double(v) - f;
        if (frac < 0.5) return int(f);
        if (frac > 0.5) return int(f) + 1;
        return std::fmod(f, 2.0) == 0 ? int(f) : int(f) + 1;
    }

    static engine::Texture& need(const engine::TexturePtr& t) {
        if (!t) throw std::runtime_error("texture not set");
        return *t;
    }
    engine::Texture& working() { return need(maskedSpriteTexture); }
    void uploadWorking() { upload(working()); }

    engine::Vec2 transformPixelPosition, targetRectPosition_BottomLeft, newVec;
    float screenPixelsPerUnit = 100, screenPixelsPerTexel = 1;
    engine::Vec3 lastTouchMovePosition;
};

}  // namespace reference
