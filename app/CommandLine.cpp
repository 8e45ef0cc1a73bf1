/*
 * Turns the words of a command line, or of a scenario script's argument line, into an Options
 * value. getopt_long splits the words by the table kOptions, and a switch converts each value,
 * checks its range and stores it. The first bad word ends the parse with no Options and one
 * sentence in the caller's error string. The same table serves the error messages, which look up
 * full names and near matches in it. A script's line becomes an argv of its own and takes the same
 * path, so both sources obey the same rules.
 */
#include "app/CommandLine.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <getopt.h>
#include <string_view>
#include <sstream>

#include "content/Languages.h"

namespace app {

namespace {

// Succeeds only when the number reaches the end of the string: "12" gives 12, "12px" stops at 'p'
// and fails. strtoll clamps a number too big for long long instead of failing, so an option with
// limits has to test them itself.
bool parseInt(const std::string& s, long long& out) {
    // strtoll would stop at once on an empty string, find the terminating zero there and pass it
    // off as a valid 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// The same whole-string rule as parseInt, for decimals: "0.5" and "5e-1" both pass, "0.5s" does
// not. The sign and range are left to the caller.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// "de", "pt_BR", "fr-CA": two or three letters, then an optional region.
bool isLanguageCode(const std::string& s) {
    // Counts the leading letters; i then stands on the separator or at the end. "pt_BR" stops at
    // 2, which leaves a region of 5 - 2 - 1 = 2 characters.
    size_t i = 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    if (i < 2 || i > 3) return false;
    if (i == s.size()) return true;
    if (s[i] != '_' && s[i] != '-') return false;
    // A bare separator, as in "de_", gives a region of 0 and is refused below.
    const size_t region = s.size() - i - 1;
    if (region < 2 || region > 8) return false;
    // Steps over the separator first. Digits are allowed in the region, so "es-419" passes. Only
    // the shape is tested here, not whether the game has texts for the language.
    for (++i; i < s.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// "en, de, es, ...": the languages the game has texts for.
std::string languageList() {
    std::string out;
    for (std::string_view code : content::kLanguages) out += (out.empty() ? "" : ", ") + std::string(code);
    return out;
}

}  // namespace

// The language codes come from content::kLanguages, so that list follows the table. The other
// defaults are typed in by hand: the screen size and frame time repeat the initialisers in Options
// and must be changed together with them.
std::string usageText() {
    return "Usage: carwash [options]\n"
           "  --help                    show this text\n"
           "  --version                 print the version\n"
           "  --headless                run without a window or sound device (virtual clock)\n"
           "  --scene NAME              start in the named scene (default: build index 0)\n"
           "  --script FILE             run a scenario script (docs/scenario-scripts.md), then exit\n"
           "  --seed N                  seed the random generator (default: a new game each start in the\n"
           "                            window; headless runs, scripts and the monkey repeat one game)\n"
           "  --prefs FILE              preferences file (default: the user's data folder); the kept cars live\n"
           "                            in garage/ beside it\n"
           "  --pref KEY=VALUE          store a preference before the first frame (repeatable)\n"
           "  --screen WxH              screen size in pixels (default 1920x1080)\n"
           "  --safe-area L,T,R,B       screen edges a notch or rounded corners take, in pixels;\n"
           "                            buttons keep clear of them (default 0,0,0,0)\n"
           "  --frame-time SECONDS      headless frame time (default 1/60)\n"
           "  --seconds N               headless without a script: stop after N seconds\n"
           "  --screenshot-after S FILE write a PNG of the screen after S seconds (headless: then exit)\n"
           "  --lang CODE               the grown-ups' texts in this language: " + languageList() + "\n"
           "                            (default: the system's language, else English)\n"
           "  --full-size               always draw at the screen's full size (by default a software\n"
           "                            renderer, or frames slow for two seconds, draw at 1280x720 and scale up;\n"
           "                            frames still slow then step down to 960x540, 800x450, 640x360;\n"
           "                            in the browser: full-size=1)\n"
           "  --monkey N                play N seeded random inputs aimed at what a child can touch (a quit\n"
           "                            goes back to the start scene), print one summary line, then exit:\n"
           "                            1 when an error other than an ad network's answer was logged;\n"
           "                            without --prefs it plays on settings of its own, in a temporary folder\n"
           "Options take their value as --seed 3 or --seed=3 and may be shortened while they stay unique\n"
           "(--head); -- ends the options.\n";
}

namespace {

// Long options, GNU style: "--seed 3" or "--seed=3", a unique prefix of a name ("--head"), and "--" to
// end the options.
enum OptionId {
    // The same value as the short option's character, so -h and --help arrive at one case in the
    // switch.
    kHelp = 'h',
    // Starts above every character value, so no long option can be mistaken for a short one or for
    // the scan's special results 1, ':' and '?'.
    kVersion = 256,
    kHeadless,
    kFullSize,
    kScene,
    kScript,
    kSeed,
    kPrefsFile,
    kPref,
    kScreen,
    kSafeArea,
    kFrameTime,
    kSeconds,
    kScreenshotAfter,
    kLang,
    kMonkey,
};

// With a null flag pointer getopt_long returns the id in the last column. A new option needs a row
// here, a case in parseCommandLine and, if it takes a value, one in valueOf. An exact name wins
// over a longer one that it begins: --pref is not ambiguous with --prefs, but --pre is. The
// all-null last row ends the table for getopt_long and for the loops below.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"headless", no_argument, nullptr, kHeadless},
    {"full-size", no_argument, nullptr, kFullSize},
    {"scene", required_argument, nullptr, kScene},
    {"script", required_argument, nullptr, kScript},
    {"seed", required_argument, nullptr, kSeed},
    {"prefs", required_argument, nullptr, kPrefsFile},
    {"pref", required_argument, nullptr, kPref},
    {"screen", required_argument, nullptr, kScreen},
    {"safe-area", required_argument, nullptr, kSafeArea},
    {"frame-time", required_argument, nullptr, kFrameTime},
    {"seconds", required_argument, nullptr, kSeconds},
    {"screenshot-after", required_argument, nullptr, kScreenshotAfter},
    {"lang", required_argument, nullptr, kLang},
    {"monkey", required_argument, nullptr, kMonkey},
    {nullptr, 0, nullptr, 0},
};

// Null when no row has this id; the caller then falls back to the word as typed.
const option* optionWithId(int id) {
    for (const option* o = kOptions; o->name; ++o)
        if (o->val == id) return o;
    return nullptr;
}

// What an option's value is, for "--scene needs a scene name".
const char* valueOf(int id) {
    switch (id) {
        case kScene: return "a scene name";
        case kScript: case kPrefsFile: return "a file";
        case kSeed: return "a number";
        case kPref: return "KEY=VALUE";
        case kScreen: return "WxH";
        case kSafeArea: return "L,T,R,B";
        case kFrameTime: case kSeconds: return "seconds";
        case kScreenshotAfter: return "seconds and a file";
        case kLang: return "a language code";
        case kMonkey: return "a number of inputs";
        default: return "a value";
    }
}

// The words getopt_long turned down: an unknown or ambiguous name, or a value given to a flag.
std::string refusal(const std::string& word, int shortOption) {
    // A word without the leading "--" is reported by its option character, which getopt leaves in
    // optopt.
    if (word.rfind("--", 0) != 0) return std::string("unknown option '-") + char(shortOption) + "'";
    // Cuts the name out between "--" and any '='. Without a '=', npos - 2 is still a huge count
    // and substr takes the rest of the word.
    const std::string name = word.substr(2, word.find('=') - 2);
    std::string matches;
    int count = 0;
    // Looks for the names that the typed word could mean. For "--sc" it collects --scene,
    // --script, --screen and --screenshot-after, so the count is 4 and the message lists them all.
    for (const option* o = kOptions; o->name; ++o) {
        if (name == o->name) {
            count = 1;
            matches = o->name;
            break;
        }
        // An empty name begins every option, so without the first test a word like "--=3" would be
        // reported as matching the whole table.
        if (!name.empty() && std::string_view(o->name).starts_with(name)) {
            matches += std::string(count++ ? ", --" : "--") + o->name;
        }
    }
    if (count > 1) return "option '--" + name + "' is ambiguous: it could be " + matches;
    if (count == 1 && word.find('=') != std::string::npos) return "--" + matches + " takes no value";
    return "unknown option '" + word + "'";
}

}  // namespace

// Options are applied in the order given, so a repeated one overwrites the earlier value, except
// --pref, which adds up. On failure the partly filled Options is dropped.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options o;
    // getopt_long wants writable pointers (it never writes through them with "-", which keeps the order).
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    // argv ends with a null pointer by convention, and the copy keeps to that.
    args.push_back(nullptr);
    // "-": words that are not options come back in order (as 1); ":": a missing value comes back as ':'.
    // optind = 0 starts a fresh scan (the parser's state is global: one parse at a time).
    optind = 0;
    // Stops getopt from printing messages of its own; the caller gets them through error instead.
    opterr = 0;
    for (int id; (id = getopt_long(argc, args.data(), "-:h", kOptions, nullptr)) != -1;) {
        if (id == 1) {
            error = std::string("unknown option '") + optarg + "'";
            return std::nullopt;
        }
        if (id == ':') {
            // optopt holds the id of the option that lacks its value, so even a shortened "--sce"
            // is reported as "--scene needs a scene name".
            const option* missing = optionWithId(optopt);
            const std::string name = missing ? std::string("--") + missing->name : args[size_t(optind - 1)];
            error = name + " needs " + valueOf(optopt);
            return std::nullopt;
        }
        if (id == '?') {
            error = refusal(args[size_t(optind - 1)], optopt);
            return std::nullopt;
        }
        // Flags have no optarg, and a std::string must not be built from a null pointer.
        const std::string v = optarg ? optarg : "";
        long long n;
        double d;
        switch (id) {
            case kHelp: o.help = true; break;
            case kVersion: o.version = true; break;
            case kHeadless: o.headless = true; break;
            case kFullSize: o.fullSize = true; break;
            // Any name is accepted here; configureGame checks it once the scenes are registered.
            case kScene: o.scene = v; break;
            case kScript: o.script = v; break;
            case kPrefsFile: o.prefsFile = v; break;
            case kSeed:
                if (!parseInt(v, n)) {
                    error = "--seed needs a whole number, not '" + v + "'";
                    return std::nullopt;
                }
                // A negative seed is valid and wraps around: -1 becomes the largest 64-bit value.
                o.seed = uint64_t(n);
                break;
            case kPref: {
                // Splits at the last '=', since the number cannot contain one but the key may:
                // "a=b=3" stores 3 under "a=b". An empty key is refused, and the range is tested
                // before the value is narrowed to int.
                const size_t eq = v.rfind('=');
                if (eq == std::string::npos || eq == 0 || !parseInt(v.substr(eq + 1), n) || n < INT32_MIN || n > INT32_MAX) {
                    error = "--pref needs KEY=VALUE with a 32-bit whole number, not '" + v + "'";
                    return std::nullopt;
                }
                // Kept in order, repeats included; configureGame stores them one after another, so
                // the last value for a key wins.
                o.prefs.emplace_back(v.substr(0, eq), int(n));
                break;
            }
            case kScreen: {
                // "1280x720" splits at index 4 into 1280 and 720. A second 'x' stays in the height
                // part and makes parseInt fail. Each side must lie between 16 and 16384.
                const size_t x = v.find('x');
                long long w, h;
                if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 16 ||
                    h < 16 || w > 16384 || h > 16384) {
                    error = "--screen needs WxH in pixels, like 1280x720, not '" + v + "'";
                    return std::nullopt;
                }
                o.screenWidth = int(w);
                o.screenHeight = int(h);
                // Tells a size that was asked for from the default, even when both are 1920x1080.
                o.screenSet = true;
                break;
            }
            case kSafeArea: {
                // Collected here first, so o.safeArea is written only when all four numbers are
                // good.
                std::array<long long, 4> side{};
                size_t from = 0, k = 0;
                for (; k < 4; ++k) {
                    // The first three numbers end at a comma, the fourth at the end of the string.
                    // In "90,0,90,40" from moves through 3, 5, 8 and 11, one past the length of
                    // 10. A fifth number stays in the last piece, "40,5", which parseInt refuses.
                    const size_t comma = k < 3 ? v.find(',', from) : v.size();
                    if (comma == std::string::npos || !parseInt(v.substr(from, comma - from), side[k]) || side[k] < 0 ||
                        side[k] > 16384)
                        break;
                    from = comma + 1;
                }
                // k stays below 4 when a number was missing, malformed or out of range.
                if (k < 4 || from != v.size() + 1) {
                    error = "--safe-area needs four pixel counts L,T,R,B, like 90,0,90,40, not '" + v + "'";
                    return std::nullopt;
                }
                for (size_t i = 0; i < 4; ++i) o.safeArea[i] = int(side[i]);
                break;
            }
            case kFrameTime:
                // 0 is refused, since the virtual clock would stand still; 1 is the longest frame
                // accepted.
                if (!parseDouble(v, d) || d <= 0 || d > 1) {
                    error = "--frame-time needs seconds between 0 and 1, not '" + v + "'";
                    return std::nullopt;
                }
                o.frameTime = float(d);
                break;
            case kSeconds:
                if (!parseDouble(v, d) || d < 0) {
                    error = "--seconds needs a number of seconds, not '" + v + "'";
                    return std::nullopt;
                }
                // An optional, so that --seconds 0 differs from no limit given.
                o.seconds = d;
                break;
            case kScreenshotAfter:
                // Two values: the seconds are the option's own, the file is the word after them.
                if (optind >= argc) {
                    error = "--screenshot-after needs a file";
                    return std::nullopt;
                }
                if (!parseDouble(v, d) || d < 0) {
                    error = "--screenshot-after needs seconds, not '" + v + "'";
                    return std::nullopt;
                }
                // With "--screenshot-after 2 shot.png" optarg is "2" and optind already points at
                // "shot.png". Moving optind on consumes the file; otherwise the next round would
                // return it as a plain word and refuse it.
                o.screenshotAfter = std::make_pair(d, std::string(args[size_t(optind++)]));
                break;
            case kLang:
                if (!isLanguageCode(v)) {
                    error = "--lang needs a language code like de or pt_BR, not '" + v + "'";
                    return std::nullopt;
                }
                // Stored as typed, with its case and separator unchanged.
                o.lang = v;
                break;
            case kMonkey:
                if (!parseInt(v, n) || n < 0) {
                    error = "--monkey needs a number of inputs, not '" + v + "'";
                    return std::nullopt;
                }
                o.monkey = long(n);
                break;
        }
    }
    // After "--": the game takes no file names or other words.
    if (optind < argc) {
        error = std::string("unexpected argument '") + argv[optind] + "'";
        return std::nullopt;
    }
    // Tested after the scan, so the order of the two options does not matter. It asks whether
    // --monkey was given, not for its count: --monkey 0 conflicts with a script too.
    if (o.monkey && !o.script.empty()) {
        error = "--monkey plays on its own: it cannot run with --script";
        return std::nullopt;
    }
    return o;
}

// A script without an "# args: " line gets the default Options; only a file that cannot be opened
// or a bad argument gives nullopt.
std::optional<Options> optionsForScript(const std::string& scriptPath, std::string& error) {
    std::ifstream in(scriptPath);
    if (!in) {
        error = "cannot open " + scriptPath;
        return std::nullopt;
    }
    // Stands in for the program name, because getopt_long starts reading at index 1.
    std::vector<std::string> words{"carwash"};
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# args: ", 0) == 0) {
            // Skips the 8 characters of "# args: " and splits at white space. Quotes have no
            // meaning here, so a value cannot contain a space.
            std::istringstream split(line.substr(8));
            for (std::string w; split >> w;) words.push_back(w);
            // Later "# args: " lines are ignored.
            break;
        }
    // The pointers are taken only once words is complete: adding a word can move the strings and
    // leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (auto& w : words) argv.push_back(w.c_str());
    auto options = parseCommandLine(int(argv.size()), argv.data(), error);
    // Puts the script's path in front, so the user can tell a bad line in the script from a bad
    // command line.
    if (!options) error = scriptPath + ": " + error;
    return options;
}

}  // namespace app
