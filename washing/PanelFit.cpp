#include "washing/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/ui/Ui.h"
#include "shell/SoundEffects.h"

namespace {

// The width of a row of `buttons` buttons with the panel's padding at both ends.
float rowWidth(int buttons) {
    return 2 * PanelFit::kPadding + float(buttons) * PanelFit::kButton + float(buttons - 1) * PanelFit::kGap;
}

void show(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

void PanelFit::start() { state_.assign(panels.size(), State{}); }

void PanelFit::update() {
    for (size_t i = 0; i < panels.size() && i < state_.size(); ++i) layOut(i);
}

void PanelFit::layOut(size_t i) {
    Panel& p = panels[i];
    State& st = state_[i];
    engine::SceneObject* panel = p.panel.getOrNull();
    if (!panel) return;
    const bool open = panel->activeSelf();
    if (open && !st.open) st.page = 0;
    st.open = open;
    auto& ui = panel->require<engine::UiRect>();
    const engine::Canvas* canvas = ui.canvas();
    if (!canvas) return;

    // As many choices as fit beside the close button; else pages, with an arrow at each end.
    const engine::Rect area = canvas->safeRect();
    const float from = area.x + kMargin, to = area.x + area.w - kMargin;
    const int n = int(p.choices.size());
    const float room = to - from;
    const int fits = int(std::floor((room - 2 * kPadding + kGap) / (kButton + kGap)));
    if (n + 1 <= fits) {
        st.pages = 1;
        st.perPage = std::max(n, 1);
    } else {
        st.pages = (n + std::max(fits - 3, 1) - 1) / std::max(fits - 3, 1);
        st.perPage = (n + st.pages - 1) / st.pages;   // pages of even length
    }
    st.page = std::clamp(st.page, 0, st.pages - 1);
    const bool paged = st.pages > 1;
    const int buttons = st.perPage + 1 + (paged ? 2 : 0);
    const float width = rowWidth(buttons);
    // Drawn smaller only where not even one choice a page fits.
    const float scale = std::clamp(room / width, 0.5f, 1.0f);

    ui.sizeDelta.x = width;
    ui.anchoredPosition.x = 0;   // centred
    if (panel->localScale().x != scale) panel->setLocalScale({scale, scale, 1});

    int slot = 0;
    const auto slotX = [](int s) { return kPadding + kButton * 0.5f + float(s) * (kButton + kGap); };
    if (auto* prev = p.previous.getOrNull()) {
        show(prev, paged);
        if (paged) place(*prev, slotX(slot++), scale);
    }
    for (int c = 0; c < n; ++c) {
        engine::SceneObject* choice = p.choices[size_t(c)].getOrNull();
        const bool onPage = c / st.perPage == st.page;
        show(choice, onPage);
        if (choice && onPage) place(*choice, slotX(slot + c % st.perPage), scale);
    }
    slot += st.perPage;
    if (auto* next = p.next.getOrNull()) {
        show(next, paged);
        if (paged) place(*next, slotX(slot++), scale);
    }
    if (auto* close = p.close.getOrNull()) place(*close, slotX(slot), scale);
}

// A button of a panel, its centre `x` canvas units from the panel's left end. A UI rectangle scales on
// its own, not its children: a smaller panel scales its buttons along, their places with them.
void PanelFit::place(engine::SceneObject& o, float x, float scale) {
    auto& ui = o.require<engine::UiRect>();
    ui.anchorMin = ui.anchorMax = {0, 0.5f};
    ui.pivot = {0.5f, 0.5f};
    ui.sizeDelta = {kButton, kButton};
    ui.anchoredPosition = {x * scale, 0};
    if (o.localScale().x != scale) o.setLocalScale({scale, scale, 1});
}

void PanelFit::turnPage(size_t panel, int by) {
    if (panel >= state_.size() || state_[panel].pages < 2) return;
    State& st = state_[panel];
    st.page = ((st.page + by) % st.pages + st.pages) % st.pages;
    const Panel& p = panels[panel];
    if (auto* arrow = (by > 0 ? p.next : p.previous).getOrNull())
        effects::play(arrow->getComponent<engine::SoundSource>());
}

void PanelFit::swipeBegins(size_t panel) {
    if (panel < state_.size()) state_[panel].swipeArmed = true;
}

// A finger moving left brings the next page in from the right, as on a phone's own screens.
void PanelFit::swipeMoves(size_t panel, const engine::PointerEvent& e) {
    if (panel >= state_.size() || !state_[panel].swipeArmed) return;
    const engine::SceneObject* o = panels[panel].panel.getOrNull();
    const engine::Canvas* canvas = o ? o->require<engine::UiRect>().canvas() : nullptr;
    if (!canvas) return;
    const engine::Vec2 d = (e.position - e.pressPosition) * (1 / canvas->scaleFactor());
    if (std::fabs(d.x) < kSwipe || std::fabs(d.x) < 2 * std::fabs(d.y)) return;
    state_[panel].swipeArmed = false;
    turnPage(panel, d.x < 0 ? 1 : -1);
}
