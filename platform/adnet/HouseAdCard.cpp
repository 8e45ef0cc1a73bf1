#include "platform/adnet/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace adnet {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kOverlayOrder = 30000;
// The banner strip's height in canvas units: on a phone held sideways about the 32 points of a banner
// there (89 pixels of a 2400 x 1080 screen), on a tablet about its 50.
constexpr float kBannerHeight = 80;
constexpr Color kInk = Color::rgba8(43, 33, 64);
constexpr Color kPaper = Color::rgba8(255, 250, 232);
constexpr Color kTeal = Color::rgba8(38, 190, 180);
constexpr Color kSun = Color::rgba8(255, 206, 60);
constexpr Color kCoral = Color::rgba8(255, 110, 96);

// A rounded box with a dark outline; a radius of half the smaller side makes a disc.
engine::SpritePtr roundedBox(int w, int h, float radius, Color fill) {
    // Nothing is cached: each call computes a new texture pixel by pixel, 1,040,000 of them for
    // the 1300 x 800 card.
    auto t = std::make_shared<engine::Texture>(w, h, "house ad box");
    const float outline = 8;
    for (int y = 0; y < h; ++y) {
        engine::Rgba8* row = t->row(y);
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded edge, negative inside. px and py measure how far the
            // pixel's centre lies beyond the inner box left after taking the radius off each side.
            // Halfway up the card's left edge (width 1300, radius 70), x = 0 gives px = 649.5 -
            // 580 = 69.5 and a negative py, so d = -0.5 and the pixel is fully covered.
            const float px = std::fabs(float(x) + 0.5f - float(w) * 0.5f) - (float(w) * 0.5f - radius);
            const float py = std::fabs(float(y) + 0.5f - float(h) * 0.5f) - (float(h) * 0.5f - radius);
            const float d = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - radius;
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The outline grows inwards, so the box keeps its size: at d = -7.5 the ink is 1 and
            // at d = -8.5 it is 0, with a one-pixel blend between.
            const float ink = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
            Color c = Color::lerp(fill, kInk, ink);
            c.a *= inside;
            row[x] = engine::toRgba8(c);
        }
    }
    t->apply();
    return engine::Sprite::create(t);
}

engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size) {
    engine::SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().at(anchor, position, size);
    return o;
}

engine::SceneObject& box(engine::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                         float radius, Color fill) {
    engine::SceneObject& o = element(parent, name, anchor, position, size);
    o.addComponent<engine::Image>().sprite = roundedBox(int(size.x), int(size.y), radius, fill);
    return o;
}

// Positions count from the parent's centre. The parameter `box` is the label's size and hides the
// function of that name in here.
engine::TextLabel& text(engine::SceneObject& parent, const std::string& name, const std::string& words, float size,
                        Vec2 position, Vec2 box, Color color = kInk) {
    auto& l = element(parent, name, {0.5f, 0.5f}, position, box).addComponent<engine::TextLabel>();
    l.text = words;
    l.fontSize = size;
    l.color = color;
    l.bold = true;
    return l;
}

const char* headline(engine::AdFormat f) {
    switch (f) {
        case engine::AdFormat::AppOpen: return "Welcome back!";
        case engine::AdFormat::Interstitial: return "Bubble break!";
        case engine::AdFormat::Rewarded:
        case engine::AdFormat::RewardedInterstitial: return "Surprise time!";
    }
    return "";
}

}  // namespace

// The ad has the screen to itself: the game stands still under it until it closes.
void HouseAdCard::onEnable() { engine().pauseGameUnder(object()); }
void HouseAdCard::onDisable() { engine().resumeGame(object()); }

void HouseAdCard::update() {
    // Back closes the ad, as on a phone.
    if (input().backPressed()) {
        close();
        return;
    }
    if (!onReward || rewarded_) return;
    // The game's own clock stands still while the card is up.
    countdown = std::max(0.0f, countdown - time().realDeltaTime);
    if (countdown > 0) {
        const int seconds = int(std::ceil(countdown));
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            if (auto* l = countdownText.getOrNull())
                l->text = engine().catalogue().format("Your reward in {seconds}…", {{"seconds", std::to_string(seconds)}});
        }
        return;
    }
    rewarded_ = true;
    if (auto* l = countdownText.getOrNull()) l->text = engine().catalogue()("Reward earned! Tap the X.");
    onReward();
}

// Grants nothing itself: onReward is called only from update, so closing during the countdown can
// run onClose without a reward.
void HouseAdCard::close() {
    if (closed_) return;   // two taps in one frame close it once
    closed_ = true;
    engine().destroy(object());
    if (onClose) onClose();
}

