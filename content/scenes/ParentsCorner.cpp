// "ParentsCorner": the grown-ups' settings, reached from the title screen through a held button and
// the grown-ups' gate. Tabs down the left, one page beside them under a title bar (the heading and the
// way back): the ads answer, sound volumes, the play-time reminder, the garage's pictures, the language,
// and about the game. Calm and plain: a
// screen for reading, with nothing to draw a child in. Everything is anchored to the top middle of the
// safe part of the screen, so it fits from 4:3 to 21:9 with the banner along the bottom.
#include <array>
#include <string>
#include <vector>

#include "content/ArtNames.h"
#include "content/Assets.h"
#include "content/LanguageNames.h"
#include "content/Languages.h"
#include "content/scenes/GrownUpsLook.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/ShellLook.h"
#include "content/sound/SoundIds.h"
#include "engine/Game.h"
#include "parents/AdsAnswer.h"
#include "parents/CornerPages.h"
#include "parents/GaragePictures.h"
#include "parents/LanguageChoice.h"
#include "parents/PlayTimeChoice.h"
#include "parents/VolumeChoice.h"
#include "shell/PlayTimeReminder.h"
#include "shell/PrivacyPolicy.h"

#ifndef CARWASH_VERSION_STRING
// Fallback for a build that doesn't pass a version in: the about page then reads "0". A definition
// from outside has to be a string too, since it goes in as the {version} text.
#define CARWASH_VERSION_STRING "0"
#endif

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace gu = grownups;

// Sizes and places are in canvas units, measured from the top middle with y going down as a
// negative number. The page spans x from -250 to 690 and the tabs -680 to -280, which leaves 30
// between them. A change to one of these numbers has to keep that gap.
constexpr Vec2 kPage{940, 800};
constexpr float kPageX = 220, kPageTop = -170;
constexpr Vec2 kTab{400, 120};
// The tabs start at the top: with the way back above them, seven buttons a finger can aim between would
// not fit above the banner.
constexpr float kTabX = -480, kTabTop = -90, kTabStep = 140;
// Four of these with gaps of 20 are 860 wide and fit the 940 page; five would be 1080 and stick
// out at both sides.
constexpr Vec2 kOption{200, 124};

// A page: a card beside the tabs with its heading.
SceneObject& page(SceneObject& canvas, const std::string& name, const std::string& heading) {
    // The card is placed by its centre, so half its height is taken off the top edge: -170 - 400 =
    // -570.
    SceneObject& card = gu::card(canvas, name, {0.5f, 1}, {kPageX, kPageTop - kPage.y * 0.5f}, kPage);
    gu::text(card, "Heading", "<b>" + heading + "</b>", 56, {0.5f, 1}, {0, -70}, {860, 80});
    return card;
}

// A row of option buttons across the page at `y` (from its top); returns them in order.
std::vector<engine::Ref<SceneObject>> optionRow(SceneObject& card, const std::string& name,
                                                const std::vector<std::string>& captions, float y,
                                                const std::function<std::function<void()>(int)>& onPick) {
    // onPick is called here, once per button while the row is built; the function it returns is
    // what the button runs when pressed. The returned buttons keep the order of the captions, and
    // callers rely on that to line them up with their Values.
    std::vector<engine::Ref<SceneObject>> out;
    const float step = kOption.x + 20;
    // Centres the row on the page. With four captions the step is 220 and the first centre is
    // -330, so the buttons stand at -330, -110, 110 and 330.
    const float first = -step * float(captions.size() - 1) * 0.5f;
    for (size_t k = 0; k < captions.size(); ++k)
        out.push_back(gu::button(card, name + std::to_string(k), captions[k], {0.5f, 1}, {first + step * float(k), y},
                                 kOption, onPick(int(k)), 40)
                          .ref());
    return out;
}

