// The message catalogue: catalogues compiled by msgfmt as the build compiles the game's (contexts,
// plurals, and what msgfmt leaves out), plural rules, damaged files, placeholders, and which language a
// locale or --lang picks.
#include "engine/Catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PluralRule.h"

namespace {

using engine::Catalogue;

// The fixtures of tests/lang/fixtures, compiled by tests/CMakeLists.txt.
const std::string kFixtures = CARWASH_BINARY_DIR "/tests/lang-fixtures";

// Gathers what a catalogue logs above Debug, so a test can count the warnings of one load. The
// sink holds `this`, so an object must stay where it was built: a copy's sink would still write
// into the first one's lines. Each case makes a new one, which starts its count at zero.
struct Warnings {
    engine::Log log;
    std::vector<std::string> lines;
    Warnings() {
        log.addSink([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Debug) lines.push_back(text);
        });
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so callers notice it through their own assertions.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Catalogue, ReadsWhatMsgfmtCompiles) {
    // Both files must give the same texts, so the byte order of the numbers in a file makes no
    // difference to the caller.
    for (const char* file : {"de.mo", "de-big-endian.mo"}) {
        SCOPED_TRACE(file);
        Warnings w;
        Catalogue c;
        ASSERT_TRUE(c.read(bytesOf(kFixtures + "/" + file), file, w.log));
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(w.lines.empty()) << w.lines.front();
        EXPECT_EQ(c("Accept"), "Zustimmen");
        EXPECT_EQ(c("This is an ad.\nThe game goes on."), "Das ist Werbung.\nDas Spiel geht weiter.");
        EXPECT_EQ(c("Say \"hi\" \\ wave"), "Sag \"hallo\" \\ wink");
        // Empty and fuzzy entries, and texts the file does not have, stay English.
        EXPECT_EQ(c("Not translated yet"), "Not translated yet");
        EXPECT_EQ(c("Quit"), "Quit");
        EXPECT_EQ(c("Decline"), "Decline");
        // The same English in two places: each context has its own translation.
        EXPECT_EQ(c("Play again"), "Noch eine Runde");
        EXPECT_EQ(c.inContext("web page", "Play again"), "Nochmal spielen");
        // A context does not fall back on the translation without one: "Accept" is "Zustimmen" on
        // its own, but stays English here. The unknown context on the next line does the same.
        EXPECT_EQ(c.inContext("web page", "Accept"), "Accept");
        EXPECT_EQ(c.inContext("garage", "Play again"), "Play again");
    }
}

TEST(Catalogue, PluralsTakeTheFormOfTheLanguagesRule) {
    struct Case {
        const char* language;
        unsigned long n;
        const char* shown;
    };
    // Polish shows why n == 1 is not enough: 3 and 22 share one form, while 5, 12 and 0 share
    // another. 12 ends in 2 as 22 does, yet takes the other form.
    const Case cases[] = {
        {"en", 0, "0 cars in the garage"}, {"en", 1, "1 car in the garage"},  {"en", 2, "2 cars in the garage"},
        {"de", 1, "1 Auto in der Garage"}, {"de", 0, "0 Autos in der Garage"}, {"de", 7, "7 Autos in der Garage"},
        {"pl", 1, "1 auto w garażu"},      {"pl", 3, "3 auta w garażu"},       {"pl", 5, "5 aut w garażu"},
        {"pl", 12, "12 aut w garażu"},     {"pl", 22, "22 auta w garażu"},     {"pl", 0, "0 aut w garażu"},
    };
    for (const Case& k : cases) {
        Warnings w;
        Catalogue c;
        ASSERT_TRUE(c.load(kFixtures, k.language, w.log));
        // The number is filled in after the form is chosen. The fallback below goes by the English
        // rule even under a Polish catalogue: 22 gives "22 stickers".
        EXPECT_EQ(c.plural("{n} car in the garage", "{n} cars in the garage", k.n), k.shown) << k.language;
        // A text the catalogue lacks keeps the English forms.
        EXPECT_EQ(c.plural("{n} sticker", "{n} stickers", k.n),
                  std::to_string(k.n) + (k.n == 1 ? " sticker" : " stickers"));
    }
}

TEST(PluralRule, ReadsTheRulesCatalogueHeadersWrite) {
    struct Case {
        const char* header;
        std::vector<std::pair<unsigned long, int>> forms;  // n, form
    };
    // The three-form rule tests exceptions by n%100: 21 gives 0, but 13, though 13%10 is 3, fails
    // both n%100<10 and n%100>=20 and gives 2. In n-1+1*2/2 the product binds first and the minus
    // groups to the left, so n=1 gives (1-1)+1 = 1; grouped to the right it would be -1.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},  // French, Brazilian Portuguese
        {"nplurals=1; plural=0;", {{1, 0}, {5, 0}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {24, 1}, {5, 2}}},
        {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);",
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}, {100, 5}, {102, 5}}},
        {" nplurals = 2 ; plural = !(n == 1) ; ", {{1, 0}, {4, 1}}},
        {"nplurals=3; plural=n-1+1*2/2;", {{1, 1}, {2, 2}}},
        // A form past the last, or a division by zero, gives the first form instead of failing.
        {"nplurals=2; plural=n;", {{1, 1}, {5, 0}}},
        {"nplurals=2; plural=n/0 + n%0;", {{3, 0}}},
    };
    for (const Case& k : cases) {
        engine::PluralRule rule;
        std::string error;
        ASSERT_TRUE(rule.parse(k.header, error)) << k.header << ": " << error;
        for (auto [n, form] : k.forms) EXPECT_EQ(rule.formFor(n), form) << k.header << " n=" << n;
    }
}

