/*
 * Checks a source tree by text alone: regexes pick out #include lines, CMake declarations,
 * settings calls and message names, and nothing is preprocessed or compiled. faults() first learns
 * which engine headers are offered, then judges the includes from readTree() by the folder they
 * stand in, reporting forbidden ones at once and keeping uses between game folders and between
 * engine units as edges. checkDeclaredUses() and findLoops() work on those edges, so the edges
 * must be complete before either runs. The two other public functions scan the tree by themselves
 * and share just the folder and extension filters.
 */
#include "tests/layering/Layering.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layering {

namespace fs = std::filesystem;

namespace {

// One #include line. A copy is kept with each edge of the graphs, so a message written after the
// scan can still name the file and line.
struct Include {
    std::string from;   // file, relative to the root
    int line;
    std::string path;   // as written
    bool quoted;
    std::string where() const { return from + ":" + std::to_string(line); }
    // "engine/ui/Ui.h" gives "engine". A quoted path without a slash comes back whole, because
    // find() returns npos, so inside engine/ it counts as foreign. An angle-bracket include gives
    // an empty string, meaning no folder of the tree.
    std::string top() const { return quoted ? path.substr(0, path.find('/')) : std::string(); }
};

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

bool isGameFolder(const std::string& name) {
    static const std::set<std::string> notGame{"engine", "platform", "app", "tests", "bench", "tools"};
    // rfind(x, 0) == 0 is a starts-with test, so "build" and "build-web" are both refused. An
    // empty name would pass as a game folder, which is why faults() rules it out before asking.
    return !notGame.count(name) && name.rfind("build", 0) != 0 && name[0] != '.';
}

std::vector<Include> includesIn(const fs::path& root, const fs::path& file) {
    // Group 1 is the opening delimiter, which tells quoted from angle includes, and group 2 the
    // path. The ^ lets nothing but blanks precede the #, so an include behind // does not count.
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    // A file that cannot be opened reads as one without lines, so the result is empty rather than
    // an error.
    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (std::regex_search(text, m, line))
            out.push_back({fs::relative(file, root).generic_string(), number, m[2], m[1] == "\""});
    }
    return out;
}

// Every include of the sources under each top-level folder.
std::map<std::string, std::vector<Include>> readTree(const fs::path& root) {
    std::map<std::string, std::vector<Include>> byFolder;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory()) continue;
        const std::string name = top.path().filename().string();
        if (name[0] == '.' || name.rfind("build", 0) == 0) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            auto found = includesIn(root, entry.path());
            // Indexing makes the entry even when the file includes nothing. faults() takes its
            // game folders from these keys, so a folder with sources but no includes must still
            // appear, and one without sources must not.
            auto& list = byFolder[name];
            list.insert(list.end(), found.begin(), found.end());
        }
    }
    return byFolder;
}

// The engine headers a face offers: the face itself and each engine/ header it includes.
std::set<std::string> offeredBy(const fs::path& root, const std::string& face) {
    // Goes one level deep: a header that an offered header includes in turn is not offered itself.
    std::set<std::string> out{face};
    for (const Include& inc : includesIn(root, root / face))
        if (inc.top() == "engine") out.insert(inc.path);
    return out;
}

// The game folders' libraries as the top CMakeLists.txt declares them:
// carwash_library(NAME DIR DEPS...), each with the line it starts on.
struct Library {
    std::string name;
    int line;
    std::vector<std::string> deps;
};
std::map<std::string, Library> librariesByFolder(const fs::path& root) {
    std::ifstream in(root / "CMakeLists.txt");
    std::string text, line;
    while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";   // no comments
    // Groups are library name, folder and the rest up to the closing bracket. [^)] also matches
    // newlines, so a call may run over several lines.
    static const std::regex call(R"(carwash_library\(\s*([\w:]+)\s+([\w/]+)([^)]*)\))");
    static const std::regex word(R"([\w:]+)");
    std::map<std::string, Library> out;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const auto& m = *it;
        Library lib{m[1], 1 + int(std::count(text.begin(), text.begin() + m.position(0), '\n')), {}};
        // The iterators below point into this string, so it needs a name that outlives the loop.
        const std::string deps = m[3];
        for (std::sregex_iterator d(deps.begin(), deps.end(), word); d != end; ++d) lib.deps.push_back(d->str());
        out[m[2]] = lib;
    }
    return out;
}

