/*
 * Refits the panels every frame from the current edges of the two corner buttons and the canvas
 * safe area. start() records where each panel's UI children sit at full size; update() scales and
 * shifts the panels, then applies each panel's scale to its recorded children.
 */
#include "washing/PanelFit.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"

namespace {

// The element's left and right edges in canvas units at its own size (a pulse on the button does not
// move the panels).
void edges(const engine::SceneObject& o, float& left, float& right) {
    // Scaling leaves the pivot in place, so dividing the width by the scale recovers the resting
    // edges: 120 wide at scale 1.2 counts as 100. The 0.01 floor avoids a division by zero.
    const auto& ui = o.require<engine::UiRect>();
    const engine::Rect r = ui.canvasRect();
    const float scale = std::max(0.01f, o.localScale().x);
    const float pivotX = r.x + r.w * ui.pivot.x, w = r.w / scale;
    left = pivotX - w * ui.pivot.x;
    right = left + w;
}

}  // namespace

void PanelFit::start() {
    for (auto& p : panels)
        if (p)
            for (auto& child : p->children())
                if (auto* ui = child->getComponent<engine::UiRect>()) parts_.push_back({child->ref(), ui->anchoredPosition});
}

void PanelFit::update() {
    if (!leftButton || !rightButton) return;
    float l0, l1, r0, r1;
    edges(*leftButton, l0, l1);
    edges(*rightButton, r0, r1);
    const float from = l1 + kGap, to = r0 - kGap;
    for (auto& p : panels) {
        if (!p) continue;
        auto& ui = p->require<engine::UiRect>();
        const engine::Canvas* canvas = ui.canvas();
        if (!canvas) continue;
        const engine::Rect area = canvas->safeRect();
        const float middle = area.x + area.w * 0.5f;
        // A panel 800 wide with 600 free gets scale 0.75. Below half size it stops shrinking and
        // may overlap a button.
        const float scale = std::clamp((to - from) / ui.sizeDelta.x, 0.5f, 1.0f);
        const float half = ui.sizeDelta.x * scale * 0.5f;
        // Centred where there is room, else pushed clear of the nearer button.
        const float centre = std::clamp(middle, from + half, std::max(from + half, to - half));
        if (p->localScale().x != scale) p->setLocalScale({scale, scale, 1});
        ui.anchoredPosition.x = centre - middle;
    }
    for (Part& part : parts_) {
        if (!part.object) continue;
        const float scale = part.object->parent()->localScale().x;
        if (part.object->localScale().x != scale) part.object->setLocalScale({scale, scale, 1});
        // Computed from the recorded place, not the current one, so repeated frames don't compound
        // the scale.
        part.object->require<engine::UiRect>().anchoredPosition = part.at * scale;
    }
}
