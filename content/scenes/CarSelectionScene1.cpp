// "CarSelectionScene1": the title screen and the ten-car carousel, built in CarSelectionCarousel.cpp.
#include "content/scenes/CarSelectionCarousel.h"
#include "content/scenes/Scenes.h"

namespace content {

void buildCarSelectionScene1(engine::Scene& scene) { buildCarSelection(scene); }

}  // namespace content
