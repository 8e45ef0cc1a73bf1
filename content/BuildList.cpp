#include "content/BuildList.h"

#include "content/PictureCache.h"
#include "content/scenes/Scenes.h"
#include "engine/Scene.h"

namespace content {

namespace {

// The build list, each scene telling the picture cache it starts, so that the cache keeps the art of the
// scenes played last.
struct BuildList {
    engine::Scenes& scenes;
    void add(const char* name, void (*build)(engine::Scene&)) {
        scenes.add(name, [name, build](engine::Scene& scene) {
            PictureCache::shared().sceneStarts(name);
            build(scene);
        });
    }
};

}  // namespace

void registerScenes(engine::Scenes& list) {
    BuildList scenes{list};
    scenes.add("StartupScene", buildStartupScene);         // 0: the ad manager, kept for the whole run
    scenes.add("ConsentScene", buildConsentScene);         // 1: consent on the first start, then the splash
    scenes.add("CarSelectionScene1", buildCarSelectionScene1);
    scenes.add("DirtDriveScene", buildDirtDriveScene);
    scenes.add("CarWashingscene", buildCarWashingscene);
    scenes.add("Lastscene", buildLastscene);
    scenes.add("Garage", buildGarageScene);         // the kept cars, from the title screen's garage door
    scenes.add("ParentsCorner", buildParentsCorner);   // the grown-ups' settings, behind the title's gate
    scenes.add("TimeForABreak", buildTimeForABreak);   // where the play-time reminder sends the game
    scenes.add("Demo", buildDemoScene);
    scenes.add("Gallery", buildGalleryScene);       // the whole art kit, page by page, for review
    scenes.add("RenderDemo", buildRenderDemoScene);
    scenes.add("PaintDemo", buildPaintDemoScene);   // the brush painter's four modes, to try by hand
    scenes.add("Playroom", buildPlayroom);           // from the title screen's toy box: the doors below
    scenes.add("DrawingScene", buildDrawingScene);
    scenes.add("SixCarCarousel", buildSixCarCarousel);
    scenes.add("ShuffleCarousel", buildShuffleCarousel);
    scenes.add("AnimatedCarousel", buildAnimatedCarousel);
    scenes.add("EffectsShowcase", buildEffectsShowcase);   // the playroom's fifth door: the effects, one at a time
}

}  // namespace content