// Each game folder's library names exactly the game folders it includes.
void checkDeclaredUses(const fs::path& root, const std::set<std::string>& gameFolders,
                       const std::map<std::string, std::map<std::string, Include>>& edges,
                       std::vector<std::string>& out) {
    const auto libraries = librariesByFolder(root);
    std::map<std::string, std::string> folderOf;   // library name -> folder
    // Dependencies are library names while edges are folder names; this map turns one into the
    // other. A dependency missing from it, such as Threads::Threads, is skipped below, and so is
    // the engine's, whose folder is no game folder.
    for (const auto& [folder, lib] : libraries) folderOf[lib.name] = folder;
    for (const std::string& folder : gameFolders) {
        auto lib = libraries.find(folder);
        if (lib == libraries.end()) {
            out.push_back("CMakeLists.txt: the game folder " + folder + "/ has no carwash_library of its own");
            continue;
        }
        std::set<std::string> named;
        for (const std::string& dep : lib->second.deps)
            if (auto f = folderOf.find(dep); f != folderOf.end() && gameFolders.count(f->second)) {
                named.insert(f->second);
                auto used = edges.find(folder);
                if (used == edges.end() || !used->second.count(f->second))
                    out.push_back("CMakeLists.txt:" + std::to_string(lib->second.line) + ": " + lib->second.name +
                                  " names " + dep + ", which " + folder + "/ never includes");
            }
        // The opposite direction: a folder that is included but not named. Just direct includes
        // count, and a missing name is reported once per target folder, at the include kept in the
        // edge.
        if (auto used = edges.find(folder); used != edges.end())
            for (const auto& [to, include] : used->second)
                if (!named.count(to))
                    out.push_back(include.where() + ": " + folder + "/ includes \"" + include.path + "\" but " +
                                  lib->second.name + " does not name " + to + "/'s library");
    }
}

// A header and the source of the same name are one unit: engine/Scene.h with engine/Scene.cpp.
std::string unitOf(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

// The loops in a graph of uses (game folders, or engine units), each once, starting at its first node by
// name; `what` begins the line.
void findLoops(const std::map<std::string, std::map<std::string, Include>>& edges, const std::string& what,
               std::vector<std::string>& out) {
    // Loops already reported, in rotated form, since the same loop is met again from other
    // starting nodes.
    std::set<std::vector<std::string>> seen;
    std::vector<std::string> stack;
    // Depth-first walk with the current path in `stack`. Meeting a node already on the path closes
    // a loop and ends that branch, so the walk terminates. The lambda takes itself as a parameter
    // because it has no name to call inside its own body.
    auto walk = [&](auto&& self, const std::string& at) -> void {
        auto loopStart = std::find(stack.begin(), stack.end(), at);
        if (loopStart != stack.end()) {
            std::vector<std::string> loop(loopStart, stack.end());
            // Puts the smallest name first so equal loops compare equal. With the path washing,
            // shell, ads and a step back to shell, the loop is cut to shell, ads and turned into
            // ads, shell.
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
            if (!seen.insert(loop).second) return;
            std::string text = what + " in a loop: ";
            std::string steps;
            for (size_t i = 0; i < loop.size(); ++i) {
                // The modulo leads the last node back to the first. Both at() calls below find
                // their entry, because neighbours on the path were reached through an edge.
                const std::string& next = loop[(i + 1) % loop.size()];
                text += loop[i] + " -> ";
                steps += (i ? ", " : "") + edges.at(loop[i]).at(next).where();
            }
            out.push_back(text + loop[0] + " (" + steps + ")");
            return;
        }
        auto it = edges.find(at);
        if (it == edges.end()) return;
        stack.push_back(at);
        for (const auto& [next, include] : it->second) self(self, next);
        stack.pop_back();
    };
    for (const auto& [from, _] : edges) walk(walk, from);
}

}  // namespace

