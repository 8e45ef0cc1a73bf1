#include "app/Dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleEffect.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// Six significant digits are plenty for pixels and seconds, and keep the dump readable; a value that is
// not a number is written as null (JSON has no nan).
json number(double v) {
    if (!std::isfinite(v)) return nullptr;
    if (v == 0) return 0.0;
    const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::fabs(v))));
    return std::round(v * scale) / scale;
}

json rectJson(engine::Rect r) { return json::array({number(r.x), number(r.y), number(r.w), number(r.h)}); }

// What the object shows and does: its screen rectangles (pixels, origin bottom-left: its UI rectangle, the
// part of it its text covers, its sprite's bounds through the main camera), its text, and the state of
// its animator, particles, line and sound.
json objectJson(const engine::SceneObject& o, const std::string& scene, const engine::Camera* camera) {
    const engine::Vec3 p = o.position();
    json out = {{"path", o.path()},
                {"scene", scene},
                {"active", o.activeInHierarchy()},
                {"activeSelf", o.activeSelf()},
                {"position", json::array({number(p.x), number(p.y), number(p.z)})}};
    if (const auto* rect = o.getComponent<engine::UiRect>()) out["rect"] = rectJson(rect->screenRect());
    if (const auto* label = o.getComponent<engine::TextLabel>()) {
        if (label->fit.covered.w > 0) out["textRect"] = rectJson(label->textRect());
        out["text"] = label->text;
    }
    if (const auto* sr = o.getComponent<engine::SpriteRenderer>(); sr && sr->sprite && camera) {
        const engine::Rect w = sr->worldBounds();
        const engine::Vec3 a = camera->worldToScreen({w.x, w.y, 0}), b = camera->worldToScreen({w.x + w.w, w.y + w.h, 0});
        out["bounds"] = rectJson({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    if (const auto* anim = o.getComponent<engine::Animator>())
        out["animator"] = {{"lastTrigger", anim->lastTrigger()}, {"clip", anim->currentClip()}, {"enabled", anim->enabled()}};
    if (const auto* fx = o.getComponent<engine::ParticleEffect>())
        out["particles"] = {{"playing", fx->isPlaying()}, {"emitting", fx->isEmitting()}};
    if (const auto* line = o.getComponent<engine::LineRenderer>()) out["line"] = {{"points", line->positionCount()}};
    if (const auto* sound = o.getComponent<engine::SoundSource>())
        out["sound"] = {{"clip", sound->clip}, {"playing", sound->isPlaying()}};
    return out;
}

void addObjects(const engine::SceneObject& o, const std::string& scene, const engine::Camera* camera, json& list) {
    list.push_back(objectJson(o, scene, camera));
    for (auto& c : o.children()) addObjects(*c, scene, camera, list);
}

}  // namespace

std::string dumpJson(engine::Engine& engine, DumpLayout layout) {
    json out;
    engine::Scene* active = engine.scenes().active();
    out["scene"] = active ? active->name() : std::string();
    out["time"] = number(engine.time().time);
    out["frame"] = engine.time().frameCount;
    out["screen"] = {engine.screenWidth(), engine.screenHeight()};
    out["prefs"] = json::object();
    for (auto& [k, v] : engine.prefs().all()) out["prefs"][k] = v;
    for (auto& [name, fn] : engine.dumpSections) {
        json section = json::parse(fn(), nullptr, false);
        if (section.is_discarded()) engine.log().error("dump: the section '" + name + "' is not JSON; left out");
        else out[name] = std::move(section);
    }
    out["sounds"] = json::array();
    for (auto& s : engine.takeStartedSounds()) out["sounds"].push_back({{"clip", s.clip}, {"object", s.object}});
    json objects = json::array();
    const engine::Camera* camera = engine.mainCamera();
    if (active)
        for (auto& r : active->roots()) addObjects(*r, active->name(), camera, objects);
    for (auto& r : engine.scenes().persistent().roots()) addObjects(*r, "DontDestroyOnLoad", camera, objects);
    out["objects"] = std::move(objects);
    // Invalid UTF-8 in a text (a damaged catalogue) is replaced rather than ending the dump.
    const int indent = layout == DumpLayout::Indented ? 2 : -1;
    return out.dump(indent, ' ', false, json::error_handler_t::replace) + (indent < 0 ? "" : "\n");
}

}  // namespace app
