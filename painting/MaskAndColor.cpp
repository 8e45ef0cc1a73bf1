#include "painting/MaskAndColor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "shell/AppController.h"

engine::Ref<MaskAndColor> MaskAndColor::instance;

namespace {

// A read that stays inside the source texture, whatever size it has.
engine::Rgba8 clampedPixel(const engine::Texture& t, int x, int y) {
    return t.row(std::clamp(y, 0, t.height() - 1))[std::clamp(x, 0, t.width() - 1)];
}

// Copies the overlap of `from` into `to` at the origin; with `clearAlpha` every copied alpha is 0.
void copyPixels(const engine::Texture& from, engine::Texture& to, bool clearAlpha) {
    // Pixels of `to` beyond the overlap are left as they were. Clearing alpha keeps the colours.
    const int w = std::min(from.width(), to.width()), h = std::min(from.height(), to.height());
    for (int y = 0; y < h; ++y) {
        const engine::Rgba8* src = from.row(y);
        engine::Rgba8* dst = to.row(y);
        for (int x = 0; x < w; ++x) {
            dst[x] = src[x];
            if (clearAlpha) dst[x].a = 0;
        }
    }
    to.markChanged({0, 0, to.width(), to.height()});
}

}  // namespace

void MaskAndColor::start() {
    instance = engine::refOf(*this);
    CreateDummySprite();
}

// In STYLE mode the copy starts fully transparent and stamps bring the picture out; in the other
// modes it starts as the picture itself.
void MaskAndColor::CreateDummySprite() { build(action != STYLE, true); }

// Starts transparent in every mode and leaves the existing marks alone.
void MaskAndColor::CreateDummyTexture() { build(false, false); }

void MaskAndColor::build(bool keepAlpha, bool withMarks) {
    myRenderer = &object().require<engine::SpriteRenderer>();
    if (!myRenderer->sprite || !myRenderer->sprite->texture)
        throw engine::MissingObjectError("no sprite to paint on '" + object().name() + "'");
    if (!originalSprite) {   // built again, it keeps the picture it first showed
        originalSprite = myRenderer->sprite;
        originalSpriteTexture = originalSprite->texture;
    }
    const engine::Texture& shown = *originalSprite->texture;
    const int w = shown.width(), h = shown.height();
    maskedSpriteTexture = std::make_shared<engine::Texture>(w, h, object().name() + " masked");
    if (withMarks) saveColoredArea.assign(size_t(w) * size_t(h), 0);
    copyPixels(shown, *maskedSpriteTexture, !keepAlpha);
    myRenderer->sprite = engine::Sprite::create(maskedSpriteTexture, originalSprite->rect, {0.5f, 0.5f}, 100,
                                                originalSprite->name);
    maskedSprite = myRenderer->sprite->texture;
    pending_ = {};
    if (!placeOnScreen())
        log().warning("MaskAndColor on '" + object().name() + "': no main camera, the brush cannot find the picture");
}

// Where the picture lies on the screen, through the camera: it keeps the reference height and shows more
// or less width, so a texture pixel covers the same screen pixels across and up on every screen shape.
// Done again at every stamp, so a resized window keeps the glitter under the wand.
bool MaskAndColor::placeOnScreen() {
    engine::Camera* camera = mainCamera();
    if (!camera || !maskedSprite) return false;
    const engine::Vec3 scale = object().lossyScale();
    screenPixelsPerTexel_ = {camera->pixelsPerUnit() / kSpritePixelsPerUnit * scale.x,
                             camera->pixelsPerUnit() / kSpritePixelsPerUnit * scale.y};
    const engine::Vec3 p = camera->worldToScreen(object().position());
    rectPositionMin = {p.x - float(maskedSprite->width()) * screenPixelsPerTexel_.x * 0.5f,
                       p.y - float(maskedSprite->height()) * screenPixelsPerTexel_.y * 0.5f};
    return true;
}

engine::Vec2 MaskAndColor::pointerOffsetOnScreen() const {
    const engine::Camera* camera = mainCamera();
    const float perReferencePixel = camera ? camera->pixelsPerUnit() / kSpritePixelsPerUnit : 1.0f;
    return kPointerOffset * perReferencePixel;
}

void MaskAndColor::onPointerDrag() {
    started = true;
    if (AppController::isReadyToRemoveDirt || AppController::isReadyToPaint) EatIt(input().pointerPosition());
}

// The last strokes of a drag show at once, not at the next drag.
void MaskAndColor::onPointerUp() {
    started = false;
    UpdateTexture();
}

void MaskAndColor::update() {
    const double now = Behaviour::time().time;
    // Limits how often the texture is reported as changed during a drag, however many stamps
    // arrive in between.
    if (started && now > double(nextTextureUpdate)) {
        nextTextureUpdate = float(now) + textureUpdateSpeed;
        UpdateTexture();
    }
}

