#include "content/BuildList.h"

#include "content/scenes/Scenes.h"
#include "engine/Scene.h"

namespace content {

void registerScenes(engine::Scenes& scenes) {
    scenes.add("Demo", buildDemoScene);
}

}  // namespace content