std::vector<std::string> faults(const fs::path& root) {
    std::vector<std::string> out;
    std::map<std::string, std::map<std::string, Include>> gameEdges;   // from -> to -> first include
    std::map<std::string, std::map<std::string, Include>> engineEdges;   // unit -> unit it uses -> first include
    std::set<std::string> gameFolders;
    const std::set<std::string> gameFace = offeredBy(root, "engine/Game.h");
    std::set<std::string> frontEndFaces = offeredBy(root, "engine/FrontEnd.h");
    frontEndFaces.insert(gameFace.begin(), gameFace.end());
    for (const auto& [folder, includes] : readTree(root)) {
        if (isGameFolder(folder)) gameFolders.insert(folder);
        for (const Include& inc : includes) {
            const std::string to = inc.top();
            // The directory test keeps a quoted path from counting as a game folder merely because
            // its first part is not on the excluded list.
            const bool toGame = !to.empty() && to != folder && isGameFolder(to) && fs::is_directory(root / to);
            if (folder == "engine") {
                if (inc.quoted && to != "engine")
                    out.push_back(inc.where() + ": engine/ includes \"" + inc.path + "\" from outside engine/");
                if (!inc.quoted && (inc.path.rfind("SDL", 0) == 0 || inc.path.rfind("emscripten", 0) == 0))
                    out.push_back(inc.where() + ": engine/ includes the front end's <" + inc.path + ">");
                // A source including its own header stays within one unit and must not become an
                // edge, or it would be reported as a loop of one. try_emplace keeps the first
                // include found for a pair.
                if (to == "engine" && unitOf(inc.path) != unitOf(inc.from))
                    engineEdges[unitOf(inc.from)].try_emplace(unitOf(inc.path), inc);
            } else if (folder == "platform") {
                if (to == "app" || toGame)
                    out.push_back(inc.where() + ": platform/ includes \"" + inc.path + "\" of " + to + "/");
                else if (to == "engine" && !frontEndFaces.count(inc.path))
                    out.push_back(inc.where() + ": platform/ includes \"" + inc.path +
                                  "\", which neither engine/FrontEnd.h nor engine/Game.h offers");
            } else if (isGameFolder(folder)) {
                if (to == "app" || to == "platform")
                    out.push_back(inc.where() + ": the game folder " + folder + "/ includes \"" + inc.path + "\"");
                else if (to == "engine" && !gameFace.count(inc.path))
                    out.push_back(inc.where() + ": the game folder " + folder + "/ includes \"" + inc.path +
                                  "\", which engine/Game.h does not offer");
                else if (toGame)
                    gameEdges[folder].try_emplace(to, inc);
            }
        }
    }
    // Messages come out in a fixed order of kinds: forbidden includes, library mismatches, game
    // folder loops, engine loops. The tests compare whole lists and depend on it.
    checkDeclaredUses(root, gameFolders, gameEdges, out);
    findLoops(gameEdges, "game folders include each other", out);
    findLoops(engineEdges, "engine files use each other", out);
    return out;
}

std::vector<std::string> keysWrittenOut(const fs::path& root) {
    // Matches a call whose first argument is a string literal; a named constant such as
    // keys::kMusic does not match. The raw string needs its own delimiter because the pattern
    // contains )".
    static const std::regex call(R"re(\b(getInt|setInt|hasKey|deleteKey)\(\s*"([^"]*)")re");
    std::vector<std::string> out;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || !(isGameFolder(name) || name == "app" || name == "bench")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number)
                for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m)
                    out.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(number) +
                                  ": the settings key \"" + (*m)[2].str() +
                                  "\" is written out; name it in settings/Keys.h");
        }
    }
    return out;
}

namespace {

// The text of every source file under the game folders (content/ among them) and, with `engine`, under
// engine/ too, by its path relative to the root.
std::map<std::string, std::string> sourcesOf(const fs::path& root, bool engine) {
    // Ordered by path, which makes the order of the messages independent of how the directories
    // are listed.
    std::map<std::string, std::string> out;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || !(isGameFolder(name) || (engine && name == "engine"))) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::ifstream in(entry.path());
            out[fs::relative(entry.path(), root).generic_string()].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> messagesNobodyReceives(const fs::path& root) {
    // A class's list may run over several lines; the engine's own behaviours receive messages too.
    static const std::regex listed(R"(ENGINE_BEHAVIOUR\(\s*\w+\s*((?:,\s*\w+\s*)*)\))");
    static const std::regex word(R"(\w+)");
    // A target may contain commas and brackets, as in sendMessage(object().child(0), "Name"), but
    // neither pattern crosses a semicolon or an earlier quote. For .event the name must be the
    // second argument, so a third one like "Car" is not taken for a message.
    static const std::regex sent(R"re((\bsendMessage\([^;"]*,|\.event\([^;",]*,)\s*"(\w+)")re");
    // Pooled over all classes: a name passes if some behaviour lists it, whichever object it is
    // sent to. It must be filled from the whole tree before the senders are checked.
    std::set<std::string> received;
    for (const auto& [file, text] : sourcesOf(root, true))
        for (std::sregex_iterator m(text.begin(), text.end(), listed), end; m != end; ++m) {
            // Holds the list after the class name, so the class itself does not count as a
            // message. The word iterators point into this copy.
            const std::string names = (*m)[1].str();
            for (std::sregex_iterator w(names.begin(), names.end(), word), none; w != none; ++w)
                received.insert(w->str());
        }
    std::vector<std::string> out;
    for (const auto& [file, text] : sourcesOf(root, false)) {
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
            for (std::sregex_iterator m(line.begin(), line.end(), sent), end; m != end; ++m)
                if (!received.count((*m)[2].str()))
                    out.push_back(file + ":" + std::to_string(number) + ": \"" + (*m)[2].str() +
                                  "\" is sent by name, but no behaviour lists it in its ENGINE_BEHAVIOUR line");
    }
    return out;
}

}  // namespace layering
