// Registration and geometry of the engine's plain components: sprite and line renderers, cameras,
// colliders, sound sources.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/internal/Registries.h"

namespace engine {

namespace {
// Blanks the slot instead of erasing it, so the other entries keep their positions and a walk over
// the list stays valid while something leaves. Code that walks these lists must expect null
// entries.
template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    for (auto& p : list)
        if (p == item) p = nullptr;
}
}  // namespace

// --- SpriteRenderer ---
void SpriteRenderer::attachToEngine() {
    // Taken anew on each attach, so a renderer that leaves and rejoins gets a higher number than
    // those already there.
    seq_ = engine().nextDrawSequence();
    engine().registries().sprites.push_back(this);
}
void SpriteRenderer::detachFromEngine() { removeFrom(engine().registries().sprites, this); }

Rect SpriteRenderer::worldBounds() const {
    // With no sprite the result is an empty rect at the object's position, or at the origin when
    // detached.
    if (!sprite || !attached()) {
        Vec3 p = attached() ? object().position() : Vec3{};
        return {p.x, p.y, 0, 0};
    }
    const Vec3 p = object().position();
    const Vec3 s = object().lossyScale();
    const Vec2 size = sprite->worldSize();
    // Mirroring by a negative scale must not give a negative width or height.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // The pivot is a fraction of the size: at x = 10 with width 2 and pivot 0.5, the rect starts
    // at 9.
    return {p.x - w * sprite->pivot.x, p.y - h * sprite->pivot.y, w, h};
}

Rect SpriteRenderer::visibleWorldBounds() const {
    Rect w = worldBounds();
    // Also keeps the divisions below from dividing by zero.
    if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return w;
    const Texture::Coverage* coverage = sprite->texture->coverage();
    if (!coverage) return w;
    const IntRect v = coverage->visible, r = sprite->rect;
    // Turns the visible pixels into fractions of the sprite's own part of the texture. With r.x
    // 100, r.w 50, v.x 110 and v.w 20, x0 is 0.2 and x1 is 0.6. Clamping gives zero width when the
    // two don't meet.
    const float x0 = float(std::clamp(v.x - r.x, 0, r.w)) / float(r.w), x1 = float(std::clamp(v.x + v.w - r.x, 0, r.w)) / float(r.w);
    const float y0 = float(std::clamp(v.y - r.y, 0, r.h)) / float(r.h), y1 = float(std::clamp(v.y + v.h - r.y, 0, r.h)) / float(r.h);
    // A flip mirrors the span and swaps its ends: 0.2 to 0.6 becomes 0.4 to 0.8.
    const float left = flipX ? 1 - x1 : x0, right = flipX ? 1 - x0 : x1;
    return {w.x + w.w * left, w.y + w.h * y0, w.w * (right - left), w.h * (y1 - y0)};
}

// --- LineRenderer ---
void LineRenderer::attachToEngine() { engine().registries().lines.push_back(this); }
void LineRenderer::detachFromEngine() { removeFrom(engine().registries().lines, this); }

