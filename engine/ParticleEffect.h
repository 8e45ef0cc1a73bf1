#pragma once
// A CPU-simulated particle effect: emitted at the object's position, moving with gravity, growing or
// shrinking and fading over their life. The pool is allocated once; simulation allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Texture.h"

namespace engine {

class ParticleEffect : public Component {
    ENGINE_COMPONENT(ParticleEffect)
public:
    SpritePtr sprite;               // drawn per particle; none: a soft round dot
    Color startColor = Color::white();
    float emissionRate = 20;        // per second while playing
    int burst = 0;                  // emitted at once on play
    float lifetime = 1.0f;
    float startSpeed = 2.0f;
    float direction = 90;           // degrees, 90 = up
    float spread = 30;              // +- degrees
    Vec2 gravity{0, -2};
    float startSize = 0.3f;         // world units
    float endSize = 0.3f;
    float endAlpha = 0.0f;          // alpha multiplier at the end of life
    Vec2 emitArea{0, 0};            // emission box around the object
    bool loop = true;
    float duration = 1.0f;          // non-looping effects emit for this long
    bool playOnAwake = true;        // plays whenever the object becomes active
    int sortingOrder = 100;
    int maxParticles = 200;

    void play();
    void stop();                    // no new particles; live ones finish
    void clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }

    struct Particle {
        Vec2 position, velocity;
        float age, life, spin, rotation;
    };
    int aliveCount() const { return alive_; }
    const Particle& particle(int i) const { return pool_[size_t(i)]; }
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;

    // Engine side.
    void simulate(float dt);
    void attachToEngine() override;
    void detachFromEngine() override;
    void onObjectActivated() override;

private:
    void emit(int count);
    std::vector<Particle> pool_;
    int alive_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float emitAccumulator_ = 0;
    float playTime_ = 0;
    Random random_{0x9e3779b9u};   // its own, so particles never disturb the game's random draws
};

}  // namespace engine
