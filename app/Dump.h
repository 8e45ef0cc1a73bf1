#pragma once
// The JSON dump of the running game: scene, time, preferences and every object.
#include <string>

namespace engine {
class Engine;
}

namespace app {

std::string dumpJson(engine::Engine& engine);
std::string jsonEscape(const std::string& s);

}  // namespace app
