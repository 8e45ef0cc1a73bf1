#include "content/scenes/CarSelectionCarousel.h"

#include <algorithm>
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/cars/CarBuilder.h"
#include "content/scenes/GrownUpsLook.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "engine/Game.h"
#include "selection/CarouselSwipe.h"
#include "selection/LeftButton.h"
#include "selection/RightButton.h"
#include "selection/Scene2Eyescript.h"
#include "selection/SelectScript.h"
#include "selection/StartBtnScript.h"
#include "shell/CheckInternet.h"
#include "shell/GameMusic.h"
#include "shell/GrownUpsGate.h"
#include "shell/HoldToOpen.h"
#include "shell/Homebtn.h"
#include "shell/MusicOn.h"
#include "shell/SoundEffects.h"
#include "shell/SoundOn.h"

namespace content {

namespace {

using namespace engine;

// Where the ring of a fresh scene stands: slot 0 in the middle, slot 1 waiting on the left, slot 9 on
// the right, the others further off.
constexpr Vec3 kMiddle{0, 0.5f, 0}, kLeftWait{-18, 0.5f, 0}, kRightWait{18, 0.5f, 0}, kOffStage{-30, 0.5f, 0};
constexpr float kArrowX = 6.1f, kArrowY = 0.3f;   // inside the view of a 4:3 screen too

// Draw order of the world: the town, the cars (their parts span cars::kOrderSpan above kCars), the
// arrows (a press shield one below each), and the title background over all of them.
constexpr int kBackdrop = -100, kCars = 5, kArrow = kCars + cars::kOrderSpan + 1, kTitle = kArrow + 10;

SpriteRenderer& drawn(SceneObject& o, SpritePtr s, int order) {
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = std::move(s);
    sr.sortingOrder = order;
    return sr;
}

// A clip of uniform scales: (time, scale) keys; it lasts until its last key.
AnimClip scaleKeys(std::string name, std::initializer_list<std::pair<float, float>> keys, bool loop = false) {
    AnimClip c;
    c.name = std::move(name);
    c.length = 0;
    c.loop = loop;
    for (auto [t, s] : keys) {
        c.key(AnimProperty::Scale, t, {s, s, 1});
        c.length = std::max(c.length, t);
    }
    return c;
}

SceneObject& arrow(Scene& scene, const std::string& name, const std::string& picture, float x,
                   const std::string& trigger, Assets& art) {
    SceneObject& a = scene.createRoot(name);
    a.setPosition({x, kArrowY, 0});
    drawn(a, art.sprite(picture), kArrow);
    a.addComponent<BoxCollider>().size = {2, 2};
    // The arrow's own press area is off while a step runs; this shield stays on and swallows the press, so
    // a child tapping the arrow again never chooses the car sliding away behind it.
    SceneObject& shield = a.createChild("PressShield");
    shield.addComponent<BoxCollider>().size = {2, 2};
    shield.addComponent<SpriteRenderer>().sortingOrder = kArrow - 1;   // no picture: above the cars, below the arrow
    auto& anim = a.addComponent<Animator>();
    anim.addClip(scaleKeys("bounce", {{0, 1}, {0.08f, 0.8f}, {0.22f, 1.12f}, {0.36f, 1}})).on(trigger, "bounce");
    anim.setEnabled(false);   // switched on by the opening step
    return a;
}

SceneObject& uiPicture(SceneObject& parent, const std::string& name, SpritePtr picture, Vec2 anchor, Vec2 at,
                       Vec2 size) {
    SceneObject& o = look::element(parent, name, anchor, at, size);
    o.addComponent<Image>().sprite = std::move(picture);
    return o;
}

// A switch of the title screen; enabling its animator (at the start press) makes it pop once.
SceneObject& titleSwitch(SceneObject& canvas, const std::string& name, SpritePtr on, Vec2 at) {
    SceneObject& s = uiPicture(canvas, name, std::move(on), {1, 1}, at, {170, 170});
    s.addComponent<Button>();
    auto& anim = s.addComponent<Animator>();
    anim.addClip(scaleKeys("pop", {{0, 1}, {0.1f, 0.82f}, {0.25f, 1.1f}, {0.4f, 1}}));
    anim.defaultClip = "pop";
    anim.setEnabled(false);
    return s;
}

}  // namespace

void buildCarSelection(Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());

