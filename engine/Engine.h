#pragma once
// The engine: the context (engine/Context.h) with the frame on top. Engine::step is the one place that
// decides what runs when (see Engine.cpp); it also starts the first scene and carries out destroys and
// scene loads at their point in the frame. What the passes keep between frames is the engine's own.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Context.h"

namespace engine {

class Camera;

class Engine : public Context {
public:
    Engine();
    ~Engine();

    // The screen's edges that are taken (pixels): by notches and rounded corners, and then by what an ad
    // view (the banner) shows at an edge (engine/ui/Ui.h).
    Insets safeArea() const;

    // Loads a scene at once (before the first frame).
    bool startScene(const std::string& name);
    bool startScene(int buildIndex);

    // One frame of `dt` seconds (clamped to the maximum frame time).
    void step(float dt);

    Camera* mainCamera() const;

    // Called after each frame's steps: the front end renders here.
    std::function<void()> onFrameEnd;
    // Extra sections of the scenario runner's JSON dump: name -> a function giving a JSON value.
    std::vector<std::pair<std::string, std::function<std::string()>>> dumpSections;

private:
    void compactRegistries();

    void startPass();
    void fixedPass(int steps);
    void contactsPass();
    void pointerPass();
    void updatePass();
    void animationPass();
    void applyDestroys();
    void applySceneLoad();

    void loadNow(int index);
    void unloadScene(Scene& scene);
    void destroyNow(SceneObject& obj);
    // A UI handler (a button's click, an event relay's handlers) on `obj`, run at the engine boundary.
    template <class Fn>
    bool guardedHandler(SceneObject& obj, Fn&& fn);

    struct PassState;   // what the passes keep from frame to frame (Engine.cpp)
    std::unique_ptr<PassState> pass_;
};

template <class Fn>
bool Engine::guardedHandler(SceneObject& obj, Fn&& fn) {
    return runGuarded(fn, [&](const char* what) { log_.error("UI handler on '" + obj.name() + "' failed: " + what); });
}

}  // namespace engine