HouseAdCard& buildHouseAdCard(engine::Engine& engine, engine::AdFormat format, float countdown) {
    engine::SceneObject& root = engine.scenes().persistent().createRoot("HouseAd");
    root.addComponent<engine::Canvas>().sortOrder = kOverlayOrder;
    auto& card = root.addComponent<HouseAdCard>();
    const engine::Catalogue& tr = engine.catalogue();

    // The shade takes every tap that misses the card, so nothing behind it is touched.
    auto& shade = element(root, "Shade", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    shade.require<engine::UiRect>().stretch();
    shade.addComponent<engine::Image>().color = Color::rgba8(20, 16, 40, 200);

    auto& panel = box(root, "Card", {0.5f, 0.5f}, {0, -20}, {1300, 800}, 70, kPaper);
    // The handler looks up onClick at the tap, not now, so it can be assigned after the card is
    // built.
    panel.addComponent<engine::Button>().click([&card] {
        if (card.onClick) card.onClick();
    });
    box(panel, "Stripe", {0.5f, 1}, {0, -110}, {1180, 150}, 60, kTeal);
    // Wide enough for the word "ad" in every language ("Annuncio"), the headline between it and the close.
    auto& badge = box(panel, "AdBadge", {0, 1}, {210, -110}, {320, 120}, 60, kSun);
    text(badge, "Text", tr("Ad"), 60, {0, 4}, {260, 100});
    auto& title = text(panel, "Headline", tr(headline(format)), 68, {100, 290}, {680, 110}, Color::white());
    title.outlineWidth = 4;
    title.outlineColor = kInk;
    text(panel, "Body", tr("This is an ad.\nThe game goes on when you close it."), 52, {0, 90}, {1150, 200});
    // A row of soap bubbles to fill the card with something cheerful.
    const Color bubbles[] = {kTeal, kSun, kCoral, Color::rgba8(120, 160, 255), kTeal};
    // Centres run from -400 to 400 in steps of 200, large and small in turn. A radius of half the
    // size makes each box a disc, and with raycastTarget off the bubbles take no taps themselves.
    for (int i = 0; i < 5; ++i) {
        const float size = i % 2 ? 90.0f : 130.0f;
        box(panel, "Bubble" + std::to_string(i), {0.5f, 0.5f}, {-400.0f + 200.0f * float(i), -110}, {size, size},
            size / 2, bubbles[i]).require<engine::Image>().raycastTarget = false;
    }
    const bool rewarded = format == engine::AdFormat::Rewarded || format == engine::AdFormat::RewardedInterstitial;
    // Other formats ignore the `countdown` argument and leave countdownText unset, which update
    // checks for. The label starts blank and gets its words from the first update that counts.
    if (rewarded) {
        auto& l = text(panel, "Countdown", "", 60, {0, -270}, {1150, 100}, kCoral);
        card.countdownText = engine::refOf(l);
        card.countdown = countdown;
    }
    // Big enough for small fingers, in the corner where a grown-up looks for it.
    auto& close = box(panel, "Close", {1, 1}, {-110, -110}, {180, 180}, 90, kCoral);
    close.addComponent<engine::Button>().click([&card] { card.close(); });
    text(close, "X", "X", 110, {0, 4}, {160, 160}, Color::white());
    return card;
}

engine::SceneObject& buildHouseBanner(engine::Engine& engine, std::function<void()> onClick) {
    engine::SceneObject& root = engine.scenes().persistent().createRoot("HouseBanner");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = kOverlayOrder - 1;
    canvas.adView = true;
    // A full-width strip along the bottom edge; the whole strip is the ad's to tap.
    auto& strip = root.createChild("Strip");
    auto& rect = strip.addComponent<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kBannerHeight};
    strip.addComponent<engine::Image>().color = Color::rgba8(206, 242, 238);
    strip.addComponent<engine::Button>().click([onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    auto& edge = strip.createChild("Edge");
    auto& edgeRect = edge.addComponent<engine::UiRect>();
    edgeRect.anchorMin = {0, 1};
    edgeRect.anchorMax = {1, 1};
    edgeRect.pivot = {0.5f, 1};
    edgeRect.sizeDelta = {0, 6};
    edge.addComponent<engine::Image>().color = kInk;
    edge.require<engine::Image>().raycastTarget = false;

    auto& card = box(strip, "Card", {0.5f, 0.5f}, {0, -3}, {480, 66}, 33, kPaper);
    card.require<engine::Image>().raycastTarget = false;
    auto& badge = box(card, "AdBadge", {0, 0.5f}, {120, 0}, {200, 52}, 26, kSun);
    badge.require<engine::Image>().raycastTarget = false;
    text(badge, "Text", engine.catalogue()("Ad"), 34, {0, 2}, {184, 46});
    const Color bubbles[] = {kTeal, kCoral, Color::rgba8(120, 160, 255), kTeal};
    for (int i = 0; i < 4; ++i) {
        const float size = i % 2 ? 32.0f : 44.0f;
        box(card, "Bubble" + std::to_string(i), {0, 0.5f}, {270.0f + 56.0f * float(i), 0}, {size, size}, size / 2,
            bubbles[i]).require<engine::Image>().raycastTarget = false;
    }
    return root;
}

}  // namespace adnet