    look::camera(scene, look::kSky);
    // The town, a little larger than the view so its stage sits under the cars' wheels.
    look::panorama(scene, "Town", art.sprite(art::kSelectionBackground), {0, 0.49f, 0}, 1.1f, kBackdrop);

    // The cars come first, so their first-frame unlock check runs before the opening draw: a car
    // unlocked in an earlier run can be the one that drives in.
    auto ring = std::make_shared<std::vector<Ref<SceneObject>>>();
    std::vector<SelectScript*> selects;
    for (int i = 0; i < kCarCount; ++i) {
        SceneObject& c = cars::buildSelectionCar(scene, i, art, kCars);
        c.addComponent<SoundSource>().clip = sound::kHorn;
        c.setPosition(i == 0 ? kMiddle : i == 1 ? kLeftWait : i == kCarCount - 1 ? kRightWait : kOffStage);
        auto& select = c.addComponent<SelectScript>();
        select.isReward = kCarLayouts[size_t(i)].locked;   // behind a rewarded video
        // The lock badge (the car's last child) offers the video that unlocks the car.
        if (select.isReward) c.child(c.childCount() - 1).addComponent<RewardedVideoAdCaller>().carSelect = true;
        select.ShowAdOnSceneChange = true;
        select.sceneName = "DirtDriveScene";
        select.IndexNumber = i;
        selects.push_back(&select);
        ring->push_back(c.ref());
    }

    // All ten cars blink together, the one in the middle with them.
    scene.createRoot("CarFaces").addComponent<Scene2Eyescript>().Cars = *ring;

    SceneObject& left = arrow(scene, "LeftArrow", "ui/btn_left", -kArrowX, "leftinout", art);
    SceneObject& right = arrow(scene, "RightArrow", "ui/btn_right", kArrowX, "rightinout", art);
    auto& leftButton = left.addComponent<LeftButton>();
    leftButton.rightbtn = right.ref();
    leftButton.carModels = ring;
    auto& rightButton = right.addComponent<RightButton>();
    rightButton.leftbtn = left.ref();
    rightButton.carModels = std::make_shared<std::vector<Ref<SceneObject>>>(*ring);

    // A swipe across the stage steps the ring as the arrow on its side does.
    auto& swipe = scene.createRoot("Swipe").addComponent<CarouselSwipe>();
    swipe.leftArrow = left.ref();
    swipe.rightArrow = right.ref();

    SceneObject& accelerator = scene.createRoot("AcceleratorSound");
    accelerator.addComponent<SoundSource>().clip = sound::kAccelerate;

    // The title background covers the stage until the start press, and takes the taps meant for the cars
    // and arrows behind it. On a screen wider than 16:9 it grows to fill the width (its mirrored copies
    // only show after a resize).
    SpritePtr title = art.sprite(art::kTitleBackground);
    SceneObject& bg = look::panorama(scene, "TitleBackground", title, {0, 0, 0},
                                     look::beyondSixteenByNine(scene.engine()), kTitle);
    bg.addComponent<BoxCollider>().size = {3 * title->worldSize().x, title->worldSize().y};

    SceneObject& canvas = look::canvas(scene);
    SceneObject& logo = uiPicture(canvas, "Logo", art.sprite(art::kLogo), {0.5f, 1}, {0, -290}, {1050, 420});
    auto& logoAnim = logo.addComponent<Animator>();
    logoAnim.addClip(scaleKeys("leave", {{0, 1}, {0.12f, 1.08f}, {0.45f, 0}}));
    logoAnim.defaultClip = "leave";
    logoAnim.setEnabled(false);

    SceneObject& start = uiPicture(canvas, "StartButton", art.sprite("ui/btn_play"), {0.5f, 0.5f}, {0, -200}, {300, 300});
    auto& startAnim = start.addComponent<Animator>();
    startAnim.addClip(scaleKeys("breathe", {{0, 1}, {0.6f, 1.07f}, {1.2f, 1}}, true));
    startAnim.addClip(scaleKeys("zoomout", {{0, 1}, {0.12f, 1.2f}, {0.45f, 0}}));
    startAnim.defaultClip = "breathe";
    startAnim.on("zoomout", "zoomout");
    start.addComponent<SoundSource>().clip = sound::kJingle;
    auto& startScript = start.addComponent<StartBtnScript>();
    start.addComponent<Button>();
    onClick(start, refOf(startScript), &StartBtnScript::Startbtn);

