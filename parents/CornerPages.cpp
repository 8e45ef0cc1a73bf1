/*
 * Shows one page by activating it and deactivating the others, and keeps its index in a static.
 */
#include "parents/CornerPages.h"

#include <algorithm>

#include "engine/Engine.h"

int CornerPages::lastPage = 0;

// The inner max keeps clamp's upper bound at 0 when there are no pages; Show(0) then returns at
// once.
void CornerPages::start() { Show(std::clamp(lastPage, 0, std::max(0, int(Pages.size()) - 1))); }

void CornerPages::Show(int page) {
    if (page < 0 || page >= int(Pages.size())) return;
    shown_ = lastPage = page;
    for (size_t k = 0; k < Pages.size(); ++k) {
        Pages[k]->setActive(int(k) == page);
        if (ShowChosen && k < Tabs.size()) ShowChosen(*Tabs[k], int(k) == page);
    }
}

void CornerPages::Back() {
    log().debug("Parents' corner: back to the game");
    scenes().loadScene(HomeScene);
}
