#pragma once
// The JSON dump of the running game, one object: scene, time, preferences, the registered sections, the
// sounds started since the last dump, and every object with what it shows (rectangles, text) and the
// state of its animator, particles, line and sound.
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Indented for a file a person reads, or on one line for a console.
enum class DumpLayout { Indented, OneLine };
std::string dumpJson(engine::Engine& engine, DumpLayout layout = DumpLayout::Indented);

}  // namespace app