// Buttons and Values are matched by position: the button at an index stands for the value at the
// same index, and its press must pass that same value to Choose. Add or reorder entries in both
// lists together.
void adsPage(SceneObject& card, const engine::Catalogue& tr) {
    auto& ads = card.addComponent<AdsAnswer>();
    gu::text(card, "About", tr("The game is free: it shows ads between the scenes. Your answer decides whether they may be chosen to suit your interests."),
             40, {0.5f, 1}, {0, -200}, {860, 170});
    // The handlers run long after this function has returned, so they hold a Ref to the component
    // and their own copy of the value, nothing from this stack frame.
    const auto pick = [a = engine::refOf(ads)](int value) { return std::function<void()>([a, value] { a->Choose(value); }); };
    ads.Choices.Buttons = {gu::button(card, "Personalised", tr("Personalised ads"), {0.5f, 1}, {-220, -380}, {420, 130},
                                      pick(AdsAnswer::kPersonalised), 40).ref(),
                           gu::button(card, "NotPersonalised", tr("Not personalised"), {0.5f, 1}, {220, -380}, {420, 130},
                                      pick(AdsAnswer::kNotPersonalised), 40).ref()};
    ads.Choices.Values = {AdsAnswer::kPersonalised, AdsAnswer::kNotPersonalised};
    ads.Choices.ShowChosen = gu::showChosen;
    // Built empty: the three sentences it can show are translated just below and handed to the
    // component along with it.
    ads.Now = engine::refOf(gu::text(card, "Now", "", 42, {0.5f, 1}, {0, -535}, {860, 120}));
    ads.PersonalisedText = tr("Now: ads may be chosen to suit your interests.");
    ads.NotPersonalisedText = tr("Now: ads are not personalised.");
    ads.UnansweredText = tr("Not answered yet: no ads are shown until you choose.");
    gu::text(card, "Note", tr("A change counts at once: every ad is asked for again with your answer. Every ad is marked as one a child sees."),
             36, {0.5f, 1}, {0, -690}, {860, 130}, gu::kQuiet);
}

// One VolumeChoice serves both rows. The row helper differs only in which OptionRow it fills and
// which member function its buttons call, so music and effects cannot drift apart in layout or
// levels.
void soundPage(SceneObject& card, const engine::Catalogue& tr) {
    auto& volumes = card.addComponent<VolumeChoice>();
    const std::vector<std::string> levels{tr("Off"), tr("Low"), tr("Medium"), tr("High")};
    const auto row = [&](OptionRow& into, const char* name, void (VolumeChoice::*choose)(int), float y) {
        // The inner function copies v and choose because it outlives this call. v.get() gives the
        // plain pointer that a call through a member function pointer needs.
        into.Buttons = optionRow(card, name, levels, y, [v = engine::refOf(volumes), choose](int k) {
            return std::function<void()>([v, choose, k] { (v.get()->*choose)(k); });
        });
        // The levels are their own indexes: "Off" is 0 and "High" is 3, the same number the button
        // passes to choose. A fifth level would need a caption and a value, and a narrower row.
        into.Values = {0, 1, 2, 3};
        into.ShowChosen = gu::showChosen;
    };
    gu::text(card, "MusicLabel", tr("Music"), 44, {0.5f, 1}, {0, -165}, {860, 64});
    row(volumes.Music, "Music", &VolumeChoice::ChooseMusic, -265);
    // The reference is to the text's object, not its label, so the whole line can be shown or
    // hidden. It sits in the gap between the music buttons, which end at -327, and the next
    // heading, which starts at -408.
    volumes.MusicSwitchedOff = gu::text(card, "MusicOff", tr("Switched off on the title screen."), 36,
                                        {0.5f, 1}, {0, -360}, {860, 56}, gu::kQuiet).object().ref();
    gu::text(card, "SoundLabel", tr("Sound effects"), 44, {0.5f, 1}, {0, -440}, {860, 64});
    row(volumes.Sound, "Sound", &VolumeChoice::ChooseSound, -540);
    volumes.SoundSwitchedOff = gu::text(card, "SoundOff", tr("Switched off on the title screen."),
                                        36, {0.5f, 1}, {0, -635}, {860, 56}, gu::kQuiet).object().ref();
    gu::text(card, "Note", tr("The music and sound buttons on the title screen still switch each on and off."), 36,
             {0.5f, 1}, {0, -725}, {860, 90}, gu::kQuiet);
    // Each preview has a sound source on a child object of its own, with only the music set to
    // loop. They are handed to VolumeChoice; nothing is played here.
    auto& music = card.createChild("MusicPreview").addComponent<engine::SoundSource>();
    music.clip = sound::kMusic;
    music.loop = true;
    volumes.MusicPreview = engine::refOf(music);
    auto& click = card.createChild("SoundPreview").addComponent<engine::SoundSource>();
    click.clip = sound::kChime;
    volumes.SoundPreview = engine::refOf(click);
}

