#pragma once
// The lists the frame walks: every behaviour of a live scene, and the renderers, colliders, cameras and
// canvases that registered while their object is live. Entries of destroyed objects are nulled at once
// and compacted at the end of the frame, so a pass never sees its list shift under it.
#include <vector>

namespace engine {

class Behaviour;
class SpriteRenderer;
class LineRenderer;
class ParticleEffect;
class Animator;
class Collider;
class Camera;
class Canvas;

struct Registries {
    std::vector<Behaviour*> behaviours;
    std::vector<SpriteRenderer*> sprites;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleEffect*> particles;
    std::vector<Animator*> animators;
    std::vector<Collider*> colliders;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
};

// Leaves a list: the entry is nulled at once, and the list compacted at the end of the frame.
template <class T>
void unregisterFrom(std::vector<T*>& list, const T* item) {
    for (auto& p : list)
        if (p == item) p = nullptr;
}

}  // namespace engine
