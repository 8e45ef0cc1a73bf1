// Which language the game speaks: --lang first, else the system's locale as gettext reads it, else
// English; a --lang the game has no texts for is one warning and English.
#include "app/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// The saved values are matched to these names by index, so the constructor and destructor of
// Locale must walk this one array in the same order.
const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one case and puts the test runner's own back afterwards.
class Locale {
public:
    // Clears all four variables as it saves them, so a case starts with no locale at all and the
    // runner's own LANG cannot decide its result.
    Locale() {
        for (const char* name : kVariables) {
            const char* v = std::getenv(name);
            // Copied into a string before unsetenv, since getenv's pointer may not outlive it.
            // nullopt keeps "not set" apart from "set but empty".
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    // Also undoes what set() changed: a variable that was unset before is removed again, not left
    // empty.
    ~Locale() {
        for (size_t i = 0; i < saved_.size(); ++i)
            saved_[i] ? setenv(kVariables[i], saved_[i]->c_str(), 1) : unsetenv(kVariables[i]);
    }
    // Use only names from kVariables; any other would stay set after the case.
    void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(LanguageChoice, CommandLineThenLocaleThenEnglish) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> env;
        const char* lang;  // --lang, "" for none
        const char* spoken;
    };
    // With LANGUAGE "sv:es" the list is tried in order: sv has no texts, so es is spoken, ahead of
    // LANG's de.
    const Case cases[] = {
        {"nothing set", {}, "", "en"},
        {"LANG", {{"LANG", "fr_FR.UTF-8"}}, "", "fr"},
        {"Brazil's Portuguese", {{"LANG", "pt_BR.UTF-8"}}, "", "pt_BR"},
        {"Portugal's Portuguese", {{"LANG", "pt_PT.UTF-8"}}, "", "pt"},
        {"a region we have no texts for", {{"LANG", "fr_CA.UTF-8"}}, "", "fr"},
        {"LC_MESSAGES over LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "", "es"},
        {"LC_ALL over both", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "it_IT.UTF-8"}}, "", "it"},
        {"the C locale is English", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, "", "en"},
        {"LANGUAGE lists the wishes", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "sv:es"}}, "", "es"},
        {"LANGUAGE is not read in the C locale", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "", "en"},
        {"a locale we have no texts for", {{"LANG", "sv_SE.UTF-8"}}, "", "en"},
        {"--lang over the locale", {{"LC_ALL", "fr_FR.UTF-8"}}, "de", "de"},
        {"--lang as a browser writes it", {}, "pt-BR", "pt_BR"},
        {"--lang without a region", {{"LANG", "pt_BR.UTF-8"}}, "pt", "pt"},
        {"--lang en", {{"LANG", "de_DE.UTF-8"}}, "en_GB", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, so one case's variables are gone before the next sets its own.
        Locale locale;
        for (auto& [name, value] : c.env) locale.set(name, value);
        engine::Engine engine;
        engine::LogRecorder log(engine.log());
        app::Options options;
        options.lang = c.lang;
        app::loadTexts(engine, options);
        EXPECT_EQ(engine.catalogue().language(), c.spoken);
        // Holds for sv_SE too: a locale without texts falls back to English silently, unlike a
        // --lang without texts.
        EXPECT_FALSE(log.contains("no texts in")) << "a warning for a language the game can speak";
        if (std::string(c.spoken) != "en") {
            // A changed text shows that the translations were really loaded, not just the
            // language's name set.
            EXPECT_NE(engine.catalogue()("Accept"), "Accept");
        }
    }
}

TEST(LanguageChoice, ACodeWithoutTextsIsOneWarningAndEnglish) {
    Locale locale;
    // A German locale shows that a failed --lang goes straight to English and does not fall back
    // to the locale.
    locale.set("LANG", "de_DE.UTF-8");
    engine::Engine engine;
    engine::LogRecorder log(engine.log());
    app::Options options;
    options.lang = "sv";
    app::loadTexts(engine, options);
    EXPECT_EQ(engine.catalogue().language(), "en");
    EXPECT_EQ(engine.catalogue()("Accept"), "Accept");
    // The message lists every language with texts, so adding one changes this line.
    EXPECT_EQ(log.count("there are no texts in 'sv' (there are: en de es fr it pt pt_BR); the game speaks English"), 1);
}

// A language chosen in the parents' corner plays over --lang and the locale, unless it has no texts.
TEST(LanguageChoice, TheParentsCornersChoicePlaysOverTheDevicesUnlessItHasNoTexts) {
    struct Case {
        // The language code is part of the key itself; the value stored is just 1.
        const char* stored;   // the settings key, "" for none
        const char* spoken;
        bool warns;
    };
    // For "Language sv" the fallback is --lang's fr, not English and not the locale's de.
    const Case cases[] = {
        {"", "fr", false}, {"Language it", "it", false}, {"Language en", "en", false}, {"Language sv", "fr", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Locale locale;
        locale.set("LANG", "de_DE.UTF-8");
        engine::Engine engine;
        engine::LogRecorder log(engine.log());
        engine.prefs().openInMemory();
        if (*c.stored) engine.prefs().setInt(c.stored, 1);
        app::Options options;
        options.lang = "fr";
        app::loadTexts(engine, options);
        EXPECT_EQ(engine.catalogue().language(), c.spoken);
        // The stored choice leaves the device's language as it was: with "Language it", it is
        // spoken and this is still fr.
        EXPECT_EQ(engine.catalogue().deviceLanguage(), "fr");
        EXPECT_EQ(log.contains("has no texts; the device's language plays"), c.warns);
    }
}

}  // namespace
