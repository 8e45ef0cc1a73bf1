/*
 * Keeps the root objects of a scene and the list of scenes that can be loaded. Objects reach their
 * scene through a pointer to its SceneTop, so moving a root between scenes means releasing it from
 * one list and adopting it into the other. Scenes resolves a name to an index and records it as a
 * pending load; nothing is built or torn down here.
 */
#include "engine/Scene.h"

#include "engine/Log.h"

namespace engine {

Scene::Scene(Context& engine, std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    // Objects keep the address of top_, so it must be filled before the first root is created and
    // must outlive them.
    top_.scene = this;
    top_.context = &engine;
}

Scene::~Scene() = default;

SceneObject& Scene::createRoot(std::string name) {
    auto obj = std::make_shared<SceneObject>(std::move(name), &top_);
    top_.roots.push_back(obj);
    // The root is in the list before its hooks run, so they can already find it. In a scene that
    // isn't live yet, no hooks run here.
    if (top_.live) obj->makeLive();
    return *obj;
}

SceneObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : top_.roots) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name: when the rest of the path fails under one, the search goes on
        // with the next. Below the root, SceneObject::find follows just the first match.
        if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// Repoints the whole subtree but runs no hooks and leaves parent_ alone, so the object must be a
// root already taken out of its old list.
void Scene::adoptRoot(std::shared_ptr<SceneObject> obj) {
    obj->moveTo(&top_);
    top_.roots.push_back(std::move(obj));
}

// Returns null when obj isn't a root here. Until it is adopted elsewhere, the released object
// still points to this scene's top_.
std::shared_ptr<SceneObject> Scene::releaseRoot(SceneObject* obj) {
    auto& roots = top_.roots;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == obj) {
            auto p = roots[i];
            roots.erase(roots.begin() + long(i));
            return p;
        }
    }
    return nullptr;
}

void Scenes::add(std::string name, SceneBuilder builder) { list_.push_back({std::move(name), std::move(builder)}); }

// With repeated names the first entry wins. The -1 for a missing name is what request() turns into
// the logged error.
int Scenes::indexOf(const std::string& name) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return int(i);
    return -1;
}

// Throws std::out_of_range for a bad index; a negative one becomes a huge size_t and fails the
// same check.
const std::string& Scenes::nameAt(int index) const { return list_.at(size_t(index)).name; }

std::vector<std::string> Scenes::names() const {
    std::vector<std::string> out;
    for (auto& e : list_) out.push_back(e.name);
    return out;
}

void Scenes::request(int index, int framesToWait, const std::string& what) {
    if (index < 0 || index >= count()) {
        log_.error("Scene " + what +
                            " couldn't be loaded because it has not been added to the build list");
        return;
    }
    // A later request in the same frame wins, as the last word on where to go.
    pendingIndex_ = index;
    // Replaced together with the index, so loadScene after loadSceneAsync also drops the one-frame
    // wait.
    pendingFrames_ = framesToWait;
}

// persistent_ must exist by now, while active_ may be null.
SceneObject* Scenes::find(std::string_view path) const {
    if (active_)
        if (SceneObject* o = active_->find(path)) return o;
    return persistent_->find(path);
}

void Scenes::loadScene(const std::string& name) { request(indexOf(name), 0, "'" + name + "'"); }
void Scenes::loadScene(int buildIndex) { request(buildIndex, 0, "with build index " + std::to_string(buildIndex)); }
void Scenes::loadSceneAsync(const std::string& name) { request(indexOf(name), 1, "'" + name + "'"); }
void Scenes::loadSceneAsync(int buildIndex) {
    request(buildIndex, 1, "with build index " + std::to_string(buildIndex));
}

}  // namespace engine