void LineRenderer::setPosition(int index, Vec3 p) {
    // Setting a point does not grow the line: an index equal to the number of points throws as
    // well.
    if (index < 0 || index >= int(points_.size()))
        throw std::out_of_range("line point " + std::to_string(index) + " is out of range (" +
                                std::to_string(points_.size()) + " points)");
    points_[size_t(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= int(points_.size()))
        throw std::out_of_range("line point " + std::to_string(index) + " is out of range");
    return points_[size_t(index)];
}

// --- Camera ---
void Camera::attachToEngine() { engine().registries().cameras.push_back(this); }
void Camera::detachFromEngine() { removeFrom(engine().registries().cameras, this); }

// `orthographicSize` is half the view's height in world units: a screen 1080 high with size 5
// gives 108 pixels per unit.
float Camera::pixelsPerUnit() const { return float(engine().screenHeight()) / (2.0f * orthographicSize); }

Rect Camera::viewRect() const {
    const float halfH = orthographicSize;
    // The width follows the screen's shape: 1920 by 1080 with size 5 gives a half width of about
    // 8.89.
    const float halfW = halfH * float(engine().screenWidth()) / float(engine().screenHeight());
    const Vec3 c = object().position();
    return {c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    // The camera's position maps to the middle of the screen. At 108 pixels per unit on a 1920
    // wide screen, a point one unit to its right lands at x = 1068. The z becomes the distance
    // from the camera along that axis.
    return {(world.x - c.x) * ppu + engine().screenWidth() * 0.5f, (world.y - c.y) * ppu + engine().screenHeight() * 0.5f,
            world.z - c.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Vec3 c = object().position();
    const float ppu = pixelsPerUnit();
    // Undoes `worldToScreen` step by step, z included, so a change to one needs the same change in
    // the other.
    return {(screen.x - engine().screenWidth() * 0.5f) / ppu + c.x, (screen.y - engine().screenHeight() * 0.5f) / ppu + c.y,
            c.z + screen.z};
}

// --- Colliders ---
void Collider::attachToEngine() { engine().registries().colliders.push_back(this); }
// Leaves a null in the collider list, as for the renderers.
void Collider::detachFromEngine() { removeFrom(engine().registries().colliders, this); }

bool Collider::isLive() const { return enabled && attached() && object().live() && object().activeInHierarchy(); }

Vec2 Collider::worldCenter() const {
    const Vec3 s = object().lossyScale();
    // The offset is in local units, so it grows with the object's scale.
    return object().position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
}

Rect BoxCollider::bounds() const {
    const Vec3 s = object().lossyScale();
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    const Vec2 c = worldCenter();
    // `Rect` starts at its lowest corner, hence half the size off the centre.
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider::containsPoint(Vec2 p) const { return bounds().contains(p); }

float CircleCollider::worldRadius() const {
    const Vec3 s = object().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect CircleCollider::bounds() const {
    const float r = worldRadius();
    const Vec2 c = worldCenter();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider::containsPoint(Vec2 p) const {
    const Vec2 d = p - worldCenter();
    const float r = worldRadius();
    // Comparing squares avoids the root; a point exactly on the rim counts as inside.
    return d.x * d.x + d.y * d.y <= r * r;
}

namespace {
bool boxCircle(const Rect& b, Vec2 c, float r) {
    // For a box from 0 to 2 on both axes and a circle at (3, 1) with radius 1, the nearest point
    // is (2, 1), the distance is 1, and they touch, which counts as overlap.
    const float cx = std::clamp(c.x, b.x, b.x + b.w);
    const float cy = std::clamp(c.y, b.y, b.y + b.h);
    const float dx = c.x - cx, dy = c.y - cy;
    return dx * dx + dy * dy <= r * r;
}
bool boxBox(const Rect& a, const Rect& b) {
    // Boxes that share just an edge overlap too.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

bool BoxCollider::overlaps(const Collider& other) const {
    if (auto* c = dynamic_cast<const CircleCollider*>(&other)) return boxCircle(bounds(), c->worldCenter(), c->worldRadius());
    return boxBox(bounds(), other.bounds());
}

bool CircleCollider::overlaps(const Collider& other) const {
    if (auto* c = dynamic_cast<const CircleCollider*>(&other)) {
        const Vec2 d = c->worldCenter() - worldCenter();
        // Two circles meet when their centres are no further apart than both radii together.
        const float r = worldRadius() + c->worldRadius();
        return d.x * d.x + d.y * d.y <= r * r;
    }
    // The same test as box against circle, with the roles swapped, so the answer does not depend
    // on which collider asks.
    return boxCircle(other.bounds(), worldCenter(), worldRadius());
}

// --- SoundSource ---
void SoundSource::play() {
    // Counted before the attachment test, so a call on a detached source shows up too.
    ++playCount_;
    if (!attached()) return;
    AudioOut& out = engine().audio();
    // Stopping the old voice first keeps a source from losing track of a sound that still plays; a
    // negative `voice_` means there is none.
    if (voice_ >= 0) out.stop(voice_);
    voice_ = out.play(clip, loop, volume);
    // Noted whatever `play` returned, so sounds are on record even with the silent output.
    engine().noteSoundStarted(clip, object().path());
}

void SoundSource::stop() {
    if (voice_ >= 0 && attached()) engine().audio().stop(voice_);
    // Cleared even when detached, so a later call cannot stop a voice number that is no longer
    // this source's.
    voice_ = -1;
}

bool SoundSource::isPlaying() const { return voice_ >= 0 && attached() && engine().audio().isPlaying(voice_); }

// Without this a looping sound could outlast its object's time in the scene.
void SoundSource::detachFromEngine() { stop(); }

void SoundSource::onObjectActivated() {
    if (playOnAwake) play();
}

}  // namespace engine