TEST(PluralRule, ARuleThatCannotBeReadSaysWhyAndLeavesTheRuleAsItWas) {
    const char* const bad[] = {
        "",
        "nplurals=2;",
        "plural=(n != 1);",
        "nplurals=x; plural=n;",
        "nplurals=0; plural=0;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=n $ 1;",
        "nplurals=2; plural=n 1;",
        "nplurals=2; plural=;",
    };
    for (const char* header : bad) {
        engine::PluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.parse(header, error)) << header;
        EXPECT_FALSE(error.empty()) << header;
        // A new rule is the English one, form 0 for one and form 1 for two, and a failed parse
        // must not leave half of the bad header in it.
        EXPECT_EQ(rule.formFor(1), 0) << header;
        EXPECT_EQ(rule.formFor(2), 1) << header;
    }
    // Nesting deep enough to run out of stack is refused, not followed.
    engine::PluralRule rule;
    std::string error;
    const std::string deep = std::string(100000, '(') + "n" + std::string(100000, ')');
    EXPECT_FALSE(rule.parse("nplurals=2; plural=" + deep + ";", error));
    // A row of ! nests without a single bracket, so a depth limit that counted only brackets would
    // miss it.
    EXPECT_FALSE(rule.parse("nplurals=2; plural=" + std::string(100000, '!') + "n;", error));
}

TEST(Catalogue, ADamagedFileIsOneWarningAndEnglish) {
    const std::string good = bytesOf(kFixtures + "/de.mo");
    // The cases below patch bytes up to offset 31 and cut the file by its size, so a missing or
    // tiny fixture has to stop the test here.
    ASSERT_GT(good.size(), 100u);
    // Writes v at `at`, lowest byte first, as de.mo stores its numbers: 0x00020000 becomes 00 00
    // 02 00. The bytes come in by value, so `good` stays whole for the next case.
    const auto put = [](std::string bytes, size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = char((v >> (8 * k)) & 0xff);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The patched offsets are fields of the .mo header: 4 the revision, 8 the number of texts, 12
    // where the table of originals starts. 0xfffffff0 is near the top of 32 bits, where adding two
    // 8-byte entries wraps round to 0, so a bounds check done in 32 bits would let it pass.
    const Case cases[] = {
        {"empty", ""},
        {"a .po file where the .mo should be", "msgid \"Accept\"\nmsgstr \"Zustimmen\"\n" + std::string(40, ' ')},
        {"cut inside its header", good.substr(0, 20)},
        {"cut inside its texts", good.substr(0, good.size() / 2)},
        {"a table past its end", put(good, 12, 0xfffffff0u)},
        {"more texts than it holds", put(good, 8, 0x10000000u)},
        {"a text longer than the file", put(good, 28, 0x7fffffffu)},  // the first original's length
        {"a newer kind", put(good, 4, 0x00020000u)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Warnings w;
        Catalogue c;
        EXPECT_FALSE(c.read(k.bytes, "de.mo", w.log));
        ASSERT_EQ(w.lines.size(), 1u);
        // rfind from position 0 can match only at the start, so this asks that the line begins
        // with the file's name.
        EXPECT_EQ(w.lines[0].rfind("de.mo: ", 0), 0u) << w.lines[0];
        EXPECT_NE(w.lines[0].find("English"), std::string::npos) << w.lines[0];
        // Nothing read before the damage was found may remain, or the game would show two
        // languages mixed.
        EXPECT_EQ(c.size(), 0u);
        EXPECT_EQ(c("Accept"), "Accept");
    }
}

TEST(Catalogue, TextsNotInUtf8AreRefused) {
    Warnings w;
    Catalogue c;
    EXPECT_FALSE(c.load(kFixtures, "latin1", w.log));
    // The language goes back to English with the texts, so it does not name a catalogue that was
    // refused.
    EXPECT_EQ(c.language(), "en");
    EXPECT_EQ(c("Accept"), "Accept");
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("ISO-8859-1, not UTF-8"), std::string::npos) << w.lines[0];
}

TEST(Catalogue, FormatFillsPlaceholdersInTheTranslation) {
    Warnings w;
    Catalogue c;
    ASSERT_TRUE(c.load(kFixtures, "de", w.log));
    EXPECT_EQ(c.format("Your reward in {seconds}…", {{"seconds", "3"}}), "Belohnung in 3 …");
    // This text has no translation, so the English is filled in. Each {n} is replaced, but a value
    // put in is not searched again: the {n} that came in through {m} stays as it is.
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
    // The wanted list is tried in order, and each entry first with its region, then without: pt_BR
    // has its own texts, pt_PT falls back on pt. Case, - or _, the encoding and the @ part make no
    // difference. "C" is passed over when another entry follows, while en_GB settles on English
    // before de is tried.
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
