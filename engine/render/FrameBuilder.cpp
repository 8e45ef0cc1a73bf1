/*
 * Turns the live renderers and canvases of a scene into the DrawList of one frame. build()
 * collects the world, sorted, and then the UI, so the UI lies on top. Sprites without a mask and
 * UI images with a sprite end in drawPicture(), which uses the texture's coverage to leave out
 * empty texels and to draw opaque ones without blending. The lists filled on the way are members
 * reused between frames, so the result of build() holds only until the next call.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SpriteRenderer.h"
#include "engine/internal/Registries.h"
#include "engine/ui/Ui.h"

namespace engine::render {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A white dot, opaque in the middle and soft at the rim.
TexturePtr makeDot() {
    constexpr int size = 64;
    auto t = std::make_shared<Texture>(size, size, "particle dot");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1 across the dot: pixel 0 lands at about -0.98 and
            // pixel 63 at about 0.98.
            const float dx = (float(x) + 0.5f) / size * 2 - 1, dy = (float(y) + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Alpha is full out to radius 0.55 and falls to 0 at radius 1. The cubic in the next
            // line eases both ends of that fall and leaves its middle alone: at radius 0.775, 0.5
            // stays 0.5.
            const float a = std::clamp((1.0f - r) / 0.45f, 0.0f, 1.0f);
            t->row(y)[x] = {255, 255, 255, toByte(a * a * (3 - 2 * a))};
        }
    t->apply();
    return t;
}

// A 32 x 32 rect at (64, 0) in a 128 x 128 texture gives u from 0.5 to 0.75 and v from 0 to 0.25.
UvRect uvOf(const Sprite& s) {
    const float tw = float(s.texture->width()), th = float(s.texture->height());
    return {float(s.rect.x) / tw, float(s.rect.y) / th, float(s.rect.x + s.rect.w) / tw,
            float(s.rect.y + s.rect.h) / th};
}

// Tests the bounding box of the corners, so a turned quad near a screen corner may be kept
// although it shows nothing, but one that reaches the screen is not dropped.
bool offScreen(const Vec2 c[4], float w, float h) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return x1 < 0 || y1 < 0 || x0 > w || y0 > h;
}

}  // namespace

FrameBuilder::FrameBuilder(Engine& engine, const FontFiles& fonts)
    : engine_(engine), text_(engine.log(), fonts), dot_(makeDot()) {
    world_.reserve(512);
    canvases_.reserve(16);
    linePoints_.reserve(256);
    runs_.reserve(256);
    nextRuns_.reserve(256);
}

void FrameBuilder::syncTextures(TextureUploader& uploader) {
    textures_.sync(uploader, &engine_.log());
}

const DrawList& FrameBuilder::build() {
    // A glyph atlas that fills up part way through a frame is cleared to make room, and the texts
    // already in the list would then show whatever glyphs took their place: the frame is built once
    // more, with every glyph it needs in the atlas.
    for (int pass = 0; pass < 2; ++pass) {
        // Read before the pass and compared after it: a changed generation means the atlas was
        // cleared while this list was being filled.
        const uint32_t glyphs = text_.atlasGeneration();
        textures_.beginFrame();
        text_.beginFrame();
        const Camera* camera = engine_.mainCamera();
        list_.begin(engine_.screenWidth(), engine_.screenHeight(),
                    camera ? toRgba8(camera->background) : Rgba8{0, 0, 0, 255});
        // Without a camera the world is left out, and the UI is still drawn, over black.
        if (camera) collectWorld(*camera);
        collectUi();
        if (text_.atlasGeneration() == glyphs) break;
    }
    // Trimming waits until the list is final, so it does not run on a pass that is thrown away.
    if (!plain_) hidden_.trim(list_);
    return list_;
}

// --- the world -------------------------------------------------------------------------------------

void FrameBuilder::collectWorld(const Camera& camera) {
    const Engine::Registries& reg = engine_.registries();
    world_.clear();
    // Null entries belong to objects that have left and are passed over. Sprites break ties by
    // drawSequence(), whereas lines and particles use their place in the registry.
    for (const SpriteRenderer* sr : reg.sprites)
        if (sr && sr->visible && sr->sprite && sr->sprite->texture && sr->object().activeInHierarchy())
            world_.push_back({sr->sortingOrder, Kind::Sprite, sr->drawSequence(), sr});
    for (size_t i = 0; i < reg.lines.size(); ++i)
        if (const LineRenderer* lr = reg.lines[i]; lr && lr->positionCount() > 1 && lr->object().activeInHierarchy())
            world_.push_back({lr->sortingOrder, Kind::Line, i, lr});
    for (size_t i = 0; i < reg.particles.size(); ++i)
        if (const ParticleEffect* pe = reg.particles[i]; pe && pe->aliveCount() > 0 && pe->object().activeInHierarchy())
            world_.push_back({pe->sortingOrder, Kind::Particles, i, pe});
    // The keys are unique, so the order is the same on every run and every renderer.
    std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.sequence < b.sequence;
    });

    const Vec3 c = camera.object().position();
    const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
    const View view{camera.pixelsPerUnit(), c.x, c.y, w * 0.5f, h * 0.5f, h};
    for (const WorldItem& it : world_) {
        switch (it.kind) {
            // The casts rely on `kind`: each push above pairs a kind with its own pointer type,
            // and a new kind needs both a push and a case.
            case Kind::Sprite:
                drawSprite(*static_cast<const SpriteRenderer*>(it.item), view);
                break;
            case Kind::Line:
                drawLine(*static_cast<const LineRenderer*>(it.item), view);
                break;
            case Kind::Particles:
                drawParticles(*static_cast<const ParticleEffect*>(it.item), view);
                break;
        }
    }
}

void FrameBuilder::drawSprite(const SpriteRenderer& sr, const View& view) {
    const Sprite& sprite = *sr.sprite;
    // An empty rect has to stop here, because the texel steps further down divide by its width and
    // height.
    if (sprite.rect.empty() || sprite.pixelsPerUnit <= 0 || sr.color.a <= 0) return;
    const SceneObject& obj = sr.object();
    // The object's own axes in the world carry its scale and rotation (and its parents').
    const Vec3 origin = obj.localToWorld({0, 0, 0});
    // With the two axes transformed once, a local point is just origin + ex * lx + ey * ly, which
    // saves a full transform for each corner.
    const Vec3 ex = obj.localToWorld({1, 0, 0}) - origin;
    const Vec3 ey = obj.localToWorld({0, 1, 0}) - origin;
    const Vec2 size = sprite.worldSize();
    // The pivot is a fraction of the sprite's size: pivot 0.5 on a sprite 2 units wide puts x0 at
    // -1 and x1 at 1.
    const float x0 = -sprite.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -sprite.pivot.y * size.y, y1 = y0 + size.y;
    const auto at = [&](float lx, float ly) { return view.toScreen(origin + ex * lx + ey * ly); };
    const Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    if (offScreen(corners, view.halfW * 2, view.screenH)) return;

    if (sr.mask && sr.mask->texture) {
        const int slot = textures_.maskedSlotFor(sprite, *sr.mask);
        if (slot == kNoTexture) return;
        // The masked picture is drawn from its whole slot and not from the sprite's rect, so
        // flipping is just a swap of u0 and u1.
        UvRect uv{0, 0, 1, 1};
        if (sr.flipX) std::swap(uv.u0, uv.u1);
        list_.addQuad(slot, corners, uv, toRgba8(sr.color));
        return;
    }
    // One texel step along the sprite's rows and columns, on screen; a flipped sprite runs right to left.
    const float w = float(sprite.rect.w), h = float(sprite.rect.h);
    Vec2 o = corners[0], stepX = (corners[1] - corners[0]) / w;
    const Vec2 stepY = (corners[3] - corners[0]) / h;
    // Starting at the right-hand corner and stepping left puts the flip into the steps, so
    // drawPicture can go on working in unflipped texel coordinates.
    if (sr.flipX) {
        o = corners[1];
        stepX = stepX * -1.0f;
    }
    drawPicture(sprite.texture, sprite.rect, o, stepX, stepY, toRgba8(sr.color));
}

// Draws a picture described by row colours as untextured quads shaded from one stop to the next,
// so it takes no texture slot. `origin` is the screen position of the rect's bottom-left corner,
// and `ex` and `ey` are the screen steps for one texel.
void FrameBuilder::drawRowColours(const Texture::Coverage& cov, const Texture& texture, IntRect rect, Vec2 origin,
                                  Vec2 ex, Vec2 ey, Rgba8 color) {
    const auto at = [&](float tx, float ty) { return origin + ex * (tx - float(rect.x)) + ey * (ty - float(rect.y)); };
    const auto tinted = [&](float r, float g, float b, float a) {
        const auto level = [](float v, uint8_t tint) {
            return uint8_t(std::clamp(std::lround(v * float(tint) / 255.0f), 0L, 255L));
        };
        return Rgba8{level(r, color.r), level(g, color.g), level(b, color.b), level(a, color.a)};
    };
    const auto& stops = cov.rowColours;
    const float left = float(rect.x), right = float(rect.x + rect.w);
    const float lo = float(rect.y), hi = float(rect.y + rect.h);
    // A row's colour lies at its centre; the half rows at the picture's edges go on along their band.
    const size_t bands = std::max<size_t>(1, stops.size() - 1);
    for (size_t i = 0; i < bands; ++i) {
        const auto& a = stops[i];
        const auto& b = stops[std::min(i + 1, stops.size() - 1)];
        // Stops at rows 0, 4 and 9 of a texture 10 rows high give the bands 0 to 4.5 and 4.5 to
        // 10, each then cut to the rect.
        const float from = std::max(lo, i == 0 ? 0.0f : float(a.row) + 0.5f);
        const float to = std::min(hi, i + 1 == bands ? float(texture.height()) : float(b.row) + 0.5f);
        if (to <= from || (a.colour.a == 0 && b.colour.a == 0)) continue;
        const auto colourAt = [&](float ty) {
            // A lone stop would divide by zero, hence the test. In the outer half rows t leaves
            // 0..1 (stops at rows 0 and 4 give -0.125 at ty 0), and the clamp in `tinted` keeps
            // the levels in range.
            const float t = b.row == a.row ? 0.0f : (ty - float(a.row) - 0.5f) / float(b.row - a.row);
            const auto mix = [t](uint8_t p, uint8_t q) { return float(p) + (float(q) - float(p)) * t; };
            return tinted(mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g), mix(a.colour.b, b.colour.b),
                          mix(a.colour.a, b.colour.a));
        };
        const Rgba8 bottom = colourAt(from), top = colourAt(to);
        const Vec2 corners[4] = {at(left, from), at(right, from), at(right, to), at(left, to)};
        const Rgba8 colours[4] = {bottom, bottom, top, top};
        list_.addQuad(kNoTexture, corners, colours, bottom.a < 255 || top.a < 255);
    }
}

// Draws one rect of a texture; callers have already put rotation, flipping and stretching into
// `ex` and `ey`. Row colours go out as shaded quads, a texture without coverage as one blended
// quad, and the rest as an opaque middle with blended parts around it. With plain_ set, coverage
// is ignored and the whole rect is blended.
void FrameBuilder::drawPicture(const TexturePtr& picture, IntRect rect, Vec2 origin, Vec2 ex, Vec2 ey, Rgba8 color) {
    const Texture& texture = *picture;
    if (!plain_)
        if (const Texture::Coverage* cov = texture.coverage(); cov && !cov->rowColours.empty()) {
            drawRowColours(*cov, texture, rect, origin, ex, ey, color);
            return;
        }
    const int slot = textures_.slotFor(picture);
    if (slot == kNoTexture) return;
    const int tw = texture.width(), th = texture.height();
    // Cuts a box of texels to the rect and draws what is left. Screen corners and texture
    // coordinates both come from the same texel numbers, so neighbouring pieces meet on a shared
    // edge.
    const auto piece = [&](int ax, int ay, int bx, int by, bool blend) {
        ax = std::max(ax, rect.x);
        ay = std::max(ay, rect.y);
        bx = std::min(bx, rect.x + rect.w);
        by = std::min(by, rect.y + rect.h);
        if (bx <= ax || by <= ay) return;
        const auto at = [&](int tx, int ty) { return origin + ex * float(tx - rect.x) + ey * float(ty - rect.y); };
        const Vec2 c[4] = {at(ax, ay), at(bx, ay), at(bx, by), at(ax, by)};
        list_.addQuad(slot, c, {float(ax) / float(tw), float(ay) / float(th), float(bx) / float(tw), float(by) / float(th)},
                      color, blend);
    };
    const Texture::Coverage* cov = plain_ ? nullptr : texture.coverage();
    if (!cov) {
        piece(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, true);
        return;
    }
    if (cov->visible.empty()) return;
    // Filtering reaches one texel out: the visible part grows by one, the opaque part shrinks by one
    // (except at the texture's edges, where sampling clamps).
    const IntRect v = cov->visible;
    // With visible columns 10 to 19 of a texture 64 wide, vx0 is 9 and vx1 is 21, while the opaque
    // limits ox0 and ox1 become 11 and 19. Upper limits are exclusive.
    const int vx0 = std::max(v.x - 1, 0), vy0 = std::max(v.y - 1, 0);
    const int vx1 = std::min(v.x + v.w + 1, tw), vy1 = std::min(v.y + v.h + 1, th);
    const int ox0 = v.x == 0 ? 0 : v.x + 1, ox1 = v.x + v.w == tw ? tw : v.x + v.w - 1;
    // Between opaqueBottom and opaqueTop the visible box counts as opaque over its whole width.
    // With those at 0 and 30 in a texture 64 high, the band runs from 0 to 29.
    const int oy0 = cov->opaqueBottom == 0 ? 0 : cov->opaqueBottom + 1;
    const int oy1 = cov->opaqueTop == th ? th : cov->opaqueTop - 1;
    const int cx0 = std::max(ox0, rect.x), cx1 = std::min(ox1, rect.x + rect.w);
    const int cy0 = std::max(oy0, rect.y), cy1 = std::min(oy1, rect.y + rect.h);
    // A blended part leaves out the cells that show nothing: per row of cells, the runs of cells that
    // show something, rows with the same runs drawn as one.
    const auto blended = [&](int ax, int ay, int bx, int by) {
        ax = std::max(ax, rect.x);
        ay = std::max(ay, rect.y);
        bx = std::min(bx, rect.x + rect.w);
        by = std::min(by, rect.y + rect.h);
        if (bx <= ax || by <= ay) return;
        constexpr int n = Texture::Coverage::kCell;
        // `bx` is exclusive, so the last cell is the one holding bx - 1; an edge right on a cell
        // boundary does not pull in the next cell.
        const int c0 = ax / n, c1 = (bx - 1) / n;
        // A part that touches at most two cells each way is drawn whole, without a look at the
        // cells.
        if (c1 - c0 < 2 && (by - 1) / n - ay / n < 2) {
            piece(ax, ay, bx, by, true);
            return;
        }
        const auto runsOf = [&](int cy, std::vector<int>& runs) {
            runs.clear();
            for (int cx = c0; cx <= c1; ++cx) {
                if (!cov->shows(cx, cy)) continue;
                const int start = cx;
                while (cx < c1 && cov->shows(cx + 1, cy)) ++cx;
                // Runs are stored flat as start and end pairs in texels, cut to the part's own
                // edges. If cells were 16 wide, cells 1 and 2 with ax at 20 and bx at 60 would
                // give 20, 48.
                runs.push_back(std::max(ax, start * n));
                runs.push_back(std::min(bx, (cx + 1) * n));
            }
        };
        int from = ay;
        runsOf(ay / n, runs_);
        // runs_ holds the runs of the rows from `from` up to the current one. They are drawn when
        // the next row of cells differs or the top is reached, so equal rows merge into one taller
        // piece.
        for (int cy = ay / n + 1;; ++cy) {
            const int y = std::min(cy * n, by);
            if (y < by) runsOf(cy, nextRuns_);
            if (y < by && nextRuns_ == runs_) continue;
            for (size_t i = 0; i < runs_.size(); i += 2) piece(runs_[i], from, runs_[i + 1], y, true);
            if (y >= by) break;
            from = y;
            // The swap makes the new row's runs current and keeps the capacity of both buffers.
            std::swap(runs_, nextRuns_);
        }
    };
    // A translucent tint leaves nothing opaque, and a band under 8 texels either way is not split
    // off. The differences are negative where the rect misses the band, which also ends up here.
    if (color.a < 255 || cx1 - cx0 < 8 || cy1 - cy0 < 8) {
        blended(vx0, vy0, vx1, vy1);
        return;
    }
    // The five parts tile the visible box without overlapping; an overlap would blend the shared
    // pixels twice.
    blended(vx0, vy0, vx1, cy0);       // below the opaque band
    blended(vx0, cy0, cx0, cy1);       // beside it
    piece(cx0, cy0, cx1, cy1, false);  // the band itself
    blended(cx1, cy0, vx1, cy1);
    blended(vx0, cy1, vx1, vy1);       // above it
}

void FrameBuilder::drawLine(const LineRenderer& lr, const View& view) {
    linePoints_.clear();
    const SceneObject& obj = lr.object();
    // Only the points go through the object's transform. The widths below are scaled by pixels per
    // unit alone, so the object's scale does not thicken the line.
    for (const Vec3& p : lr.points()) linePoints_.push_back(view.toScreen(lr.useWorldSpace ? p : obj.localToWorld(p)));
    strip_.add(list_, linePoints_, lr.startWidth * view.ppu, lr.endWidth * view.ppu, lr.startColor, lr.endColor);
}

void FrameBuilder::drawParticles(const ParticleEffect& pe, const View& view) {
    const bool ownSprite = pe.sprite && pe.sprite->texture && !pe.sprite->rect.empty();
    const int slot = textures_.slotFor(ownSprite ? pe.sprite->texture : dot_);
    const UvRect uv = ownSprite ? uvOf(*pe.sprite) : UvRect{};
    // The particle's size sets its width, and the height follows the sprite's shape: a 64 x 32
    // rect gives 0.5.
    const float aspect = ownSprite ? float(pe.sprite->rect.h) / float(pe.sprite->rect.w) : 1.0f;
    for (int i = 0; i < pe.aliveCount(); ++i) {
        const ParticleEffect::Particle& p = pe.particle(i);
        const Color color = pe.colorAt(p);
        if (color.a <= 0) continue;
        // Half the width in pixels: size 0.5 at 100 pixels per unit gives 25.
        const float half = pe.sizeAt(p) * view.ppu * 0.5f;
        const Vec2 centre = view.toScreen({p.position.x, p.position.y, 0});
        // Screen y runs down, so a counter-clockwise world turn is clockwise here.
        const float r = -p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        const Vec2 ax{cs * half, sn * half}, ay{-sn * half * aspect, cs * half * aspect};
        // `ay` points down the screen when unrotated, so adding it gives the bottom corners, which
        // addQuad expects first.
        const Vec2 corners[4] = {centre - ax + ay, centre + ax + ay, centre + ax - ay, centre - ax - ay};
        list_.addQuad(slot, corners, uv, toRgba8(color));
    }
}

// --- the UI ----------------------------------------------------------------------------------------

void FrameBuilder::collectUi() {
    const Engine::Registries& reg = engine_.registries();
    canvases_.clear();
    for (size_t i = 0; i < reg.canvases.size(); ++i)
        if (const Canvas* c = reg.canvases[i]; c && c->object().activeInHierarchy())
            canvases_.push_back({(uint64_t(uint32_t(c->sortOrder) ^ 0x80000000u) << 32) | i, c});
    std::sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, canvas] : canvases_) drawUiNode(canvas->object(), canvas->scaleFactor(), true);
}

// Nine pieces: the corners and edges keep the sprite's shape, the middle stretches. Screen y runs down,
// texture rows up.
void FrameBuilder::drawSliced(const Image& image, float left, float top, float right, float bottom, Rgba8 color) {
    const Sprite& s = *image.sprite;
    const Insets& b = image.sliceBorder;
    // One scale serves all borders, the largest at which the whole sprite fits the box. A 32 x 32
    // sprite in a 200 x 64 box gets 2, so a border of 8 texels takes 16 pixels.
    const float k = std::min((right - left) / float(s.rect.w), (bottom - top) / float(s.rect.h));
    const int tx[4] = {s.rect.x, s.rect.x + int(b.left), s.rect.x + s.rect.w - int(b.right), s.rect.x + s.rect.w};
    const int ty[4] = {s.rect.y, s.rect.y + int(b.bottom), s.rect.y + s.rect.h - int(b.top), s.rect.y + s.rect.h};
    const float sx[4] = {left, left + b.left * k, right - b.right * k, right};
    const float sy[4] = {bottom, bottom - b.bottom * k, top + b.top * k, top};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const IntRect piece{tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
            // Pieces with no texels (a border of 0) or no room on screen are left out, which also
            // keeps the divisions below from meeting a zero.
            if (piece.w <= 0 || piece.h <= 0 || sx[i + 1] <= sx[i] || sy[j + 1] >= sy[j]) continue;
            const Vec2 ex{(sx[i + 1] - sx[i]) / float(piece.w), 0}, ey{0, (sy[j + 1] - sy[j]) / float(piece.h)};
            drawPicture(s.texture, piece, {sx[i], sy[j]}, ex, ey, color);
        }
}

// Draws a node and then its children in order, so children lie over their parent and later
// siblings over earlier ones. An inactive node hides its whole subtree, while one without a UiRect
// draws nothing itself and still passes on to its children.
void FrameBuilder::drawUiNode(const SceneObject& node, float scale, bool canvasRoot) {
    if (!node.activeSelf()) return;
    if (!canvasRoot && node.getComponent<Canvas>()) return;  // a nested canvas draws in its own turn
    if (const UiRect* rect = node.getComponent<UiRect>()) {
        const Rect r = rect->screenRect();
        // screenRect() counts y from the bottom: on a screen 600 high, y 100 and height 50 give a
        // top of 450.
        const float top = float(engine_.screenHeight()) - (r.y + r.h);
        const Image* image = node.getComponent<Image>();
        if (image && image->visible) {
            Color color = image->color;
            if (const Button* b = node.getComponent<Button>(); b && !b->interactable) color = color * b->disabledTint;
            const bool sprite = image->sprite && image->sprite->texture && !image->sprite->rect.empty();
            float left = r.x, right = r.x + r.w, t = top, bottom = top + r.h;
            if (sprite && image->preserveAspect) {
                // The largest box of the sprite's shape that fits, centred.
                const float aspect = float(image->sprite->rect.w) / float(image->sprite->rect.h);
                // A square sprite in a 200 x 100 box becomes 100 x 100, with its left edge moved
                // in by 50.
                const float w = std::min(r.w, r.h * aspect), h = w / aspect;
                left = r.x + (r.w - w) * 0.5f;
                right = left + w;
                t = top + (r.h - h) * 0.5f;
                bottom = t + h;
            }
            if (color.a > 0) {
                if (sprite && image->sliceBorder != Insets{})
                    drawSliced(*image, left, t, right, bottom, toRgba8(color));
                else if (sprite) {
                    const Sprite& s = *image->sprite;
                    // Drawing starts at the bottom-left corner, and `ey` is negative because
                    // texture rows go up while screen y goes down.
                    const Vec2 ex{(right - left) / float(s.rect.w), 0}, ey{0, -(bottom - t) / float(s.rect.h)};
                    drawPicture(s.texture, s.rect, {left, bottom}, ex, ey, toRgba8(color));
                } else
                    list_.addRect(kNoTexture, left, t, right, bottom, {}, toRgba8(color));
            }
        }
        // The label comes after the image so that it lies on top, and it gets the node's full
        // rect, not the box narrowed by preserveAspect.
        if (const TextLabel* label = node.getComponent<TextLabel>(); label && label->visible)
            text_.draw(*label, r.x, top, r.w, r.h, scale, textures_, list_);
    }
    for (const auto& child : node.children()) drawUiNode(*child, scale, false);
}

}  // namespace engine::render
