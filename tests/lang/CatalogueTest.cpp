// The message catalogue: reading .po text the way translators' tools write it, the fallback to English,
// placeholders, and which language a locale or --lang picks.
#include "engine/Catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Catalogue;

struct Warnings {
    engine::Log log;
    std::vector<std::string> lines;
    Warnings() {
        log.addSink([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Debug) lines.push_back(text);
        });
    }
};

TEST(Catalogue, ReadsEntriesAsGettextToolsWriteThem) {
    const std::string po =
        "# A header entry and comments are not texts.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: de\\n\"\n"
        "\n"
        "#. a translator's note\n"
        "#: ConsentScene.cpp:12\n"
        "msgid \"Accept\"\n"
        "msgstr \"Zustimmen\"\n"
        "\n"
        "msgid \"\"\n"
        "\"This is an ad.\\n\"\n"
        "\"The game goes on.\"\n"
        "msgstr \"\"\n"
        "\"Das ist Werbung.\\n\"\n"
        "\"Das Spiel geht weiter.\"\n"
        "\n"
        "msgid \"Say \\\"hi\\\" \\\\ wave\"\n"
        "msgstr \"Sag \\\"hallo\\\" \\\\ wink\"\n"
        "\n"
        "msgid \"Not translated yet\"\n"
        "msgstr \"\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"Quit\"\n"
        "msgstr \"Vielleicht falsch\"\n";
    Warnings w;
    Catalogue c;
    EXPECT_EQ(c.parse(po, "de.po", w.log), 3);
    EXPECT_TRUE(w.lines.empty()) << w.lines.front();
    EXPECT_EQ(c("Accept"), "Zustimmen");
    EXPECT_EQ(c("This is an ad.\nThe game goes on."), "Das ist Werbung.\nDas Spiel geht weiter.");
    EXPECT_EQ(c("Say \"hi\" \\ wave"), "Sag \"hallo\" \\ wink");
    // Empty and fuzzy entries, and texts the file does not have, stay English.
    EXPECT_EQ(c("Not translated yet"), "Not translated yet");
    EXPECT_EQ(c("Quit"), "Quit");
    EXPECT_EQ(c("Decline"), "Decline");
}

TEST(Catalogue, AMalformedLineIsReportedWithItsNumberAndTheRestIsKept) {
    const std::string po =
        "msgid \"Accept\"\n"
        "msgstr \"Zustimmen\n"           // line 2: the closing quote is missing
        "\n"
        "msgid \"Decline\"\n"
        "msgstr \"Ablehnen\"\n"
        "msgtxt \"typo\"\n"              // line 6: no such keyword
        "msgid \"Quit\"\n"
        "msgstr \"Beenden\"\n";
    Warnings w;
    Catalogue c;
    EXPECT_EQ(c.parse(po, "de.po", w.log), 2);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_NE(w.lines[0].find("de.po:2:"), std::string::npos) << w.lines[0];
    EXPECT_NE(w.lines[1].find("de.po:6:"), std::string::npos) << w.lines[1];
    EXPECT_EQ(c("Accept"), "Accept");
    EXPECT_EQ(c("Decline"), "Ablehnen");
    EXPECT_EQ(c("Quit"), "Beenden");
}

TEST(Catalogue, FormatFillsPlaceholdersInTheTranslation) {
    Warnings w;
    Catalogue c;
    c.parse("msgid \"Your reward in {seconds}...\"\nmsgstr \"Belohnung in {seconds} …\"\n", "de.po", w.log);
    EXPECT_EQ(c.format("Your reward in {seconds}...", {{"seconds", "3"}}), "Belohnung in 3 …");
    EXPECT_EQ(c.format("{n} and {n} of {m}", {{"n", "1"}, {"m", "{n}"}}), "1 and 1 of {n}");
}

TEST(Catalogue, AMissingFileLeavesEnglish) {
    Warnings w;
    Catalogue c;
    EXPECT_FALSE(c.load("/nonexistent-folder", "de", w.log));
    EXPECT_EQ(c.language(), "en");
    EXPECT_EQ(c("Accept"), "Accept");
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("English"), std::string::npos);
}

TEST(Catalogue, PicksTheFirstWantedLanguageThatHasTexts) {
    const std::vector<std::string> shipped{"en", "de", "es", "fr", "it", "pt", "pt_BR"};
    struct Case {
        std::vector<std::string> wanted;
        const char* picked;
    };
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"pt_BR"}, "pt_BR"},
        {{"pt-br"}, "pt_BR"},
        {{"pt_PT.UTF-8"}, "pt"},
        {{"pt"}, "pt"},
        {{"fr-CA"}, "fr"},             // a browser's language
        {{"IT"}, "it"},
        {{"es_ES@euro"}, "es"},
        {{"nl_NL", "de"}, "de"},       // LANGUAGE=nl:de
        {{"C.UTF-8", "fr_FR.UTF-8"}, "fr"},
        {{"C"}, "en"},
        {{"POSIX"}, "en"},
        {{"en_GB.UTF-8", "de"}, "en"},
        {{"sv_SE"}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        std::string wanted;
        for (auto& w : c.wanted) wanted += w + " ";
        EXPECT_EQ(Catalogue::pick(c.wanted, shipped), c.picked) << wanted;
    }
}

}  // namespace