void MaskAndColor::writeSquare(engine::Texture& t, int x, int y, engine::Rgba8 c, int32_t* marks) {
    // The square's far column and row may fall off the right and top edges: they are clipped.
    const int w = t.width(), h = t.height();
    // EatIt takes every second brush pixel in both directions, so each sample fills a 2 x 2 square
    // to leave no gaps.
    for (int dy = 0; dy < 2; ++dy) {
        if (y + dy >= h) break;
        engine::Rgba8* row = t.row(y + dy);
        for (int dx = 0; dx < 2; ++dx) {
            if (x + dx >= w) break;
            row[x + dx] = c;
            if (marks) {
                const int32_t i = int32_t((y + dy) * w + x + dx);
                // A marked pixel holds its own index, which is what doneWork compares against.
                marks[i] = i;
            }
        }
    }
}

void MaskAndColor::EatIt(engine::Vec2 touch) {
    if (!maskedSprite || !dummyTexture || !placeOnScreen()) return;
    engine::Texture& out = *maskedSprite;
    const engine::Texture& brush = *dummyTexture;
    // Screen pixels to texture pixels, then the fixed offset, which is in reference pixels (texture
    // pixels of an unscaled picture) so that it lands in the same place on every screen.
    const float u = (touch.x - rectPositionMin.x) / screenPixelsPerTexel_.x + kPointerOffset.x;
    const float v = (touch.y - rectPositionMin.y) / screenPixelsPerTexel_.y + kPointerOffset.y;
    const int bw = brush.width(), bh = brush.height();
    const int w = out.width(), h = out.height();
    const engine::Texture* reveal = action == APPEAR ? glitter.get() : action == STYLE ? originalSpriteTexture.get() : nullptr;
    if ((action == APPEAR || action == STYLE) && !reveal) return;
    int32_t* marks = saveColoredArea.size() == size_t(w) * size_t(h) ? saveColoredArea.data() : nullptr;
    engine::Rgba8 colour = engine::toRgba8(colorPixel);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int i = 0; i < bw; i += 2) {
        const float X = u - float(bw / 2) + float(i);
        if (!(X > 0 && X < float(w))) continue;
        const int x = int(std::ceil(X));
        for (int j = 0; j < bh; j += 2) {
            if (brush.row(j)[i].a == 0) continue;
            const float Y = v - float(bh / 2) + float(j);
            if (!(Y > 0 && Y < float(h))) continue;
            const int y = int(std::ceil(Y));
            switch (action) {
                case APPEAR:
                case STYLE:
                    colour = clampedPixel(*reveal, x, y);
                    break;
                case DISAPPEAR:
                    colour.a = 0;
                    break;
                case PAINT:
                    break;
            }
            writeSquare(out, x, y, colour, marks);
            minX = std::min(minX, x), minY = std::min(minY, y);
            maxX = std::max(maxX, x + 1), maxY = std::max(maxY, y + 1);
        }
    }
    if (maxX < 0) return;
    colorPixel = engine::toColor(colour);   // it carries over to the next stamp and mode
    const engine::IntRect stamped{minX, minY, std::min(maxX, w - 1) - minX + 1, std::min(maxY, h - 1) - minY + 1};
    pending_ = pending_.empty() ? stamped : pending_.united(stamped);
}

void MaskAndColor::UpdateTexture() {
    if (!maskedSprite || pending_.empty()) return;
    maskedSprite->markChanged(pending_);
    pending_ = {};
}

// Hides the whole picture again, but the marks stay, so a later doneWork still counts the earlier
// stamps.
void MaskAndColor::NullWork() {
    if (!maskedSpriteTexture || !originalSpriteTexture) return;
    copyPixels(*originalSpriteTexture, *maskedSpriteTexture, true);
    pending_ = {};
}

// Changes what STYLE stamps, NullWork and doneWork read from; the pixels on show stay the same
// until one of them runs.
void MaskAndColor::changeTexture() {
    if (!glitter) return;
    originalSpriteTexture = glitter;
    glitter->markChanged({0, 0, glitter->width(), glitter->height()});
}

// Every pixel a stamp has coloured shows the reveal texture fully opaque; the rest shows it as it is.
void MaskAndColor::doneWork() {
    if (!maskedSpriteTexture || !originalSpriteTexture) return;
    engine::Texture& out = *maskedSpriteTexture;
    copyPixels(*originalSpriteTexture, out, false);
    // The smaller of the two counts keeps the loop inside both buffers. With the marks already
    // emptied it is 0, and the picture is simply copied.
    const int32_t n = int32_t(std::min(saveColoredArea.size(), out.byteSize() / 4));
    for (int32_t i = 0; i < n; ++i)
        if (saveColoredArea[size_t(i)] == i) out.data()[i].a = 255;
    saveColoredArea.clear();
    pending_ = {};
}

// Shows the brush and puts it at one fixed spot, wherever it was before.
void MaskAndColor::BurshDelay() {
    burshDrag->setActive(true);
    burshDrag->child(0).setActive(true);
    burshDrag->setPosition({-2.6f, 1.2f, 0});
}
