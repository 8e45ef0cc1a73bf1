#pragma once
// The UI layer: a canvas scaled from the 1920 x 1080 reference to the screen, rectangles anchored in
// their parent rectangle, images, buttons, event relays and text labels. UI draws over the world, in
// tree order (later siblings on top).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class Context;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;   // 0: scale by width, 1: by height, between: blended
    int sortOrder = 0;
    // The canvas of an ad view (the banner): it is placed clear of the notch alone, and the strip it shows
    // at the screen's edge is then taken from every other canvas's safe part (Engine::safeArea).
    bool adView = false;
    // A layout of fixed height (reference pixels, from the safe part's top): the canvas scales down when
    // the safe part is shorter (a banner over a home bar), so the whole layout stays in it. 0: none.
    float minSafeHeight = 0;

    // Reference pixels -> screen pixels.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units (screen / scale), origin bottom-left.
    Rect rect() const;
    // The part of it clear of the screen's taken edges (an ad view's: of the notch).
    Rect safeRect() const;
    void attachToEngine() override;
    void detachFromEngine() override;
};

// Placement of a UI element in its parent's rectangle (the canvas for top-level elements), in canvas
// units: the anchors pick a point (or a stretched area) of the parent, the pivot is the element's own
// reference point, anchoredPosition moves the pivot from the anchor, sizeDelta is the size (added to the
// anchored area when stretched). The object's local scale scales about the pivot.
class UiRect : public Component {
    ENGINE_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Rectangle in canvas units, scale applied. Stretched elements (anchors 0,0 to 1,1) cover their
    // parent's whole rectangle; every other element is placed in the parent's safe part, so a button
    // anchored to an edge keeps clear of a notch.
    Rect canvasRect() const;
    // Where this element's children are placed: its rectangle, less the screen's safe-area insets.
    Rect contentRect() const;
    bool stretched() const;
    // Rectangle in screen pixels.
    Rect screenRect() const;
    Canvas* canvas() const;

    // Shorthands for scene code.
    UiRect& at(Vec2 anchor, Vec2 position, Vec2 size);
    UiRect& stretch(float inset = 0);

private:
    Rect parentRect(bool safe) const;
    Rect placeIn(Rect parentRect) const;
};

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    SpritePtr sprite;            // none: a plain rectangle of `color`
    Color color = Color::white();
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Sprite pixels at each edge that keep their shape (drawn at the scale that fits the whole sprite
    // in the box); the middle stretches to fill it. A rounded strip drawn at any length, say.
    Insets sliceBorder;
    bool visible = true;
};

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    // Tint of the image while not interactable.
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.8f};
    std::vector<std::function<void()>> onClick;
    Button& click(std::function<void()> handler) {
        onClick.push_back(std::move(handler));
        return *this;
    }
    bool pressed() const { return pressed_; }
    void setPressed(bool p) { pressed_ = p; }

private:
    bool pressed_ = false;
};

struct PointerEvent {
    Vec2 position;   // screen pixels
    Vec2 delta;
    Vec2 pressPosition;
};

// Forwards the pointer events of its UI element to bound handlers.
class EventRelay : public Component {
    ENGINE_COMPONENT(EventRelay)
public:
    bool enabled = true;
    using Handler = std::function<void(const PointerEvent&)>;
    std::vector<Handler> onPointerDown, onPointerUp, onDrag, onClick;
};

enum class TextAlign { Left, Center, Right };

// How a label's text came out when it was last laid out for drawing.
struct TextFit {
    float fontSize = 0;   // the size drawn at, reference pixels (below fontSize when shrunk)
    Rect covered;         // what the glyphs cover, screen pixels from the box's bottom-left; empty: no text
    bool overflows = false;  // even at the smallest size the text does not fit its box
};

// Text inside the element's rectangle: wrapped at spaces to the box's width and, when the wrapped text
// is still too tall or a word too wide, drawn smaller until it fits (not below minFitScale of fontSize).
class TextLabel : public Component {
    ENGINE_COMPONENT(TextLabel)
public:
    std::string text;
    float fontSize = 48;        // reference pixels
    Color color = Color::rgba8(40, 40, 60);
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool richText = true;       // <b>, <color=#rrggbb[aa]>, <size=N>
    bool raycastTarget = false;
    bool visible = true;
    // Outline for readability on busy art.
    float outlineWidth = 0;
    Color outlineColor = Color::white();
    bool shrinkToFit = true;
    float minFitScale = 0.4f;
    // The distance from one line to the next, as a share of the font's own.
    float lineSpacing = 1;

    // Written by the text layout each time the label is drawn (or laid out without drawing); kept on
    // the label so the dump and layout checks read what the player sees.
    mutable TextFit fit;
    // The rectangle the text covers on screen (pixels, origin bottom-left); empty before any layout.
    Rect textRect() const;
};

// The screen's edges that are taken (pixels): by notches and rounded corners, and then by what an ad view
// (the banner) shows at an edge. Buttons, texts and panels keep clear of them, while backgrounds and
// dimmers still cover the whole screen. Each side is kept below half the screen.
Insets safeArea(const Context& engine);

}  // namespace engine
