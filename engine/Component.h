#pragma once
// A component is one piece of an object: a behaviour, a renderer, a collider, a UI element ...
// Components are owned by their object; anything else holds a Ref.
#include <memory>
#include <string>

#include "engine/Handle.h"

namespace engine {

class SceneObject;
class Context;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    bool attached() const { return object_ != nullptr; }
    // The engine context the object lives in (see engine/Context.h).
    Context& engine() const;
    virtual const char* typeName() const = 0;
    // A copy of the configuration for cloning; the copy is attached to nothing.
    virtual std::shared_ptr<Component> cloneComponent() const = 0;

    // Called by the object when it joins or leaves a live scene (renderers register, colliders too).
    virtual void attachToEngine() {}
    virtual void detachFromEngine() {}
    // Called when the object becomes active or inactive in the hierarchy while live.
    virtual void onObjectActivated() {}
    virtual void onObjectDeactivated() {}

protected:
    Component() = default;
    // Copies carry configuration only: the owner is set when the copy is added to an object.
    Component(const Component&) : std::enable_shared_from_this<Component>() {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

// A weak handle to a component that is already on an object.
template <class T>
Ref<T> refOf(T& component) {
    return Ref<T>(std::static_pointer_cast<T>(component.shared_from_this()));
}

// Gives a component class its type name and its clone.
#define ENGINE_COMPONENT(Cls)                                                            \
public:                                                                                  \
    const char* typeName() const override { return #Cls; }                               \
    std::shared_ptr<::engine::Component> cloneComponent() const override {               \
        return std::make_shared<Cls>(*this);                                             \
    }

}  // namespace engine
