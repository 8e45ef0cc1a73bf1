#pragma once
// The parents' corner: a row of tabs down the left, one page of settings at a time beside them, and the
// way back to the game. Reopened (or rebuilt in another language) it shows the page it showed last.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

class CornerPages : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CornerPages)
public:
    std::vector<engine::Ref<engine::SceneObject>> Tabs;    // one button a page, in page order
    std::vector<engine::Ref<engine::SceneObject>> Pages;
    std::string HomeScene = "CarSelectionScene1";
    // Tints a tab (or any option button) as chosen or not (the look is the scene's).
    std::function<void(engine::SceneObject&, bool)> ShowChosen;

    // The page shown last in this run, kept across a rebuild of the scene.
    static int lastPage;

    void start() override;
    void Show(int page);
    void Back();

    int shown() const { return shown_; }

private:
    int shown_ = -1;
};
