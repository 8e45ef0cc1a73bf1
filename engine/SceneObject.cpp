/*
 * Implements the object tree: parent links, activation, 2D-style transforms, components and
 * cloning. Parents own their children through shared pointers and point back with a plain parent_,
 * while roots are owned by the list in their SceneTop. An object first gets linked into the tree
 * and then, if the place it joins is live, makeLive attaches its components and
 * propagateActivation runs their hooks. Those hooks may change the tree while it is being walked,
 * so the walks hold shared pointers and check sizes and state again at each step.
 */
#include "engine/SceneObject.h"

#include <cmath>
#include <functional>
#include <stdexcept>


namespace engine {

namespace {

// Turns p about the z axis, x towards y for positive degrees: (1, 0) by 90 gives about (0, 1).
// Zero returns early, so unrotated points come back without rounding.
Vec3 rotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

// Valid only once the component has been added to an object, since object_ is followed unchecked.
Context& Component::engine() const { return *object_->top_->context; }

SceneObject::SceneObject(std::string name, SceneTop* top) : name_(std::move(name)), top_(top) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// The flag changes even under an inactive parent or before the object is live, but hooks run only
// when the effective state of a live object changes.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (live_ && parentActive) propagateActivation(active);
}

// Parent first on the way in, children first on the way out. A behaviour's hooks (awake, onEnable,
// onDisable) run from its onObjectActivated/onObjectDeactivated; one of them may switch the object off,
// which ends the way in for the components and children after it.
void SceneObject::propagateActivation(bool becameActive) {
    auto self = shared_from_this();   // a callback may destroy or reparent us
    if (becameActive) {
        // Indexed with the size read again each time, since a hook may add or remove components
        // and invalidate iterators. The copy in c keeps the component alive through its own call.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy()) return;
            auto c = components_[i];
            c->onObjectActivated();
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            auto ch = children_[i];
            if (ch->activeSelf_ && activeInHierarchy()) ch->propagateActivation(true);
        }
    } else {
        for (size_t i = children_.size(); i-- > 0;) {
            // Hooks may have shrunk the list. With 5 children, if handling index 4 leaves 2,
            // indexes 3 and 2 are skipped and the walk resumes at 1.
            if (i >= children_.size()) continue;
            auto ch = children_[i];
            if (ch->activeSelf_) ch->propagateActivation(false);
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            auto c = components_[i];
            c->onObjectDeactivated();
        }
    }
}

SceneObject& SceneObject::child(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range for '" + name_ +
                                "', which has " + std::to_string(children_.size()) + " children");
    }
    return *children_[size_t(index)];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Takes the first child of each name without backtracking. An empty path gives this object, and so
// a trailing slash is harmless: "a/" finds a.
SceneObject* SceneObject::find(std::string_view path) {
    SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur;
}

SceneObject& SceneObject::createChild(std::string name) {
    auto obj = std::make_shared<SceneObject>(std::move(name), top_);
    obj->parent_ = this;
    // Linked before makeLive, because activation looks up through parent_ and hooks may search the
    // tree.
    children_.push_back(obj);
    if (live_) obj->makeLive();
    return *obj;
}

// Gives -1 when the object isn't in the list it points to, as for a root just released from its
// scene.
int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : top_->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

// Drops the list's owning reference, which may be the last, so the caller must hold one. parent_
// is left for the caller to update.
void SceneObject::detachFromParentList() {
    auto& list = parent_ ? parent_->children_ : top_->roots;
    std::erase_if(list, [this](const std::shared_ptr<SceneObject>& p) { return p.get() == this; });
}

// Local position, rotation and scale stay as they are, so the object generally moves in the world.
// It becomes the last child of newParent or, with null, the last root of its current scene.
void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so this also refuses an object as its own parent. It comes
    // before any change, so a throw leaves the tree untouched.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("cannot parent '" + name_ + "' under its own child");
    auto self = shared_from_this();
    const bool wasActive = activeInHierarchy();
    detachFromParentList();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(self);
        if (newParent->top_ != top_) moveTo(newParent->top_);
    } else {
        top_->roots.push_back(self);
    }
    // Hooks run only if the move changed the effective state; wasActive had to be read before the
    // old parent was lost.
    if (live_ && wasActive != activeInHierarchy()) propagateActivation(!wasActive);
}

