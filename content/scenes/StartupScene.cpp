// Build index 0: the start-up scene. It holds the ad-manager object, which keeps itself alive for the
// whole run and moves straight on to the consent and splash scene. The ad panels and the exit panel are
// children of it, so every later scene has them.
#include "ads/AdmobCalling.h"
#include "ads/AppOpenAdController.h"
#include "ads/BannerViewController.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "ads/RewardedInterstitialAdController.h"
#include "ads/RewardedVideoAdCaller.h"
#include "content/Assets.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Game.h"
#include "shell/ExitGame.h"
#include "shell/PlayTimeReminder.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCardSize{1100, 640};

// A panel of the art kit over a dimmed screen: heading and text (in English, shown in the player's
// language) below its coloured header. Its buttons are direct children of the panel object (the cancel
// step closes the clicked button's parent).
SceneObject& panel(SceneObject& canvas, const std::string& name, const std::string& picture, const std::string& heading,
                   const std::string& text, Assets& art) {
    const engine::Catalogue& tr = canvas.scene()->engine().catalogue();
    auto& p = canvas.createChild(name);
    p.addComponent<engine::UiRect>().stretch();
    look::dimmer(p, "Dim");
    auto& card = look::picture(p, "Card", art.sprite(picture), {0.5f, 0.5f}, {0, 0}, kCardSize);
    look::label(card, "Heading", "<b>" + tr(heading) + "</b>", 66, {0.5f, 1}, {0, -255}, {1000, 90});
    // Room for two lines between the heading and the buttons.
    look::label(card, "Text", tr(text), 46, {0.5f, 1}, {0, -352}, {1000, 100});
    p.setActive(false);
    return p;
}

SceneObject& roundButton(SceneObject& panel, const std::string& name, const std::string& picture, Vec2 at,
                         std::function<void()> onClick, Assets& art) {
    return look::pictureButton(panel, name, art.sprite(picture), {0.5f, 0.5f}, at, {190, 190}, std::move(onClick));
}

}  // namespace

void buildStartupScene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);
    // The play-time reminder counts the play of every scene for the whole run. The start-up and splash
    // screens, the parents' corner and the break itself are not play.
    auto& reminder = scene.createRoot(PlayTimeReminder::kObjectName).addComponent<PlayTimeReminder>();
    reminder.NotCounted = {"StartupScene", "ConsentScene", "ParentsCorner", reminder.BreakScene};
    SceneObject& manager = scene.createRoot("AdManager");
    auto& admob = manager.addComponent<AdmobCalling>();
    manager.addComponent<AppOpenAdController>();
    manager.addComponent<BannerViewController>();
    auto& interstitial = manager.addComponent<InterstitialAdController>();
    interstitial.interstitialHigh = "house-interstitial-high";
    interstitial.interstitialMedium = "house-interstitial-medium";
    interstitial.interstitialLow = "house-interstitial-low";
    manager.addComponent<RewardedAdController>();
    manager.addComponent<RewardedInterstitialAdController>();

    // Above the scenes' own canvases, below the ads themselves.
    SceneObject& canvas = manager.createChild("AdPanels");
    canvas.addComponent<engine::Canvas>().sortOrder = 100;

    auto& loading = panel(canvas, "Adloading", "ui/panel_loading", "Just a moment…", "Something fun is on its way!", art);
    look::picture(loading, "Spinner", art.sprite("ui/spinner"), {0.5f, 0.5f}, {0, -150}, {150, 150});

    auto& sure = panel(canvas, "sureVideo", "ui/panel_watch_video", "Watch a video?",
                       "Watch a short video to unlock it for good!", art);
    roundButton(sure, "Yes", "ui/btn_yes", {-170, -185}, engine::callOn(engine::refOf(admob), &AdmobCalling::ShowReward), art);
    auto& no = roundButton(sure, "No", "ui/btn_no", {170, -185}, {}, art);
    auto& cancel = no.addComponent<RewardedVideoAdCaller>();
    engine::onClick(no, engine::refOf(cancel), &RewardedVideoAdCaller::CancelRewardedVideo);

    auto& none = panel(canvas, "Novideo", "ui/panel_no_video", "No video right now", "Please try again a bit later.", art);
    roundButton(none, "Close", "ui/btn_close", {0, -160}, [n = none.ref()] { n->setActive(false); }, art);

    // Last, so it opens over a loading notice.
    auto& exit = panel(canvas, "exit", "ui/panel_exit", "Leaving so soon?", "Do you want to stop playing?", art);
    auto& quit = roundButton(exit, "Yes", "ui/btn_yes", {-170, -185}, {}, art);
    auto& exitGame = quit.addComponent<ExitGame>();
    engine::onClick(quit, engine::refOf(exitGame), &ExitGame::GameExit);
    roundButton(exit, "No", "ui/btn_no", {170, -185}, [e = exit.ref()] { e->setActive(false); }, art);

    admob.exit = exit.ref();
    admob.sureVideo = sure.ref();
    admob.Novideo = none.ref();
    admob.Adloading = loading.ref();
}

}  // namespace content
