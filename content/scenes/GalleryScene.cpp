// "Gallery": the whole art kit page by page, for looking it over (start the game with --scene Gallery).
// The first pages show cars as the scenes build them, then every picture of the kit by folder, and a last
// page plays each sound. The arrows at the bottom turn the pages.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Bind.h"

namespace content {

namespace {

using namespace engine;

constexpr Vec2 kArea{1800, 800};        // the page's picture area, reference pixels
constexpr float kLabelHeight = 34;
constexpr Color kCell = Color::rgba8(150, 172, 196);
constexpr Color kPageBackground = Color::rgba8(196, 214, 232);

struct Grid {
    int columns, rows;
};

struct PicturePage {
    std::string title;
    std::vector<const PictureInfo*> pictures;
    Grid grid;
};

// "cars/taxi/body" belongs to "cars/taxi", "tools/soap" to "tools".
std::string groupOf(const std::string& name) {
    const size_t first = name.find('/');
    if (name.rfind("cars/", 0) == 0) {
        const size_t second = name.find('/', first + 1);
        if (second != std::string::npos) return name.substr(0, second);
    }
    return first == std::string::npos ? std::string("misc") : name.substr(0, first);
}

// Big pictures get few big cells, small ones many.
Grid gridFor(const PictureInfo& pic) {
    if (pic.width >= 1000) return {2, 2};
    if (pic.width >= 800) return {3, 2};
    return {6, 4};
}

// Each folder's pictures, small ones first, cut into pages of one cell size.
std::vector<PicturePage> picturePages() {
    std::map<std::string, std::vector<const PictureInfo*>> groups;
    std::vector<std::string> order;
    for (const auto& pic : kPictures) {
        const std::string g = groupOf(pic.name);
        if (!groups.count(g)) order.push_back(g);
        groups[g].push_back(&pic);
    }
    std::vector<PicturePage> pages;
    for (const auto& g : order) {
        std::map<int, std::vector<const PictureInfo*>> bySize;   // keyed by cells per page, many first
        for (auto* p : groups[g]) {
            const Grid grid = gridFor(*p);
            bySize[-grid.columns * grid.rows].push_back(p);
        }
        for (const auto& [cells, pics] : bySize) {
            const Grid grid = gridFor(*pics.front());
            const size_t perPage = size_t(-cells);
            for (size_t from = 0; from < pics.size(); from += perPage) {
                PicturePage page{g, {}, grid};
                page.pictures.assign(pics.begin() + long(from), pics.begin() + long(std::min(pics.size(), from + perPage)));
                pages.push_back(std::move(page));
            }
        }
    }
    return pages;
}

Vec2 cellCentre(Grid grid, int index) {
    const float w = kArea.x / float(grid.columns), h = kArea.y / float(grid.rows);
    const int col = index % grid.columns, row = index / grid.columns;
    return {-kArea.x / 2 + w * (float(col) + 0.5f), kArea.y / 2 - h * (float(row) + 0.5f) - 10};
}

void pictureCell(SceneObject& page, Grid grid, int index, const PictureInfo& pic, Assets& art) {
    const float w = kArea.x / float(grid.columns) - 16, h = kArea.y / float(grid.rows) - 16;
    const Vec2 c = cellCentre(grid, index);
    look::card(page, std::string("Cell ") + pic.name, {0.5f, 0.5f}, c, {w, h}, kCell);
    // fitted into the cell without stretching, never enlarged past twice its size
    const float boxW = w - 20, boxH = h - kLabelHeight - 16;
    const float s = std::min({boxW / float(pic.width), boxH / float(pic.height), 2.0f});
    const Vec2 at{c.x, c.y + kLabelHeight / 2}, size{float(pic.width) * s, float(pic.height) * s};
    // a car's overlays are shown on its body, as the player sees them
    const std::string group = groupOf(pic.name);
    const std::string layer = std::string(pic.name).substr(group.size() + 1);
    if (group.rfind("cars/", 0) == 0 && (layer == "mud" || layer == "dirt" || layer == "lines" || layer.rfind("style_", 0) == 0))
        look::picture(page, std::string(pic.name) + " body", art.sprite(group + "/body"), {0.5f, 0.5f}, at, size);
    look::picture(page, pic.name, art.sprite(pic.name), {0.5f, 0.5f}, at, size);
    look::label(page, "Name " + std::string(pic.name), layer + "  " + std::to_string(pic.width) + "x" +
                std::to_string(pic.height), 22, {0.5f, 0.5f}, {c.x, c.y - h / 2 + kLabelHeight / 2 + 4},
                {w - 8, kLabelHeight});
}

// Turns the pages: one page shown at a time (its UI part and, if it has one, its world part), its title
// and number at the top; the arrows wrap around at either end.
class GalleryPages : public Behaviour {
    ENGINE_BEHAVIOUR(GalleryPages)
public:
    std::vector<Ref<SceneObject>> pages;        // one UI page each
    std::vector<Ref<SceneObject>> worldPages;   // the world part of a page, if it has one (else empty)
    std::vector<std::string> titles;
    Ref<TextLabel> title;

    void Previous() { show(current_ - 1); }
    void Next() { show(current_ + 1); }

