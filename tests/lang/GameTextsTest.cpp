// The grown-ups' texts in every language: the shipped catalogues translate every text of the template,
// and every text label the game shows (consent, gate, notices, ad panels, ad cards, the play scenes)
// comes from them, so no English is left on a German screen and no text is missing from the template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/Assets.h"
#include "content/Languages.h"
#include "engine/Catalogue.h"
#include "engine/SceneObject.h"
#include "engine/ui/Ui.h"
#include "platform/adnet/HouseAdCard.h"
#include "tests/shell/ShellGame.h"

namespace {

namespace fs = std::filesystem;


std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> templateIds() {
    engine::Log log;
    engine::Catalogue c;
    std::vector<std::string> ids;
    c.parse(readFile(fs::path(CARWASH_SOURCE_DIR) / "content/lang/carwash.pot"), "carwash.pot", log, &ids);
    return ids;
}

std::multiset<std::string> matches(const std::string& s, const std::regex& re) {
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) out.insert(it->str());
    return out;
}

// What a player reads, piece by piece: rich-text tags dropped, one piece per line.
std::vector<std::string> pieces(const std::string& text) {
    static const std::regex tag("<[^>]*>");
    std::istringstream in(std::regex_replace(text, tag, ""));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Numbers, the gate's "3 * 7" and "= ?", the close button's X read the same everywhere.
bool languageNeutral(const std::string& piece) {
    static const std::regex word("[A-Za-z]{2}");
    return !std::regex_search(piece, word);
}

TEST(ShippedCatalogues, EveryLanguageTranslatesEveryTextOfTheTemplate) {
    const std::vector<std::string> ids = templateIds();
    ASSERT_GE(ids.size(), 20u);
    const std::regex placeholder("\\{[a-z]+\\}"), tag("</?b>");
    for (std::string_view code : content::kLanguages) {
        if (code == "en") continue;
        const std::string lang(code);
        SCOPED_TRACE(lang);
        engine::Log log;
        std::vector<std::string> problems;
        log.addSink([&problems](engine::LogLevel, const std::string& t) { problems.push_back(t); });
        engine::Catalogue c;
        std::vector<std::string> seen;
        c.parse(readFile(fs::path(CARWASH_SOURCE_DIR) / "content/lang" / (lang + ".po")), lang, log, &seen);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), std::set<std::string>(ids.begin(), ids.end()))
            << "the catalogue and carwash.pot list different texts";
        for (const std::string& id : ids) {
            const std::string t = c(id);
            EXPECT_NE(t, id) << "not translated: " << id;
            EXPECT_EQ(matches(t, placeholder), matches(id, placeholder)) << id << " -> " << t;
            EXPECT_EQ(matches(t, tag), matches(id, tag)) << id << " -> " << t;
            EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), std::count(id.begin(), id.end(), '\n')) << id;
        }
    }
}

class GameTexts : public shelltest::ShellGame, public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        engine.catalogue().load(content::Assets::defaultDir() / "lang", std::string(GetParam()), engine.log());
        ASSERT_EQ(engine.catalogue().language(), GetParam());
    }

    // Every label of the active scene and of the objects kept across loads, shown or not yet.
    void collect(const engine::SceneObject& o) {
        if (auto* l = o.getComponent<engine::TextLabel>()) shown.emplace_back(o.path(), l->text);
        for (auto& c : o.children()) collect(*c);
    }
    void collectScene() {
        for (auto& r : engine.scenes().active()->roots()) collect(*r);
        for (auto& r : engine.scenes().persistent().roots()) collect(*r);
    }
    void visit(const std::string& scene) {
        engine.scenes().loadScene(scene);
        play("frames 3\nexpect-scene " + scene + "\n");
        collectScene();
    }

    std::vector<std::pair<std::string, std::string>> shown;  // path, text
};

TEST_P(GameTexts, EveryLabelShowsACatalogueTextInTheChosenLanguage) {
    start();
    play("frames 3\nexpect-scene ConsentScene\n");
    collectScene();
    for (auto format : {engine::AdFormat::AppOpen, engine::AdFormat::Interstitial, engine::AdFormat::Rewarded}) {
        adnet::buildHouseAdCard(engine, format, 5).onReward = [] {};  // the countdown runs for a reward
        play("frames 2\n");  // the rewarded card starts counting down
        for (auto& r : engine.scenes().persistent().roots())
            if (r->name() == "HouseAd") collect(*r), engine.destroy(*r);
        play("frames 1\n");
    }
    for (const char* scene : {"CarSelectionScene1", "DirtDriveScene", "CarWashingscene", "Lastscene", "Garage"}) visit(scene);

    // The English pieces of every template text, and which of them the chosen language translates.
    std::set<std::string> english, untranslatedHere;
    const engine::Catalogue& tr = engine.catalogue();
    for (const std::string& id : templateIds()) {
        for (auto& p : pieces(id)) english.insert(p);
        const std::string here = tr.format(id, {{"seconds", "5"}});
        if (tr(id) == id) for (auto& p : pieces(here)) untranslatedHere.insert(p);
    }
    const std::string countdown = tr.format("Your reward in {seconds}...", {{"seconds", "5"}});
    english.insert(engine::Catalogue().format("Your reward in {seconds}...", {{"seconds", "5"}}));
    std::set<std::string> translatedPieces;
    for (const std::string& id : templateIds())
        for (auto& p : pieces(tr.format(id, {{"seconds", "5"}}))) translatedPieces.insert(p);

    ASSERT_FALSE(shown.empty());
    bool sawCountdown = false;
    for (auto& [path, text] : shown) {
        for (const std::string& p : pieces(text)) {
            if (languageNeutral(p)) continue;
            sawCountdown |= p == countdown;
            if (GetParam() == "en")
                EXPECT_TRUE(english.count(p)) << path << " shows \"" << p << "\", which content/lang/carwash.pot lacks";
            else
                EXPECT_TRUE(translatedPieces.count(p) && (!english.count(p) || untranslatedHere.count(p)))
                    << path << " shows \"" << p << "\", which is not a " << GetParam() << " text of the catalogue";
        }
    }
    EXPECT_TRUE(sawCountdown) << countdown;
}

INSTANTIATE_TEST_SUITE_P(Languages, GameTexts, ::testing::ValuesIn(content::kLanguages),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
