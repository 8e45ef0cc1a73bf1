#pragma once
// Scene objects: a named node with a tag, an active flag, a transform, ordered children and components.
// Parents own their children; everything else holds Ref<SceneObject>. The tree stands below the engine
// context: joining a live scene and (de)activation reach the components only through Component's hooks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class Context;

// The top of one scene's tree as its objects see it: the roots in order, whether the scene runs, and the
// scene and engine context the objects belong to. Each Scene holds one.
struct SceneTop {
    Scene* scene = nullptr;
    Context* context = nullptr;
    std::vector<std::shared_ptr<SceneObject>> roots;
    bool live = false;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(std::string name, SceneTop* top);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    Scene* scene() const { return top_->scene; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }
    // Chain of names from the scene root, joined by "/".
    std::string path() const;

    // Activation. setActive takes effect at once: enable/disable hooks run before it returns
    // (parent first on the way in, children first on the way out).
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    // Throws std::out_of_range naming the object and the index.
    SceneObject& child(int index) const;
    SceneObject* findChild(std::string_view name) const;       // direct children only
    SceneObject* find(std::string_view path);                   // "a/b/c" below this object
    SceneObject& createChild(std::string name);
    // Moves this object under a new parent (nullptr: a root of its scene), keeping its local transform.
    void setParent(SceneObject* newParent);
    int siblingIndex() const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }

    // Transform. Rotation is about z, in degrees; world values follow the parent chain.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    // Moves along the object's own axes (its rotation applied).
    void translate(Vec3 delta);
    Vec3 localToWorld(Vec3 local) const;
    Vec3 worldToLocal(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponentPtr(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Like getComponent, but a missing component is an error the engine boundary reports.
    template <class T>
    T& require() const {
        if (auto* t = getComponent<T>()) return *t;
        throw MissingObjectError(std::string("no ") + typeid(T).name() + " on '" + name_ + "'");
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void addComponentPtr(std::shared_ptr<Component> c);

    // Deep copy of this object, its components and children, added next to it (same parent).
    SceneObject& clone(SceneObject* newParent = nullptr);

    // Engine side.
    bool live() const { return live_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Component;
    friend class Scene;
    friend class Context;
    friend class Engine;
    void makeLive();                       // joins a running scene
    void propagateActivation(bool becameActive);
    void detachFromParentList();
    void moveTo(SceneTop* top);            // this object and its children now belong to `top`'s scene
    std::shared_ptr<SceneObject> cloneInto(SceneTop* top) const;

    std::string name_;
    std::string tag_ = "Untagged";
    SceneTop* top_;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroyRequested_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine
