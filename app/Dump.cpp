#include "app/Dump.h"

#include <cstdio>

#include "engine/Engine.h"

namespace app {

std::string jsonEscape(const std::string& s) {
    std::string out = "\"";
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

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void dumpObject(const engine::SceneObject& o, const std::string& scene, std::string& out, bool& first) {
    const engine::Vec3 p = o.position();
    out += first ? "\n    " : ",\n    ";
    first = false;
    out += "{\"path\": " + jsonEscape(o.path()) + ", \"scene\": " + jsonEscape(scene) +
           ", \"active\": " + (o.activeInHierarchy() ? "true" : "false") +
           ", \"activeSelf\": " + (o.activeSelf() ? "true" : "false") + ", \"position\": [" + num(p.x) + ", " +
           num(p.y) + ", " + num(p.z) + "]}";
    for (auto& c : o.children()) dumpObject(*c, scene, out, first);
}

}  // namespace

std::string dumpJson(engine::Engine& engine) {
    std::string out = "{\n";
    engine::Scene* active = engine.scenes().active();
    out += "  \"scene\": " + jsonEscape(active ? active->name() : std::string()) + ",\n";
    out += "  \"time\": " + num(engine.time().time) + ",\n";
    out += "  \"frame\": " + std::to_string(engine.time().frameCount) + ",\n";
    out += "  \"prefs\": {";
    bool first = true;
    for (auto& [k, v] : engine.prefs().all()) {
        out += (first ? "\n    " : ",\n    ") + jsonEscape(k) + ": " + std::to_string(v);
        first = false;
    }
    out += first ? "},\n" : "\n  },\n";
    for (auto& [name, fn] : engine.dumpSections) out += "  " + jsonEscape(name) + ": " + fn() + ",\n";
    out += "  \"objects\": [";
    first = true;
    if (active)
        for (auto& r : active->roots()) dumpObject(*r, active->name(), out, first);
    for (auto& r : engine.scenes().persistent().roots()) dumpObject(*r, "DontDestroyOnLoad", out, first);
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace app