    // The music switch carries the scene's music, so switching it off stops that very sound.
    SceneObject& music = titleSwitch(canvas, "Music", art.sprite("ui/btn_music_on"), {-330, -120});
    auto& song = music.addComponent<SoundSource>();
    song.clip = sound::kMusic;
    song.loop = true;
    auto& musicOn = music.addComponent<MusicOn>();
    musicOn.Mon = music.require<Image>().sprite;
    musicOn.Moff = art.sprite("ui/btn_music_off");
    music.addComponent<GameMusic>();
    onClick(music, refOf(musicOn), &MusicOn::Onclick);

    SceneObject& soundSwitch = titleSwitch(canvas, "Sound", art.sprite("ui/btn_sound_on"), {-130, -120});
    auto& soundOn = soundSwitch.addComponent<SoundOn>();
    soundOn.Son = soundSwitch.require<Image>().sprite;
    soundOn.Soff = art.sprite("ui/btn_sound_off");
    onClick(soundSwitch, refOf(soundOn), &SoundOn::Click);

    SceneObject& home = uiPicture(canvas, "Home", art.sprite("ui/btn_home"), {0, 1}, {130, -120}, {170, 170});
    look::clickSound(home);
    auto& homebtn = home.addComponent<Homebtn>();
    home.addComponent<Button>();
    onClick(home, refOf(homebtn), &Homebtn::Home);
    home.setActive(false);

    // The garage of kept cars: a door at the bottom right, no words. It leaves with the title at the start press.
    SceneObject& garageDoor = uiPicture(canvas, "GarageDoor", art.sprite("ui/btn_garage"), {1, 0}, {-190, 190}, {280, 280});
    auto& doorSound = look::clickSound(garageDoor);
    Context& game = scene.engine();
    garageDoor.addComponent<Button>().click([&game, sound = refOf(doorSound)] {
        effects::play(&*sound);
        game.scenes().loadScene("Garage");
    });
    start.require<Button>().click([door = garageDoor.ref()] { door->setActive(false); });

    // The toy box, bottom left, leads to the playroom; the start press puts it away, so the title flow
    // goes on as before.
    SceneObject& toys = uiPicture(canvas, "PlayroomButton", art.sprite("ui/btn_playroom"), {0, 0}, {170, 170}, {240, 240});
    look::doorTo(toys, "Playroom");
    start.require<Button>().click([toysRef = toys.ref()] {
        if (auto* t = toysRef.getOrNull()) t->setActive(false);
    });

    auto& notice = look::noInternetNotice(canvas, {0.5f, 0}, {0, 70});
    scene.createRoot("InternetCheck").addComponent<CheckInternet>().NoInternet = notice.ref();

    // The parents' corner: a small quiet button in the top-left corner, away from the play, held for two
    // seconds; then the gate, drawn over everything. It leaves with the title at the start press.
    const Catalogue& tr = game.catalogue();
    HoldToOpen& grownUps = grownups::holdButton(canvas, art, tr, {0, 1}, {105, -105}, {400, 0}, {});
    GrownUpsGate& gate = grownups::gate(canvas, tr);
    grownUps.onHeld = [&game, g = refOf(gate)] {
        g->Open(game.catalogue()("To open the parents' corner, type the answer:"),
                [&game] { game.scenes().loadScene("ParentsCorner"); });
    };
    start.require<Button>().click([b = grownUps.object().ref()] { b->setActive(false); });

    startScript.ShowAdOnSceneChange = false;   // no ad between the title and the first tap on a car
    startScript.Rightbtn = right.ref();
    startScript.leftbtn = left.ref();
    startScript.Sound = soundSwitch.ref();
    startScript.Music = music.ref();
    startScript.Logo = logo.ref();
    startScript.bg = bg.ref();
    startScript.Homebtn = home.ref();
    for (SelectScript* select : selects) {
        select->startbtn = start.ref();
        select->rightbtn = right.ref();
        select->leftbtn = left.ref();
        select->AcceleratorSound = accelerator.ref();
    }
}

}  // namespace content
