/*
 * Runs particles in a fixed pool whose first alive_ slots are the live ones. Activation or play()
 * starts emission, emit() appends to the live range, and simulate() emits by rate, ages and moves
 * particles, and ends playback once emission has stopped and none are left.
 */
#include "engine/ParticleEffect.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/internal/Registries.h"

namespace engine {

void ParticleEffect::attachToEngine() {
    engine().registries().particles.push_back(this);
    // Later changes to maxParticles wait for the next attach; zero or less still gives one slot.
    pool_.resize(size_t(maxParticles > 0 ? maxParticles : 1));
}

void ParticleEffect::detachFromEngine() { unregisterFrom(engine().registries().particles, this); }

void ParticleEffect::onObjectActivated() {
    if (playOnAwake) play();
}

void ParticleEffect::play() {
    playing_ = emitting_ = true;
    playTime_ = 0;
    emitAccumulator_ = 0;
    if (burst > 0) emit(burst);
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() { alive_ = 0; }

void ParticleEffect::emit(int count) {
    if (!attached() || pool_.empty()) return;
    const Vec2 origin = object().position().xy();
    // A full pool drops the rest of the request.
    for (int i = 0; i < count && alive_ < int(pool_.size()); ++i) {
        Particle& p = pool_[size_t(alive_++)];
        const float angle = (direction + (random_.unit() * 2 - 1) * spread) * 3.14159265f / 180.0f;
        const float speed = startSpeed * (0.6f + 0.8f * random_.unit());
        p.position = origin + Vec2{(random_.unit() - 0.5f) * emitArea.x, (random_.unit() - 0.5f) * emitArea.y};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        p.life = lifetime * (0.7f + 0.6f * random_.unit());
        p.rotation = random_.unit() * 360;
        p.spin = (random_.unit() * 2 - 1) * 90;
    }
}

void ParticleEffect::simulate(float dt) {
    if (!playing_) return;
    const bool active = attached() && object().activeInHierarchy();
    if (emitting_ && active) {
        playTime_ += dt;
        if (!loop && playTime_ >= duration) emitting_ = false;
        emitAccumulator_ += emissionRate * dt;
        // The fraction carries over: at 20 per second and dt 0.02, each frame adds 0.4, so the
        // third reaches 1.2, emits one and keeps 0.2.
        const int n = int(emitAccumulator_);
        emitAccumulator_ -= float(n);
        if (emitting_ && n > 0) emit(n);
    }
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The last live particle fills the gap, and i stays put so the moved one is still aged
            // this frame.
            p = pool_[size_t(--alive_)];
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!emitting_ && alive_ == 0) playing_ = false;
}

float ParticleEffect::sizeAt(const Particle& p) const {
    const float t = p.life > 0 ? p.age / p.life : 1;
    return startSize + (endSize - startSize) * t;
}

Color ParticleEffect::colorAt(const Particle& p) const {
    const float t = p.life > 0 ? p.age / p.life : 1;
    Color c = startColor;
    // Fades linearly: with endAlpha 0.2, the factor halfway through life is 0.6.
    c.a *= 1.0f + (endAlpha - 1.0f) * t;
    return c;
}

}  // namespace engine
