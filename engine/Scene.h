#pragma once
// Scenes and the build list. A scene is built by a function of the game's content; loads by name or
// build index are carried out after the current frame's steps (by Engine::step), a background load one
// frame later. The scenes stand below the engine context, which owns the build list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

class Context;
class Log;

class Scene {
public:
    Scene(Context& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Context& engine() const { return *top_.context; }
    bool live() const { return top_.live; }

    SceneObject& createRoot(std::string name);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return top_.roots; }
    // "a/b/c" from a root.
    SceneObject* find(std::string_view path) const;

private:
    friend class Context;
    friend class Engine;
    void adoptRoot(std::shared_ptr<SceneObject> obj);
    std::shared_ptr<SceneObject> releaseRoot(SceneObject* obj);
    std::string name_;
    int buildIndex_;
    SceneTop top_;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scenes {
public:
    explicit Scenes(Log& log) : log_(log) {}

    // The build list, in build order.
    void add(std::string name, SceneBuilder builder);
    int count() const { return int(list_.size()); }
    int indexOf(const std::string& name) const;   // -1 when missing
    const std::string& nameAt(int index) const;
    std::vector<std::string> names() const;

    // Requests; an unknown scene logs an error and the game stays where it is.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    void loadSceneAsync(const std::string& name);
    void loadSceneAsync(int buildIndex);

    Scene* active() const { return active_.get(); }
    Scene& persistent() { return *persistent_; }
    bool loadPending() const { return pendingIndex_ >= 0; }
    // Finds an object by path in the active scene, then the persistent one.
    SceneObject* find(std::string_view path) const;

private:
    friend class Context;
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    void request(int index, int framesToWait, const std::string& what);
    Log& log_;
    std::vector<Entry> list_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    int pendingFrames_ = 0;
};

}  // namespace engine
