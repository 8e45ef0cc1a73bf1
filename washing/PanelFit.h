#pragma once
// Lays out the decoration panels (the strips of colour, sticker and tyre choices across the top of the
// bay; the decoration buttons step aside while one is open). Every button of a panel is big enough for a
// child's finger, with room to aim between them; where the choices do not all fit in the row across the
// screen, the panel shows them a page at a time, with an arrow at each end of the row and a swipe across
// the panel to turn the page (both wrap round). A panel opens on its first page.
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
struct PointerEvent;
}

class PanelFit : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PanelFit)
public:
    static constexpr float kGap = 20;       // canvas units between two buttons of a panel
    static constexpr float kMargin = 60;    // from the screen's sides (clear of a notch) to a panel's ends
    static constexpr float kButton = 150;   // a choice, a page arrow, the close button: 9 mm on a small phone
    static constexpr float kPadding = 25;   // from the panel's edges to its buttons
    // Sideways travel that turns a page: more than a button's width, so a swipe never also picks.
    static constexpr float kSwipe = 160;

    struct Panel {
        engine::Ref<engine::SceneObject> panel;
        engine::Ref<engine::SceneObject> close;
        engine::Ref<engine::SceneObject> previous, next;   // the page arrows
        std::vector<engine::Ref<engine::SceneObject>> choices;
    };

    std::vector<Panel> panels;

    void start() override;
    void update() override;

    // Bound to the arrows: the next page (by +1) or the one before (-1), wrapping round.
    void turnPage(size_t panel, int by);
    // Bound to the press and drag events of a panel and of its buttons.
    void swipeBegins(size_t panel);
    void swipeMoves(size_t panel, const engine::PointerEvent& e);

    int page(size_t panel) const { return panel < state_.size() ? state_[panel].page : 0; }
    int pageCount(size_t panel) const { return panel < state_.size() ? state_[panel].pages : 0; }

private:
    struct State {
        int page = 0, pages = 1, perPage = 1;
        bool open = false;
        bool swipeArmed = false;   // the finger on this panel has not turned a page yet
    };
    void layOut(size_t i);
    static void place(engine::SceneObject& o, float x, float scale);

    std::vector<State> state_;
};