void playTimePage(SceneObject& card, const engine::Catalogue& tr) {
    auto& time = card.addComponent<PlayTimeChoice>();
    gu::text(card, "Label", tr("A break after so many minutes of play:"), 44, {0.5f, 1}, {0, -165}, {860, 64});
    // Captions run parallel to PlayTimeReminder::kChoices. "Never" takes the place of entry 0,
    // whose number is not shown, so that entry has to stay the one that means no reminder. The
    // rest show their number as it is.
    std::vector<std::string> captions{tr("Never")};
    for (size_t k = 1; k < PlayTimeReminder::kChoices.size(); ++k) captions.push_back(std::to_string(PlayTimeReminder::kChoices[k]));
    time.Choices.Buttons = optionRow(card, "Choice", captions, -275, [t = engine::refOf(time)](int k) {
        // The button's index is turned into the choice itself before Choose sees it. Values below
        // holds the same choices, not indexes as on the sound page, so both sides speak of the
        // same numbers.
        return std::function<void()>([t, k] { t->Choose(PlayTimeReminder::kChoices[size_t(k)]); });
    });
    time.Choices.Values.assign(PlayTimeReminder::kChoices.begin(), PlayTimeReminder::kChoices.end());
    time.Choices.ShowChosen = gu::showChosen;
    gu::text(card, "About", tr("When the time is up, the car yawns, drives into its garage and goes to sleep. The game waits there until a grown-up answers the question."),
             40, {0.5f, 1}, {0, -455}, {860, 190});
    time.Played = engine::refOf(gu::text(card, "Played", "", 42, {0.5f, 1}, {0, -615}, {860, 70}));
    gu::text(card, "Note", tr("Only time with the game on the screen counts."), 36, {0.5f, 1}, {0, -715}, {860, 70},
             gu::kQuiet);
}

// GaragePictures gets references to everything it has to fill or switch, and the buttons call back
// into it through self. The labels for the count, the result and the question are built empty, and
// the car pictures without a sprite.
void garagePage(SceneObject& card, const engine::Catalogue& tr) {
    auto& pictures = card.addComponent<GaragePictures>();
    const auto self = engine::refOf(pictures);
    pictures.ShowChosen = gu::showChosen;
    pictures.Count = engine::refOf(gu::text(card, "Count", "", 40, {0.5f, 1}, {0, -160}, {860, 110}));
    // Each car on a frame that turns blue when it is the one picked.
    for (int k = 0; k < 3; ++k) {
        // The centres are -280, 0 and 280, so frames 260 wide stand 20 apart. Pick gets the place
        // on the page, 0 to 2, which is also the index in Slots.
        SceneObject& slot = gu::button(card, "Car" + std::to_string(k), "", {0.5f, 1}, {-280.0f + 280.0f * float(k), -300},
                                       {260, 156}, [self, k] { self->Pick(k); });
        SceneObject& picture = slot.createChild("Picture");
        // Inset by 8 on each side, so the button behind shows as a frame around the car.
        picture.addComponent<engine::UiRect>().stretch(8);
        auto& image = picture.addComponent<engine::Image>();
        image.preserveAspect = true;
        // The picture lies on top of its button; as a raycast target it would take the tap meant
        // for the frame.
        image.raycastTarget = false;
        pictures.Slots.push_back(slot.ref());
    }
    pictures.LeftArrow = gu::button(card, "Previous", "\u25c0", {0.5f, 1}, {-390, -465}, {130, 124},
                                    engine::callOn(self, &GaragePictures::PreviousPage), 44).ref();
    pictures.RightArrow = gu::button(card, "Next", "\u25b6", {0.5f, 1}, {390, -465}, {130, 124},
                                     engine::callOn(self, &GaragePictures::NextPage), 44).ref();
    pictures.SaveButton = gu::button(card, "Save", tr("Save a picture"), {0.5f, 1}, {0, -465}, {480, 124},
                                     engine::callOn(self, &GaragePictures::SavePicture), 42).ref();
    pictures.Result = engine::refOf(gu::text(card, "Result", "", 36, {0.5f, 1}, {0, -585}, {860, 100}, gu::kQuiet));
    pictures.EmptyButton = gu::button(card, "Empty", tr("Empty the garage"), {0.5f, 1}, {0, -710}, {480, 124},
                                      engine::callOn(self, &GaragePictures::AskToEmpty), 42).ref();

    // Over the whole page, so nothing else on it takes a tap while the question is open.
    SceneObject& confirm = card.createChild("Confirm");
    confirm.addComponent<engine::UiRect>().stretch(6);
    // Almost opaque, 245 of 255, so the page only just shows through. Unlike the car pictures,
    // this image stays a raycast target, and that is what stops the taps.
    confirm.addComponent<engine::Image>().color = engine::Color::rgba8(252, 252, 253, 245);
    pictures.ConfirmText = engine::refOf(gu::text(confirm, "Text", "", 44, {0.5f, 1}, {0, -260}, {780, 220}));
    gu::button(confirm, "Keep", tr("Keep the cars"), {0.5f, 0}, {-205, 200}, {380, 130},
               engine::callOn(self, &GaragePictures::KeepCars), 40);
    // Shares its name with the page's own "Empty" button but has another parent. This is the one
    // that calls EmptyGarage; the page's button only calls AskToEmpty.
    SceneObject& empty = gu::button(confirm, "Empty", tr("Take them all out"), {0.5f, 0}, {205, 200}, {380, 130},
                                    engine::callOn(self, &GaragePictures::EmptyGarage), 40);
    empty.require<engine::Image>().color = gu::kWarning;
    // Relies on gu::button naming its caption child "Label", as the back button in
    // buildParentsCorner does too.
    empty.findChild("Label")->require<engine::TextLabel>().color = engine::Color::white();
    pictures.Confirm = confirm.ref();
}

