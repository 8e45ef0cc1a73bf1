// The privacy policy ships with the game: a page per language of its catalogues, in the game's own words,
// and the consent scene and its parental gate open the page of the grown-ups' language from the game's
// own folder (no placeholder address on the web).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "content/Assets.h"
#include "content/Languages.h"
#include "engine/Catalogue.h"
#include "engine/Device.h"
#include "shell/EulaScript.h"
#include "shell/Parental.h"
#include "shell/PrivacyPolicy.h"
#include "tests/shell/ShellGame.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrivacyPage : public shelltest::ShellGame {};

TEST_F(PrivacyPage, EveryLanguageHasItsPageAndTheConsentSceneOpensIt) {
    const fs::path game = content::Assets::defaultDir();
    EXPECT_TRUE(fs::is_regular_file(game / "privacy" / "index.html"));
    for (std::string_view code : content::kLanguages) {
        const std::string language(code);
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine.catalogue().load(game / "lang", language, engine.log()));
        start("ConsentScene");
        play("frames 1\n");
        const std::string page = "privacy/" + language + ".html";
        EXPECT_EQ(component<EulaScript>("Splash").privacyLink, page);
        EXPECT_EQ(component<PrivacyPolicy>("Canvas/Eula/Card/Privacy").privacyLink, page);
        EXPECT_EQ(component<Parental>("Canvas/ParentalGate").privacyLink, page);
        ASSERT_TRUE(engine::isGamePage(page));

        const std::string text = readFile(game / page);
        const engine::Catalogue& tr = engine.catalogue();
        EXPECT_NE(text.find("<html lang=\"" + language + "\">"), std::string::npos);
        for (const char* english : {"Privacy policy of Bubble Car Wash", "What leaves the device", "The ads"})
            EXPECT_NE(text.find(tr.inContext("privacy page", english)), std::string::npos) << english;
        // The ads' badge word of the same language, in the sentence that says what house ads are.
        EXPECT_NE(text.find(tr("Ad")), std::string::npos);
        EXPECT_EQ(text.find("example.com"), std::string::npos);
    }
}

}  // namespace