    void show(int page) {
        current_ = (page + int(pages.size())) % int(pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->setActive(int(i) == current_);
            if (auto* world = worldPages[i].getOrNull()) world->setActive(int(i) == current_);
        }
        const std::string counter = std::to_string(current_ + 1) + " / " + std::to_string(pages.size());
        title->text = titles[size_t(current_)] + "   " + counter;
        log().debug("gallery: page " + counter + " " + titles[size_t(current_)]);
    }

private:
    int current_ = 0;
};

// Cars as the builders make them, four to a page, at half size (a car fills half the screen in play).
constexpr float kCarScale = 0.5f;
constexpr Vec3 kCarSpots[4] = {{-4.7f, 1.5f, 0}, {4.7f, 1.5f, 0}, {-4.7f, -2.7f, 0}, {4.7f, -2.7f, 0}};

void placeCar(SceneObject& car, int spot) {
    car.setLocalPosition(kCarSpots[spot]);
    car.setLocalScale({kCarScale, kCarScale, 1});
}

// The moods of one car through the game: smiling in the carousel, muddy and sad after the dirt drive,
// arriving dirty at the wash, happy and clean on the last drive.
void moodPage(SceneObject& page, Assets& art) {
    constexpr int kCar = 3;
    SceneObject& selection = cars::buildSelectionCar(*page.scene(), kCar, art);
    selection.setParent(&page);
    placeCar(selection, 0);
    SceneObject& drive = cars::buildDirtDriveCar(page, kCar, art);
    placeCar(drive, 1);
    drive.child(4).require<SpriteRenderer>().color = Color::white();   // the mud at its fullest
    for (int w = 0; w < 2; ++w)
        for (int d = 0; d < 2; ++d) drive.child(w).child(0).child(d).require<SpriteRenderer>().color = Color::white();
    for (int i : {6, 7, 11}) drive.child(i).setActive(false);
    for (int i : {8, 9, 10, 12}) drive.child(i).setActive(true);
    SceneObject& wash = cars::buildWashingCar(page, kCar, art);
    placeCar(wash, 2);
    wash.child(0).child(1).setActive(true);   // a wheel cue
    SceneObject& last = cars::buildFinalDriveCar(page, kCar, art);
    placeCar(last, 3);
    last.child(9).setActive(true);
}

}  // namespace

void buildGalleryScene(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, kPageBackground);
    SceneObject& canvas = look::canvas(scene);
    auto& gallery = canvas.addComponent<GalleryPages>();

    auto addPage = [&](const std::string& title, SceneObject* world) -> SceneObject& {
        SceneObject& page = look::element(canvas, "Page " + std::to_string(gallery.pages.size() + 1), {0.5f, 0.5f},
                                          {0, 0}, {1920, 1080});
        gallery.pages.push_back(page.ref());
        gallery.worldPages.push_back(world ? world->ref() : Ref<SceneObject>());
        gallery.titles.push_back(title);
        return page;
    };

    // Cars as the car-selection scene builds them.
    for (int first = 0; first < kCarCount; first += 4) {
        SceneObject& world = scene.createRoot("Cars from " + std::to_string(first));
        SceneObject& page = addPage("cars", &world);
        for (int k = 0; k < 4 && first + k < kCarCount; ++k) {
            SceneObject& car = cars::buildSelectionCar(scene, first + k, art);
            car.setParent(&world);
            placeCar(car, k);
            const Vec3 at = kCarSpots[k];
            look::label(page, std::string("Name ") + kCarLayouts[size_t(first + k)].name,
                        std::to_string(first + k) + "  " + kCarLayouts[size_t(first + k)].name, 30, {0.5f, 0.5f},
                        {at.x * 100, at.y * 100 - 175}, {600, 40});
        }
    }
    {
        SceneObject& world = scene.createRoot("Moods");
        addPage("one car in every scene kind: selection, dirt drive, washing, final drive", &world);
        moodPage(world, art);
    }
    for (const PicturePage& p : picturePages()) {
        SceneObject& page = addPage(p.title, nullptr);
        for (size_t i = 0; i < p.pictures.size(); ++i) pictureCell(page, p.grid, int(i), *p.pictures[i], art);
    }
    {
        SceneObject& page = addPage("sounds: press to play", nullptr);
        const Grid grid{5, 3};
        for (size_t i = 0; i < sound::kAllClips.size(); ++i) {
            const Vec2 c = cellCentre(grid, int(i));
            SceneObject& b = look::pictureButton(page, std::string("Play ") + sound::kAllClips[i],
                                                 art.sprite("ui/btn_sound_on"), {0.5f, 0.5f}, {c.x, c.y + 20},
                                                 {150, 150}, {});
            auto& source = b.addComponent<SoundSource>();
            source.clip = sound::kAllClips[i];
            b.require<Button>().click([s = refOf(source)] {
                if (s->isPlaying()) s->stop(); else s->play();
            });
            look::label(page, std::string("Name ") + sound::kAllClips[i], sound::kAllClips[i], 34, {0.5f, 0.5f},
                        {c.x, c.y - 90}, {300, 44});
        }
    }

    gallery.title = refOf(look::label(canvas, "Title", "", 44, {0.5f, 1}, {0, -60}, {1700, 70}));
    auto& previous = look::pictureButton(canvas, "Previous", art.sprite("ui/btn_back"), {0, 0}, {110, 90}, {140, 140},
                                         nullptr);
    auto& next = look::pictureButton(canvas, "Next", art.sprite("ui/btn_next"), {1, 0}, {-110, 90}, {140, 140},
                                     nullptr);
    onClick(previous, refOf(gallery), &GalleryPages::Previous);
    onClick(next, refOf(gallery), &GalleryPages::Next);
    look::clickSound(previous);
    look::clickSound(next);
    gallery.show(0);
}

}  // namespace content
