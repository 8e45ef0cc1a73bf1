// The grown-ups' texts in every language: the shipped catalogues translate every text of the template,
// their fonts draw every character they use, and every text label the game shows (consent, gate,
// notices, ad panels, ad cards, the play scenes) comes from them, so no English is left on a German
// screen and no text is missing from the template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/Assets.h"
#include "content/LanguageNames.h"
#include "content/Languages.h"
#include "engine/Catalogue.h"
#include "engine/SceneObject.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Ui.h"
#include "platform/adnet/HouseAdCard.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/shell/ShellGame.h"

namespace {

// Every text of the template (content/lang/carwash.pot, compiled with each English text as its own
// translation by tests/CMakeLists.txt), keyed as catalogues key them, with its English.
std::map<std::string, std::string> templateTexts() {
    engine::Log log;
    engine::Catalogue c;
    EXPECT_TRUE(c.load(CARWASH_BINARY_DIR "/tests/lang-fixtures", "template", log));
    return {c.entries().begin(), c.entries().end()};
}

bool hasContext(const std::string& key) { return key.find('\x04') != std::string::npos; }

// A shipped catalogue as the game loads it; no line in the log.
engine::Catalogue shipped(std::string_view language) {
    engine::Log log;
    std::vector<std::string> problems;
    log.addSink([&problems](engine::LogLevel, const std::string& t) { problems.push_back(t); });
    engine::Catalogue c;
    EXPECT_TRUE(c.load(content::Assets::defaultDir() / "lang", std::string(language), log)) << language;
    EXPECT_TRUE(problems.empty()) << problems.front();
    return c;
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
    const std::map<std::string, std::string> texts = templateTexts();
    ASSERT_GE(texts.size(), 20u);
    const std::regex placeholder("\\{[a-z]+\\}"), tag("</?b>");
    for (std::string_view code : content::kLanguages) {
        if (code == "en") continue;
        SCOPED_TRACE(code);
        const engine::Catalogue c = shipped(code);
        for (const auto& [key, english] : texts) {
            const auto it = c.entries().find(key);
            if (it == c.entries().end()) {
                ADD_FAILURE() << "not translated: " << key;
                continue;
            }
            const std::string& t = it->second;
            EXPECT_NE(t, english) << "translated as the English: " << key;
            EXPECT_EQ(matches(t, placeholder), matches(english, placeholder)) << key << " -> " << t;
            EXPECT_EQ(matches(t, tag), matches(english, tag)) << key << " -> " << t;
            EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), std::count(english.begin(), english.end(), '\n')) << key;
        }
        for (const auto& [key, t] : c.entries()) EXPECT_TRUE(texts.count(key)) << "not in carwash.pot: " << key;
    }
}

// The characters of a UTF-8 text; a broken sequence fails the test.
std::vector<uint32_t> characters(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t cp = more == 0 ? b : more == 1 ? b & 0x1f : more == 2 ? b & 0x0f : b & 0x07;
        bool ok = more >= 0 && i + more < s.size();
        for (int k = 1; ok && k <= more; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            ADD_FAILURE() << "not UTF-8 at byte " << i << " of: " << s;
            return out;
        }
        out.push_back(cp);
        i += 1 + more;
    }
    return out;
}

// Each character of every language's texts has a glyph of its own in both faces: none shows as a box.
TEST(ShippedCatalogues, TheFontsDrawEveryCharacterOfEveryLanguage) {
    if (!rendertest::fontsInstalled()) GTEST_SKIP() << "no fonts";
    engine::Log log;
    engine::render::GlyphAtlas fonts(log, engine::render::FontFiles::system());
    for (std::string_view code : content::kLanguages) {
        SCOPED_TRACE(code);
        const engine::Catalogue c = code == "en" ? engine::Catalogue() : shipped(code);
        const std::map<std::string, std::string> texts =
            code == "en" ? templateTexts() : std::map<std::string, std::string>(c.entries().begin(), c.entries().end());
        std::set<uint32_t> missing;
        for (const auto& [key, text] : texts)
            for (uint32_t cp : characters(text))
                if (cp != '\n' && cp != 0)
                    for (auto face : {engine::render::FontFace::Regular, engine::render::FontFace::Bold})
                        if (!fonts.covers(face, cp) && missing.insert(cp).second)
                            ADD_FAILURE() << "no glyph for U+" << std::hex << std::uppercase << cp << " in: " << text;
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
    for (const char* scene : {"CarSelectionScene1", "DirtDriveScene", "CarWashingscene", "Lastscene", "Garage", "ParentsCorner"})
        visit(scene);
    play("wait 8\n");   // the break's card comes once the car is asleep
    visit("TimeForABreak");

    // The English pieces of every template text, and which of them the chosen language translates.
    // (The game shows no text with a context: those are the web page's.)
    std::vector<std::string> ids;
    for (const auto& [key, english] : templateTexts())
        if (!hasContext(key)) ids.push_back(english);
    std::set<std::string> english, untranslatedHere;
    const engine::Catalogue& tr = engine.catalogue();
    for (const std::string& id : ids) {
        for (auto& p : pieces(id)) english.insert(p);
        const std::string here = tr.format(id, {{"seconds", "5"}});
        if (tr(id) == id) for (auto& p : pieces(here)) untranslatedHere.insert(p);
    }
    const std::string countdown = tr.format("Your reward in {seconds}…", {{"seconds", "5"}});
    english.insert(engine::Catalogue().format("Your reward in {seconds}…", {{"seconds", "5"}}));
    std::set<std::string> translatedPieces;
    for (const std::string& id : ids)
        for (auto& p : pieces(tr.format(id, {{"seconds", "5"}}))) translatedPieces.insert(p);

    // Texts written with a value in them ("Game version 0.1.0") match their template with any value.
    std::vector<std::regex> withValues;
    const std::regex name("\\{[a-z]+\\}"), special(R"([.^$|()\[\]*+?{}\\])");
    const auto literal = [&](const std::string& text) { return std::regex_replace(text, special, R"(\$&)"); };
    for (const std::string& id : ids)
        for (auto& p : pieces(tr(id))) {
            if (!std::regex_search(p, name)) continue;
            std::string pattern, rest = p;
            for (std::smatch m; std::regex_search(rest, m, name); rest = m.suffix()) pattern += literal(m.prefix()) + ".+";
            withValues.emplace_back(pattern + literal(rest));
        }
    const auto hasValues = [&](const std::string& p) {
        for (const std::regex& re : withValues)
            if (std::regex_match(p, re)) return true;
        return false;
    };
    // The language page names each language as its speakers do, in every language.
    std::set<std::string> ownNames;
    for (std::string_view code : content::kLanguages) ownNames.insert(content::languageOwnName(std::string(code)));

    ASSERT_FALSE(shown.empty());
    bool sawCountdown = false;
    for (auto& [path, text] : shown) {
        for (const std::string& p : pieces(text)) {
            sawCountdown |= p == countdown;
            if (languageNeutral(p) || ownNames.count(p) || hasValues(p)) continue;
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
