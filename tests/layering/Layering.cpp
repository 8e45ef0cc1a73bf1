#include "tests/layering/Layering.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace layering {

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string from;   // file, relative to the root
    int line;
    std::string path;   // as written
    bool quoted;
    std::string where() const { return from + ":" + std::to_string(line); }
    std::string top() const { return quoted ? path.substr(0, path.find('/')) : std::string(); }
};

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

bool isGameFolder(const std::string& name) {
    static const std::set<std::string> notGame{"engine", "platform", "app", "tests", "bench", "tools"};
    return !notGame.count(name) && name.rfind("build", 0) != 0 && name[0] != '.';
}

std::vector<Include> includesIn(const fs::path& root, const fs::path& file) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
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
            auto& list = byFolder[name];
            list.insert(list.end(), found.begin(), found.end());
        }
    }
    return byFolder;
}

// The loops among the game folders, each once, starting at its first folder by name.
void findLoops(const std::map<std::string, std::map<std::string, Include>>& edges, std::vector<std::string>& out) {
    std::set<std::vector<std::string>> seen;
    std::vector<std::string> stack;
    auto walk = [&](auto&& self, const std::string& at) -> void {
        auto loopStart = std::find(stack.begin(), stack.end(), at);
        if (loopStart != stack.end()) {
            std::vector<std::string> loop(loopStart, stack.end());
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
            if (!seen.insert(loop).second) return;
            std::string text = "game folders include each other in a loop: ";
            std::string steps;
            for (size_t i = 0; i < loop.size(); ++i) {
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
    for (const auto& [folder, includes] : readTree(root)) {
        for (const Include& inc : includes) {
            const std::string to = inc.top();
            const bool toGame = !to.empty() && to != folder && isGameFolder(to) && fs::is_directory(root / to);
            if (folder == "engine") {
                if (inc.quoted && to != "engine")
                    out.push_back(inc.where() + ": engine/ includes \"" + inc.path + "\" from outside engine/");
                if (!inc.quoted && (inc.path.rfind("SDL", 0) == 0 || inc.path.rfind("emscripten", 0) == 0))
                    out.push_back(inc.where() + ": engine/ includes the front end's <" + inc.path + ">");
            } else if (folder == "platform") {
                if (to == "app" || toGame)
                    out.push_back(inc.where() + ": platform/ includes \"" + inc.path + "\" of " + to + "/");
            } else if (isGameFolder(folder)) {
                if (to == "app" || to == "platform")
                    out.push_back(inc.where() + ": the game folder " + folder + "/ includes \"" + inc.path + "\"");
                else if (toGame)
                    gameEdges[folder].try_emplace(to, inc);
            }
        }
    }
    findLoops(gameEdges, out);
    return out;
}

}  // namespace layering
