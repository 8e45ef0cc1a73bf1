/*
 * Writes the JSON by appending to one string: the scene and clock first, then the preferences, the
 * sections registered with the engine, and last the objects. The objects are walked depth first,
 * those of the active scene before the persistent ones, into one flat list where only the path
 * shows who is whose parent. A `first` flag passed along the walk decides where commas go, so
 * every writer of an entry must clear it.
 */
#include "app/Dump.h"

#include <cstdio>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"

namespace app {

// The result includes the surrounding quotes, so callers must not add their own.
std::string jsonEscape(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and up, pass through unchanged; as
    // negative chars they would count as control characters below.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

namespace {

// Six significant digits: 1234.5678 becomes 1234.57, and 1920 stays 1920 with no trailing zeros.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string rectJson(engine::Rect r) {
    return "[" + num(r.x) + ", " + num(r.y) + ", " + num(r.w) + ", " + num(r.h) + "]";
}

// Screen rectangles (pixels, origin bottom-left) of what the object shows: its UI rectangle, the part
// of it its text covers, its sprite's bounds through the main camera.
std::string layoutJson(const engine::SceneObject& o, const engine::Camera* camera) {
    // Each part starts with its own comma because it follows the position in the object's entry.
    // What an object lacks is left out, not written as null.
    std::string out;
    if (const auto* rect = o.getComponent<engine::UiRect>()) out += ", \"rect\": " + rectJson(rect->screenRect());
    if (const auto* label = o.getComponent<engine::TextLabel>(); label && label->fit.covered.w > 0)
        out += ", \"textRect\": " + rectJson(label->textRect());
    if (const auto* sr = o.getComponent<engine::SpriteRenderer>(); sr && sr->sprite && camera) {
        const engine::Rect w = sr->worldBounds();
        // The camera maps two opposite corners, and their difference gives the size in pixels.
        const engine::Vec3 a = camera->worldToScreen({w.x, w.y, 0}), b = camera->worldToScreen({w.x + w.w, w.y + w.h, 0});
        out += ", \"bounds\": " + rectJson({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    return out;
}

// The text a label shows, so scenario checks can read what is on screen.
std::string textJson(const engine::SceneObject& o) {
    const auto* label = o.getComponent<engine::TextLabel>();
    return label ? ", \"text\": " + jsonEscape(label->text) : std::string();
}

void dumpObject(const engine::SceneObject& o, const std::string& scene, const engine::Camera* camera, std::string& out,
                bool& first) {
    const engine::Vec3 p = o.position();
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += "{\"path\": " + jsonEscape(o.path()) + ", \"scene\": " + jsonEscape(scene) +
           ", \"active\": " + (o.activeInHierarchy() ? "true" : "false") +
           ", \"activeSelf\": " + (o.activeSelf() ? "true" : "false") + ", \"position\": [" + num(p.x) + ", " +
           num(p.y) + ", " + num(p.z) + "]" + layoutJson(o, camera) + textJson(o) + "}";
    // Children are visited even when their parent is inactive, so hidden objects are listed too,
    // with "active" false.
    for (auto& c : o.children()) dumpObject(*c, scene, camera, out, first);
}

}  // namespace

std::string dumpJson(engine::Engine& engine) {
    std::string out = "{\n";
    engine::Scene* active = engine.scenes().active();
    out += "  \"scene\": " + jsonEscape(active ? active->name() : std::string()) + ",\n";
    out += "  \"time\": " + num(engine.time().time) + ",\n";
    out += "  \"frame\": " + std::to_string(engine.time().frameCount) + ",\n";
    out += "  \"screen\": [" + std::to_string(engine.screenWidth()) + ", " + std::to_string(engine.screenHeight()) + "],\n";
    out += "  \"prefs\": {";
    bool first = true;
    for (auto& [k, v] : engine.prefs().all()) {
        out += (first ? "\n    " : ",\n    ") + jsonEscape(k) + ": " + std::to_string(v);
        first = false;
    }
    // With no preferences the brace closes on the same line, giving "{}".
    out += first ? "},\n" : "\n  },\n";
    // The text a section returns goes in unescaped, so it has to be a complete JSON value.
    for (auto& [name, fn] : engine.dumpSections) out += "  " + jsonEscape(name) + ": " + fn() + ",\n";
    out += "  \"objects\": [";
    first = true;
    const engine::Camera* camera = engine.mainCamera();
    if (active)
        for (auto& r : active->roots()) dumpObject(*r, active->name(), camera, out, first);
    // Persistent objects are listed even when there is no active scene.
    for (auto& r : engine.scenes().persistent().roots()) dumpObject(*r, "DontDestroyOnLoad", camera, out, first);
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace app
