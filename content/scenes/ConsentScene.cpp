// Build index 1: the consent and splash scene. On the first start a parent reads what accepting and
// declining mean and answers; the privacy button goes through the parental gate first, since children's
// games may only leave for the browser once a grown-up has solved it. Later starts see only the splash.
#include <algorithm>
#include <array>
#include <string>

#include "content/Assets.h"
#include "content/ArtNames.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "engine/Game.h"
#include "shell/CheckInternet.h"
#include "shell/EulaScript.h"
#include "shell/Parental.h"
#include "shell/PrivacyPolicy.h"

namespace content {

namespace {

using engine::Vec2;

// The splash's notice says the game is on its way: not while the grown-ups' question waits for an
// answer (on a phone the card would hide half of it anyway).
class NoticeAfterConsent : public engine::Behaviour {
    ENGINE_BEHAVIOUR(NoticeAfterConsent)
public:
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::SceneObject> question;

    void update() override {
        engine::SceneObject* n = notice.getOrNull();
        const engine::SceneObject* q = question.getOrNull();
        const bool show = !q || !q->activeInHierarchy();
        if (n && n->activeSelf() != show) n->setActive(show);
    }
};

engine::SceneObject& splash(engine::SceneObject& canvas, Assets& art, const engine::Catalogue& tr) {
    look::picture(canvas, "Logo", art.sprite(art::kLogo), {0.5f, 0.5f}, {0, 170}, {1150, 460});
    auto& tagline = look::label(canvas, "Tagline", tr("Wash it, paint it, drive it!"), 68, {0.5f, 0.5f}, {0, -130}, {1400, 100});
    tagline.bold = true;
    tagline.color = engine::Color::white();
    tagline.outlineWidth = 6;
    tagline.outlineColor = look::kInk;
    // On a soft pill, so the line reads over the flowers at every screen shape.
    auto& pill = look::card(canvas, "LoadingPill", {0.5f, 0}, {0, 70}, {1000, 96});
    pill.require<engine::Image>().raycastTarget = false;
    look::label(pill, "Loading", tr("Getting the bubbles ready…"), 46, {0.5f, 0.5f}, {0, 0}, {940, 70});
    return pill;
}

// An icon at the left end of a pill button, its caption moved over to make room.
void withIcon(engine::SceneObject& button, engine::SpritePtr icon) {
    look::picture(button, "Icon", std::move(icon), {0, 0.5f}, {58, 0}, {96, 96}).require<engine::Image>().raycastTarget = false;
    button.findChild("Label")->require<engine::UiRect>().anchoredPosition = {48, 0};
}

// The parental gate: a question, six big answers, a notice for wrong answers and a way out.
engine::SceneObject& parentalGate(engine::SceneObject& canvas, Assets& art, const engine::Catalogue& tr) {
    auto& gate = canvas.createChild("ParentalGate");
    gate.addComponent<engine::UiRect>().stretch();
    look::dimmer(gate, "Dim");
    auto& card = look::picture(gate, "Card", art.sprite("ui/panel_gate"), {0.5f, 0.5f}, {0, 0}, {1400, 860});
    auto& parental = gate.addComponent<Parental>();
    parental.privacyLink = privacyPolicyPage(tr);

    look::label(card, "Heading", "<b>" + tr("For grown-ups") + "</b>", 72, {0.5f, 1}, {0, -250}, {1200, 90});
    look::label(card, "Hint", tr("Solve this to open the privacy policy:"), 44, {0.5f, 1}, {0, -320}, {1200, 60});
    auto& question = look::label(card, "Question", "2 * 5", 110, {0.5f, 1}, {-90, -420}, {520, 130}, look::kBlue);
    question.bold = true;
    look::label(card, "Equals", "= ?", 110, {0.5f, 1}, {200, -420}, {260, 130}, look::kBlue).bold = true;
    parental.text = engine::refOf(question);

    // Two rows of three; button k answers with position k. Button 0 keeps its text until it holds the answer.
    const std::array<const char*, 6> startTexts{"24", "15", "36", "20", "42", "18"};
    const auto pill = art.sprite("ui/btn_answer");
    for (int k = 0; k < 6; ++k) {
        const Vec2 at{-330.0f + 330.0f * float(k % 3), k < 3 ? 290.0f : 95.0f};   // room to aim between the rows
        auto& b = look::pictureButton(card, "Answer" + std::to_string(k), pill, {0.5f, 0}, at, {264, 165},
                                      [p = engine::refOf(parental), k] { p->OpenPrivacyPolicy(k); });
        auto& l = look::label(b, "Label", startTexts[size_t(k)], 80, {0.5f, 0.5f}, {0, 8}, {240, 120});
        l.bold = true;
        parental.answer.push_back(engine::refOf(l));
    }

    // Over the question while it is replaced; taps still reach the answers beneath.
    auto& wrong = look::card(card, "Wrong", {0.5f, 1}, {0, -395}, {1000, 200}, look::kRed);
    wrong.require<engine::Image>().raycastTarget = false;
    look::label(wrong, "Text", "<b>" + tr("Oops, not that one!") + "</b>\n" + tr("Here is a new one…"), 54, {0.5f, 0.5f}, {0, 0}, {960, 170},
                engine::Color::white());
    wrong.setActive(false);
    parental.wrong = wrong.ref();

    look::pictureButton(card, "Close", art.sprite("ui/btn_close"), {1, 1}, {-95, -95}, {130, 130},
                        [g = gate.ref()] { g->setActive(false); });
    gate.setActive(false);
    return gate;
}

// The consent panel: what accepting and declining mean, the privacy policy behind the gate, and quit.
// Returns the privacy button's behaviour, which still needs its gate.
PrivacyPolicy& consentPanel(engine::SceneObject& canvas, EulaScript& eula, Assets& art, const engine::Catalogue& tr) {
    auto& panel = canvas.createChild("Eula");
    panel.addComponent<engine::UiRect>().stretch();
    look::dimmer(panel, "Dim");
    auto& card = look::picture(panel, "Card", art.sprite("ui/panel_consent"), {0.5f, 0.5f}, {0, 0}, {1400, 860});
    look::label(card, "Heading", "<b>" + tr("Hello, grown-ups!") + "</b>", 72, {0.5f, 1}, {0, -250}, {1300, 90});
    // One label for the four lines, so a line too long for the card shrinks them all alike: the body
    // keeps one text size in every language.
    std::string body;
    for (const char* line : {"This game is free. It shows ads between the scenes.",
                             "<b>Accept</b>: ads may be chosen to suit your interests.",
                             "<b>Decline</b>: the game plays the same; ads are not personalised.",
                             "The privacy policy says what is used and why."})
        body += (body.empty() ? "" : "\n") + tr(line);
    look::label(card, "Body", body, 42, {0.5f, 1}, {0, -409}, {1300, 224}).lineSpacing = 1.15f;

    look::button(card, "Accept", tr("Accept"), {0.5f, 0}, {-275, 235}, {510, 140}, look::kGreen, engine::callOn(engine::refOf(eula), &EulaScript::AcceptEula), 70);
    look::button(card, "Decline", tr("Decline"), {0.5f, 0}, {275, 235}, {510, 140}, look::kOrange, engine::callOn(engine::refOf(eula), &EulaScript::CancelEula), 70);

    auto& privacy = look::button(card, "Privacy", tr("Privacy policy"), {0.5f, 0}, {-275, 85}, {510, 110}, look::kBlue, {}, 42);
    withIcon(privacy, art.sprite("ui/btn_privacy"));
    auto& policy = privacy.addComponent<PrivacyPolicy>();
    policy.privacyLink = privacyPolicyPage(tr);
    engine::onClick(privacy, engine::refOf(policy), &PrivacyPolicy::OpenParentalBox);

    auto& quit = look::button(card, "Quit", tr("Quit"), {0.5f, 0}, {275, 85}, {510, 110}, look::kGrey, engine::callOn(engine::refOf(eula), &EulaScript::Exit), 42);
    withIcon(quit, art.sprite("ui/btn_quit"));
    panel.setActive(false);
    eula.eula = panel.ref();
    return policy;
}

}  // namespace

std::string privacyPolicyPage(const engine::Catalogue& texts) { return "privacy/" + texts.language() + ".html"; }

void buildConsentScene(engine::Scene& scene) {
    Assets art(Assets::defaultDir(), scene.engine().log());
    look::camera(scene, look::kSky);
    auto& canvas = look::canvas(scene);
    const engine::Catalogue& tr = scene.engine().catalogue();
    // The title picture fills the screen's height, and on screens wider than 16:9 the width too.
    look::panorama(scene, "SplashBackground", art.sprite(art::kTitleBackground), {0, 0, 0},
                   look::beyondSixteenByNine(scene.engine()), 0);
    engine::SceneObject& notice = splash(canvas, art, tr);

    auto& splashObject = scene.createRoot("Splash");
    auto& eula = splashObject.addComponent<EulaScript>();
    eula.splashDisplayTime = 3.0f;
    eula.privacyLink = privacyPolicyPage(tr);
    eula.splashSceneName = "CarSelectionScene1";

    // Later children draw on top: the gate opens over the consent panel, the notice stays readable over both.
    PrivacyPolicy& policy = consentPanel(canvas, eula, art, tr);
    auto& noticeAfter = splashObject.addComponent<NoticeAfterConsent>();
    noticeAfter.notice = notice.ref();
    noticeAfter.question = eula.eula;
    policy.parentalBox = parentalGate(canvas, art, tr).ref();
    splashObject.addComponent<CheckInternet>().NoInternet = look::noInternetNotice(canvas, {0.5f, 1}, {0, -80}).ref();
}

}  // namespace content