void SceneObject::moveTo(SceneTop* top) {
    top_ = top;
    for (auto& c : children_) c->moveTo(top);
}

// Scale, then rotate, then shift, then the same in each ancestor. With scale 2, rotation 90 and
// position (5, 0, 0), local (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and (5, 2, 0).
Vec3 SceneObject::localToWorld(Vec3 local) const {
    Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = rotateZ(p, localRotation_) + localPosition_;
    return parent_ ? parent_->localToWorld(p) : p;
}

// Undoes localToWorld in reverse order, outermost ancestor first. An axis scaled to 0 can't be
// undone and gives 0 instead of a division by zero.
Vec3 SceneObject::worldToLocal(Vec3 world) const {
    Vec3 p = parent_ ? parent_->worldToLocal(world) : world;
    p = rotateZ(p - localPosition_, -localRotation_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// localPosition_ is in the parent's space, so the object's own scale and rotation play no part
// here or in setPosition.
Vec3 SceneObject::position() const { return parent_ ? parent_->localToWorld(localPosition_) : localPosition_; }

void SceneObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal(world) : world;
}

// Multiplies axis by axis and ignores rotation, so it is inexact under rotated, uneven scales: a
// child turned by 90 under a parent scaled (2, 1, 1) reports (2, 1, 1), though its y axis is the
// stretched one.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

// The sum isn't wrapped: 270 under 180 gives 450.
float SceneObject::rotation() const {
    float r = localRotation_;
    for (const SceneObject* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

// Moves along the object's own axes but in world units, as scale isn't applied: at rotation 90,
// (1, 0, 0) moves it by about (0, 1, 0).
void SceneObject::translate(Vec3 delta) { setPosition(position() + rotateZ(delta, rotation())); }

void SceneObject::addComponentPtr(std::shared_ptr<Component> c) {
    if (c->object_) throw std::logic_error("component already belongs to an object");
    c->object_ = this;
    components_.push_back(c);
    // On an object that isn't live, the component waits for makeLive to attach and activate it.
    if (!live_) return;
    c->attachToEngine();
    if (activeInHierarchy()) c->onObjectActivated();
}

void SceneObject::makeLive() {
    // The whole subtree is attached before the first activation hook runs, so a hook can rely on
    // components anywhere below it. These loops use iterators, so attachToEngine must not add
    // components or children to the object being walked.
    std::function<void(SceneObject&)> attach = [&](SceneObject& o) {
        o.live_ = true;
        for (auto& c : o.components_) c->attachToEngine();
        for (auto& ch : o.children_) attach(*ch);
    };
    attach(*this);
    if (activeInHierarchy()) propagateActivation(true);
}

// Copies the subtree unlinked and without hooks. The live_ flag isn't carried over, and components
// get object_ directly because addComponentPtr might attach them too early.
std::shared_ptr<SceneObject> SceneObject::cloneInto(SceneTop* top) const {
    auto copy = std::make_shared<SceneObject>(name_, top);
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    copy->localPosition_ = localPosition_;
    copy->localScale_ = localScale_;
    copy->localRotation_ = localRotation_;
    for (auto& c : components_) {
        auto cc = c->cloneComponent();
        cc->object_ = copy.get();
        copy->components_.push_back(cc);
    }
    for (auto& ch : children_) {
        auto cch = ch->cloneInto(top);
        cch->parent_ = copy.get();
        copy->children_.push_back(cch);
    }
    return copy;
}

SceneObject& SceneObject::clone(SceneObject* newParent) {
    // Null means beside the original: under the same parent, or among the roots of the same scene.
    SceneObject* parent = newParent ? newParent : parent_;
    SceneTop* top = parent ? parent->top_ : top_;
    auto copy = cloneInto(top);
    // Only the top of the copy is renamed; its descendants keep their names, so relative paths
    // still work.
    copy->name_ = name_ + "(Clone)";
    copy->parent_ = parent;
    if (parent) parent->children_.push_back(copy);
    else top->roots.push_back(copy);
    // Runs last, when the copy is complete and linked, so hooks see the finished tree.
    if (parent ? parent->live_ : top->live) copy->makeLive();
    return *copy;
}

}  // namespace engine