void languagePage(SceneObject& card, engine::Catalogue& catalogue) {
    const engine::Catalogue& tr = catalogue;
    auto& language = card.addComponent<LanguageChoice>();
    gu::text(card, "About", tr("The language of the texts for grown-ups. The children's screens need no reading."), 40,
             {0.5f, 1}, {0, -165}, {860, 110});
    // Entry 0 stands for the device's language and the languages of kLanguages follow in order.
    // Choose gets an index into Codes, so the codes, buttons and values must all keep this order.
    language.Codes.push_back("");
    // emplace_back rather than push_back: a std::string is made from a string_view only
    // explicitly.
    for (std::string_view code : kLanguages) language.Codes.emplace_back(code);
    for (size_t k = 0; k < language.Codes.size(); ++k) {
        // Each language is written by its own name, so its readers can find it whatever language
        // the page is in now.
        const std::string caption = k == 0 ? tr.format("The device's language ({language})", {{"language", languageOwnName(catalogue.deviceLanguage())}})
                                           : languageOwnName(language.Codes[k]);
        // Two columns, filled row by row: k = 3 is on the right at x 220, and 3 / 2 = 1 puts it in
        // the second row at y -435. Four rows fit: the last is centred at -715 and ends at -775 on
        // a page 800 high. That is room for eight buttons, the device's language included.
        const Vec2 at{k % 2 == 0 ? -220.0f : 220.0f, -295.0f - 140.0f * float(k / 2)};
        language.Choices.Buttons.push_back(gu::button(card, "Language" + std::to_string(k), caption, {0.5f, 1}, at, {420, 120},
                                                      [l = engine::refOf(language), k] { l->Choose(int(k)); }, 38)
                                               .ref());
        language.Choices.Values.push_back(int(k));
    }
    language.Choices.ShowChosen = gu::showChosen;
}

void aboutPage(SceneObject& card, Assets& art, const engine::Catalogue& tr) {
    // The logo is only to look at, so it is kept from taking taps.
    look::picture(card, "Logo", art.sprite(art::kLogo), {0.5f, 1}, {0, -175}, {350, 140}).require<engine::Image>().raycastTarget =
        false;
    gu::text(card, "Version", tr.format("Game version {version}", {{"version", CARWASH_VERSION_STRING}}), 40, {0.5f, 1},
             {0, -280}, {860, 60}, gu::kQuiet);
    auto& policy = card.addComponent<PrivacyPolicy>();
    // The page is chosen with the catalogue as it is now, and has to be set before the button
    // below can open it.
    policy.privacyLink = privacyPolicyPage(tr);
    // Past the gate already: straight to the policy.
    gu::button(card, "Privacy", tr("Privacy policy"), {0.5f, 1}, {0, -400}, {520, 124},
               engine::callOn(engine::refOf(policy), &PrivacyPolicy::OpenPrivacyPolicy), 42);
    gu::text(card, "Licence", tr("Licence: all rights reserved by the makers of the game. It is built with free software libraries and fonts, each under its own licence; their notices come with the game."),
             36, {0.5f, 1}, {0, -610}, {860, 220}, gu::kQuiet);
}

}  // namespace

