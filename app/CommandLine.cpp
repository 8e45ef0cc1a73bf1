/*
 * Turns the argument words into an Options value in one pass from left to right, and stops at the
 * first bad word with a message in `error`. Values are checked and converted here but not applied;
 * that is left to whoever receives the Options. An option given twice keeps its last value, except
 * --pref, whose pairs pile up in order. A script's "# args: " line is split into words and sent
 * through the same parser, so both ways of starting accept the same options.
 */
#include "app/CommandLine.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// strtoll stops at the first character it cannot use, so the text is a number only if that stop is
// the terminator: "12" passes, "12x" does not. A number too large for long long is clamped to its
// limit and still accepted, so callers that need a narrower range check it themselves.
bool parseInt(const std::string& s, long long& out) {
    // strtoll leaves `end` at the start of an empty string, which is also its terminator, so
    // without this test "" would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Works as parseInt does, by requiring that strtod used the whole text; exponent forms such as
// "1e-2" pass too.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// "de", "pt_BR", "fr-CA": two or three letters, then an optional region.
bool isLanguageCode(const std::string& s) {
    // Counts the leading letters. For "pt_BR" it stops at 2, and the region length below becomes 5
    // - 2 - 1 = 2.
    size_t i = 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    if (i < 2 || i > 3) return false;
    if (i == s.size()) return true;
    if (s[i] != '_' && s[i] != '-') return false;
    const size_t region = s.size() - i - 1;
    if (region < 2 || region > 8) return false;
    for (++i; i < s.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

// This text is written by hand and not derived from the parser, so an option added there needs its
// line here as well. The short form -h is accepted but not listed.
std::string usageText() {
    return "Usage: carwash [options]\n"
           "  --help                    show this text\n"
           "  --version                 print the version\n"
           "  --headless                run without a window or sound device (virtual clock)\n"
           "  --scene NAME              start in the named scene (default: build index 0)\n"
           "  --script FILE             run a scenario script (see README), then exit\n"
           "  --seed N                  seed the random generator\n"
           "  --prefs FILE              preferences file (default: the user's data folder); the kept cars live\n"
           "                            in garage/ beside it\n"
           "  --pref KEY=VALUE          store a preference before the first frame (repeatable)\n"
           "  --screen WxH              screen size in pixels (default 1920x1080)\n"
           "  --safe-area L,T,R,B       screen edges a notch or rounded corners take, in pixels;\n"
           "                            buttons keep clear of them (default 0,0,0,0)\n"
           "  --frame-time SECONDS      headless frame time (default 1/60)\n"
           "  --seconds N               headless without a script: stop after N seconds\n"
           "  --screenshot-after S FILE write a PNG of the screen after S seconds (headless: then exit)\n"
           "  --lang CODE               the grown-ups' texts in this language: en, de, fr, es, pt, it\n"
           "                            (default: the system's language, else English)\n"
           "  --full-size               in the window, always draw at its full size (by default a software\n"
           "                            renderer, or frames slow for two seconds, draw at 1280x720 and scale up;\n"
           "                            frames still slow then step down to 960x540)\n"
           "  --monkey N                play N seeded random inputs aimed at what a child can touch (a quit\n"
           "                            goes back to the start scene), print one summary line, then exit:\n"
           "                            1 when an error other than an ad network's answer was logged\n";
}

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word as the option's value and moves `i` onto it, so the loop's own step
        // then passes over it. The word is taken whatever it looks like: "--scene --headless" asks
        // for a scene called "--headless".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--full-size") {
            o.fullSize = true;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--script") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            auto v = value("a number");
            long long n;
            if (!v) return std::nullopt;
            if (!parseInt(*v, n)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            // The conversion wraps, so negative seeds are usable as well: -1 becomes the largest
            // 64-bit value.
            o.seed = uint64_t(n);
        } else if (a == "--prefs") {
            auto v = value("a file");
            if (!v) return std::nullopt;
            o.prefsFile = *v;
        } else if (a == "--pref") {
            auto v = value("KEY=VALUE");
            if (!v) return std::nullopt;
            // Splitting at the last '=' lets a key contain one itself: "a=b=3" stores 3 under
            // "a=b".
            size_t eq = v->rfind('=');
            long long n;
            // The order of these tests matters: `n` has a value only once parseInt has run, and
            // the range must hold before the cast to int below. An '=' in first place would mean
            // an empty key.
            if (eq == std::string::npos || eq == 0 || !parseInt(v->substr(eq + 1), n) || n < INT32_MIN ||
                n > INT32_MAX) {
                error = "--pref needs KEY=VALUE with a 32-bit whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.prefs.emplace_back(v->substr(0, eq), int(n));
        } else if (a == "--screen") {
            auto v = value("WxH");
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            long long w, h;
            // Both halves must parse before `w` and `h` are compared, as they are not initialised.
            // In "1280x720" the 'x' is at 4, which leaves "1280" and "720".
            if (x == std::string::npos || !parseInt(v->substr(0, x), w) || !parseInt(v->substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--screen needs WxH in pixels, like 1280x720, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenWidth = int(w);
            o.screenHeight = int(h);
            // Tells a size that was asked for from the default one, even when the two are equal.
            o.screenSet = true;
        } else if (a == "--safe-area") {
            auto v = value("L,T,R,B");
            if (!v) return std::nullopt;
            std::array<long long, 4> side{};
            size_t from = 0, k = 0;
            for (; k < 4; ++k) {
                // The first three numbers end at a comma, the fourth at the end of the text. In
                // "90,0,90,40" the ends are 2, 4, 7 and 10, so `from` finishes at 11, one past the
                // size. With a fifth number the last piece would be something like "4,5", which
                // parseInt refuses.
                const size_t comma = k < 3 ? v->find(',', from) : v->size();
                if (comma == std::string::npos || !parseInt(v->substr(from, comma - from), side[k]) || side[k] < 0 ||
                    side[k] > 16384)
                    break;
                from = comma + 1;
            }
            // `k` falls short of 4 when a number was missing, malformed or out of range. The
            // insets are copied only after this test, so a bad list leaves the defaults alone.
            if (k < 4 || from != v->size() + 1) {
                error = "--safe-area needs four pixel counts L,T,R,B, like 90,0,90,40, not '" + *v + "'";
                return std::nullopt;
            }
            for (size_t i = 0; i < 4; ++i) o.safeArea[i] = int(side[i]);
        } else if (a == "--frame-time") {
            auto v = value("seconds");
            double d;
            if (!v) return std::nullopt;
            // Zero is refused because the clock would stand still; exactly 1 is allowed.
            if (!parseDouble(*v, d) || d <= 0 || d > 1) {
                error = "--frame-time needs seconds between 0 and 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.frameTime = float(d);
        } else if (a == "--seconds") {
            auto v = value("seconds");
            double d;
            if (!v) return std::nullopt;
            if (!parseDouble(*v, d) || d < 0) {
                error = "--seconds needs a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = d;
        } else if (a == "--screenshot-after") {
            // Both words are fetched before the number is checked, so a missing file name is
            // reported ahead of bad seconds.
            auto s = value("seconds and a file");
            if (!s) return std::nullopt;
            auto f = value("a file");
            double d;
            if (!f) return std::nullopt;
            if (!parseDouble(*s, d) || d < 0) {
                error = "--screenshot-after needs seconds, not '" + *s + "'";
                return std::nullopt;
            }
            o.screenshotAfter = std::make_pair(d, *f);
        } else if (a == "--lang") {
            auto v = value("a language code");
            if (!v) return std::nullopt;
            if (!isLanguageCode(*v)) {
                error = "--lang needs a language code like de or pt_BR, not '" + *v + "'";
                return std::nullopt;
            }
            o.lang = *v;
        } else if (a == "--monkey") {
            auto v = value("a number of inputs");
            long long n;
            if (!v) return std::nullopt;
            if (!parseInt(*v, n) || n < 0) {
                error = "--monkey needs a number of inputs, not '" + *v + "'";
                return std::nullopt;
            }
            o.monkey = long(n);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop, so the order of the two options does not matter. `o.monkey` is true
    // when the option was given at all, so "--monkey 0" clashes with a script too.
    if (o.monkey && !o.script.empty()) {
        error = "--monkey plays on its own: it cannot run with --script";
        return std::nullopt;
    }
    return o;
}

// Only the first line that begins with "# args: " counts, wherever it stands in the file; without
// one the result is the default options.
std::optional<Options> optionsForScript(const std::string& scriptPath, std::string& error) {
    std::ifstream in(scriptPath);
    if (!in) {
        error = "cannot open " + scriptPath;
        return std::nullopt;
    }
    // The parser starts at index 1, so a program name has to fill index 0.
    std::vector<std::string> words{"carwash"};
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# args: ", 0) == 0) {
            // 8 is the length of "# args: ". The rest is split at white space with no quoting, so
            // a value in a script cannot contain a space.
            std::istringstream split(line.substr(8));
            for (std::string w; split >> w;) words.push_back(w);
            break;
        }
    // These pointers look into the strings of `words`, so they are collected only once that list
    // is complete: growing it could move the strings. The parser copies what it keeps, so the
    // options outlive both lists.
    std::vector<const char*> argv;
    for (auto& w : words) argv.push_back(w.c_str());
    auto options = parseCommandLine(int(argv.size()), argv.data(), error);
    if (!options) error = scriptPath + ": " + error;
    return options;
}

}  // namespace app