// Builds the whole scene in one go: camera and canvas, the title bar, then a tab and a hidden page
// for each section. CornerPages ties them together: it holds the tabs and pages in matching order,
// and a tab's press passes it the index to show. Each page carries a component of its own for its
// choices, made by the section's build function.
void buildParentsCorner(engine::Scene& scene) {
    engine::Context& game = scene.engine();
    engine::Catalogue& catalogue = game.catalogue();
    // Texts are looked up while the scene is built and stored as plain strings; nothing here looks
    // them up again later.
    const engine::Catalogue& tr = catalogue;
    Assets art(Assets::defaultDir(), game.log());
    look::camera(scene, gu::kBackdrop);
    SceneObject& canvas = look::canvas(scene);
    auto& fit = canvas.require<engine::Canvas>();
    fit.matchWidthOrHeight = 1;   // the height is 1080, or more where the banner stands on a home bar:
    // Works out as 970 + 20 = 990: the bottom edge of the pages, measured from the top, and a
    // margin of 20. It follows kPage and kPageTop when they change.
    fit.minSafeHeight = -(kPageTop - kPage.y) + 20;   // the pages (the lowest part) end clear of the banner
    auto& pages = canvas.addComponent<CornerPages>();
    pages.ShowChosen = gu::showTab;

    // The title bar over the page: the heading at its left, the way back at its right.
    constexpr float backWidth = 400, titleGap = 20;
    const float pageLeft = kPageX - kPage.x * 0.5f, pageRight = kPageX + kPage.x * 0.5f;
    // The button's right edge is flush with the page's: with pageRight at 690 the centre is 490,
    // and the button spans 290 to 690. Its lower edge at -152 stays 18 above the page.
    SceneObject& back = gu::button(canvas, "Back", tr("Back to the game"), {0.5f, 1}, {pageRight - backWidth * 0.5f, -90}, {backWidth, 124},
                                   engine::callOn(engine::refOf(pages), &CornerPages::Back), 40);
    // Makes room for the arrow at the left. The caption is 60 narrower and moved 30 to the right,
    // so its right edge stays 14 from the button's and its left edge goes from 14 to 74, just past
    // the arrow, which ends at 72. stretch sets the rect, so it has to come before both
    // adjustments.
    back.findChild("Label")->require<engine::UiRect>().stretch(14).anchoredPosition.x = 30;
    back.findChild("Label")->require<engine::UiRect>().sizeDelta.x -= 60;
    gu::text(back, "Arrow", "\u2190", 48, {0, 0.5f}, {44, 0}, {56, 80});
    // What is left of the page's width beside the back button: 940 - 400 - 20 - 10 = 510. The
    // heading spans -240 to 270 and ends 20 before the button, so a long translation has only this
    // width.
    const float headingWidth = kPage.x - backWidth - titleGap - 10;
    gu::text(canvas, "Heading", "<b>" + tr("Parents' corner") + "</b>", 60, {0.5f, 1},
             {pageLeft + 10 + headingWidth * 0.5f, -90}, {headingWidth, 100})
        .align = engine::TextAlign::Left;

    // The caption serves twice, on the tab and as the page's heading.
    struct Section {
        std::string tab;
        std::function<void(SceneObject&)> build;
    };
    // The functions capture locals by reference, art among them. That holds because they are
    // called in the loop below, before this function returns; they must not be kept for later.
    const std::vector<Section> sections{
        {tr("Ads"), [&](SceneObject& c) { adsPage(c, tr); }},
        {tr("Sound"), [&](SceneObject& c) { soundPage(c, tr); }},
        {tr("Play time"), [&](SceneObject& c) { playTimePage(c, tr); }},
        {tr("Kept cars"), [&](SceneObject& c) { garagePage(c, tr); }},
        {tr("Language"), [&](SceneObject& c) { languagePage(c, catalogue); }},
        {tr("About"), [&](SceneObject& c) { aboutPage(c, art, tr); }},
    };
    // Object names, kept apart from the translated captions so that they are the same in every
    // language. They are matched to sections by index: a new section needs a name at the same
    // place and a larger array, or names[k] reads past the end.
    const std::array<const char*, 6> names{"Ads", "Sound", "PlayTime", "Garage", "Language", "About"};
    for (size_t k = 0; k < sections.size(); ++k) {
        // The index passed to Show is the place in both Tabs and Pages, so each turn of the loop
        // must add exactly one to each. Six tabs end at -850.
        pages.Tabs.push_back(gu::button(canvas, std::string(names[k]) + "Tab", sections[k].tab, {0.5f, 1},
                                        {kTabX, kTabTop - kTabStep * float(k)}, kTab,
                                        [p = engine::refOf(pages), k] { p->Show(int(k)); }, 42)
                                 .ref());
        SceneObject& card = page(canvas, std::string(names[k]) + "Page", sections[k].tab);
        sections[k].build(card);
        // Each page is switched off once it is filled, so none is showing when the loop ends and
        // the pages don't lie over one another; CornerPages brings up the one wanted.
        card.setActive(false);
        pages.Pages.push_back(card.ref());
    }
}

}  // namespace content
