/*
 * Plays a text script against the engine and stops at the first line that fails. runFile reads the
 * script, runText strips comments and blanks, and runLine carries out one command: it feeds input,
 * runs frames, calls the host or checks the game's state. Pointer commands run a frame after each
 * event, so the game has taken it in before the next one comes. pointerPos_ carries the finger's
 * last place from one command to a later release or cancel. A failing command explains itself in
 * why, to which runText adds the script's name and line number.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Dump.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "shell/GrownUpsGate.h"

namespace app {

namespace {

// Runs of blanks count as one gap, so no word is empty. Names that hold spaces come apart here;
// commands that take them use restAfter or splitTail.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The carriage return is in the set so that scripts with Windows line ends read the same.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The whole word has to be a finite number: "1.5s" fails because parsing stops at the s, and "inf"
// and "nan" are refused. out is written even on failure.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    // The test for an empty string is needed because strtoll would stop at its end at once and
    // look successful.
    return !s.empty() && end && *end == '\0';
}

// Everything after the first word, trimmed (for arguments that may hold spaces).
std::string restAfter(const std::string& line, const std::string& word) {
    // The line starts with its command, so the first match is the command itself. Spaces inside
    // the rest are kept as written.
    return trim(line.substr(line.find(word) + word.size()));
}

// Splits "PATH a b c" into PATH (which may hold spaces) and the last `count` words.
bool splitTail(const std::string& rest, size_t count, std::string& head, std::vector<std::string>& tail) {
    std::vector<std::string> words = splitWords(rest);
    // One word more than count is required, so the head is not left empty.
    if (words.size() < count + 1) return false;
    tail.assign(words.end() - long(count), words.end());
    std::string h = rest;
    // Cuts one word off the end per turn instead of joining words again, which keeps the spacing
    // inside the path. "Car/Left Door 300 200 1" with count 3 leaves "Car/Left Door".
    for (size_t i = 0; i < count; ++i) h = trim(h.substr(0, h.find_last_of(" \t")));
    head = h;
    return true;
}

constexpr int kDown = 0, kMove = 1, kUp = 2, kCancel = 3;

}  // namespace

// log_ is set up through host_, so host_ has to be declared before it in the class. The engine
// pointer must not be null.
ScenarioRunner::ScenarioRunner(ScenarioHost host) : host_(std::move(host)), log_(host_.engine->log()) {
    if (!host_.stepFrame) {
        engine::Engine* e = host_.engine;
        float dt = host_.frameTime;
        // Without a host's own loop the engine is stepped directly, each frame lasting the fixed
        // frame time.
        host_.stepFrame = [e, dt] { e->step(dt); };
    }
}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        error_ = path + ": cannot open the script";
        return false;
    }
    baseDir_ = std::filesystem::path(path).parent_path().string();
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), path);
}

bool ScenarioRunner::runText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error is the one an editor
        // shows.
        ++number;
        // A # starts a comment anywhere in the line, so no argument can contain one.
        size_t hash = line.find('#');
        std::string body = trim(hash == std::string::npos ? line : line.substr(0, hash));
        // runLine takes the first word without a check, so blank lines have to be dropped here.
        if (body.empty()) continue;
        std::string why;
        if (!runLine(body, why)) {
            // A failure reads like "demo.txt:3: 'x' is not a number  [wait x]".
            error_ = sourceName + ":" + std::to_string(number) + ": " + why + "  [" + body + "]";
            return false;
        }
    }
    return true;
}

void ScenarioRunner::frames(int n) {
    // After a quit no more frames run, but the script goes on, so later expect lines can still
    // check the state the game was left in.
    for (int i = 0; i < n && !host_.engine->quitRequested(); ++i) host_.stepFrame();
}

// On the wall clock a frame's length is known only once it has run: each frame is told the part of the
// time that will be done after it (guessed from the frame before), and the last one lands on the end.
void ScenarioRunner::framesFor(float seconds, const std::function<void(float)>& eachFrame) {
    // The clock that goes on under a full-screen ad too, as the frames of a fixed frame time do.
    const double start = host_.engine->time().realTime;
    double done = 0, last = host_.frameTime;
    float told = 0;
    // For zero seconds the loop does not run at all: "wait 0" passes without a frame, while a drag
    // still gets its one move from the step after the loop.
    while (done + 1e-6 < seconds && !host_.engine->quitRequested()) {
        // With seconds = 1 and frames of 0.4 s, the frames are told 0.4, 0.8 and then 1, as 1.2 is
        // capped.
        told = seconds > 0 ? std::min(1.0f, float((done + last) / seconds)) : 1.0f;
        if (eachFrame) eachFrame(told);
        host_.stepFrame();
        const double now = host_.engine->time().realTime - start;
        // At least a millisecond, so the guess still moves ahead when the clock shows no time
        // passed.
        last = std::max(1e-3, now - done);
        done = now;
    }
    // Needed when a frame ran longer than guessed. Told 0.5 of one second, a frame that takes 1.2
    // s ends the loop, and the drag would stop halfway without this last call.
    if (eachFrame && told < 1.0f && !host_.engine->quitRequested()) {
        eachFrame(1.0f);
        host_.stepFrame();
    }
}

// Scripts give positions on a 1920 by 1080 screen, and each axis is scaled by itself. On 1280 by
// 720 the point 960, 540 becomes 640, 360.
engine::Vec2 ScenarioRunner::toScreen(float refX, float refY) const {
    return {refX * float(host_.engine->screenWidth()) / 1920.0f, refY * float(host_.engine->screenHeight()) / 1080.0f};
}

void ScenarioRunner::pointer(int kind, engine::Vec2 screen) {
    // Remembered for release and cancel, which take no position of their own. The event is only
    // fed here; running the frame is left to the caller.
    pointerPos_ = screen;
    auto k = kind == kDown   ? engine::PointerEventKind::Down
             : kind == kMove ? engine::PointerEventKind::Move
             : kind == kUp   ? engine::PointerEventKind::Up
                             : engine::PointerEventKind::Cancel;
    host_.engine->input().feed(k, 0, screen);
}

// Finds the point to touch: the centre of the UI rectangle, else of the collider, else of the
// sprite. On failure it fills why and leaves out as it was.
bool ScenarioRunner::objectScreenPoint(const std::string& path, engine::Vec2& out, std::string& why) const {
    engine::SceneObject* o = host_.engine->find(path);
    if (!o) {
        why = "no object at path '" + path + "'";
        return false;
    }
    if (!o->activeInHierarchy()) {
        why = "'" + path + "' is not active: a player could not touch it";
        return false;
    }
    // A UI rectangle is already in screen pixels, so UI can be tapped in a scene without a camera.
    if (auto* r = o->getComponent<engine::UiRect>()) {
        out = r->screenRect().center();
        return true;
    }
    engine::Camera* cam = host_.engine->mainCamera();
    if (!cam) {
        why = "'" + path + "' is not a UI element and there is no camera";
        return false;
    }
    engine::Vec2 world;
    if (auto* c = o->getComponent<engine::Collider>()) world = c->worldCenter();
    else if (auto* sr = o->getComponent<engine::SpriteRenderer>()) world = sr->worldBounds().center();
    else {
        why = "'" + path + "' has no UI rectangle, collider or sprite to tap";
        return false;
    }
    engine::Vec3 s = cam->worldToScreen({world.x, world.y, 0});
    out = {s.x, s.y};
    return true;
}

// Each branch checks its arguments, acts and returns, so a new command needs its own return.
// Before returning false it sets why, or leaves that to the helper or host call that failed.
bool ScenarioRunner::runLine(const std::string& line, std::string& why) {
    std::vector<std::string> w = splitWords(line);
    const std::string& cmd = w[0];
    engine::Engine& eng = *host_.engine;
    auto needArgs = [&](size_t n, const char* usage) {
        // The count must match exactly, leaving out the command itself, so a stray extra word
        // fails the line instead of being ignored.
        if (w.size() != n + 1) {
            why = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    // Reads the words without a bounds check, so callers put needArgs before it in the same
    // condition.
    auto floats = [&](size_t from, size_t count, float* out) {
        for (size_t i = 0; i < count; ++i)
            if (!toFloat(w[from + i], out[i])) {
                why = "'" + w[from + i] + "' is not a number";
                return false;
            }
        return true;
    };

    if (cmd == "wait") {
        float s;
        if (!needArgs(1, "wait SECONDS") || !floats(1, 1, &s)) return false;
        if (s < 0) {
            why = "cannot wait a negative time";
            return false;
        }
        // On a fixed frame time the wait is rounded up to whole frames: 0.05 s at 0.02 s a frame
        // is 2.5, so 3 frames. The small amount taken off keeps a quotient a hair above 5 from
        // becoming 6.
        if (host_.wallClock) framesFor(s);
        else frames(int(std::ceil(s / host_.frameTime - 1e-4)));
        return true;
    }
    if (cmd == "frames") {
        long long n;
        if (!needArgs(1, "frames N")) return false;
        if (!toInt(w[1], n) || n < 0) {
            why = "'" + w[1] + "' is not a frame count";
            return false;
        }
        frames(int(n));
        return true;
    }
    if (cmd == "tap" || cmd == "press" || cmd == "move") {
        float xy[2];
        if (!needArgs(2, (cmd + " X Y").c_str()) || !floats(1, 2, xy)) return false;
        engine::Vec2 p = toScreen(xy[0], xy[1]);
        if (cmd == "move") {
            pointer(kMove, p);
            frames(1);
        } else {
            // Down and Up go into separate frames, so the game sees the finger held for one frame.
            // A press leaves it down until a later release or cancel.
            pointer(kDown, p);
            frames(1);
            if (cmd == "tap") {
                pointer(kUp, p);
                frames(1);
            }
        }
        return true;
    }
    if (cmd == "release") {
        if (!needArgs(0, "release")) return false;
        pointer(kUp, pointerPos_);
        frames(1);
        return true;
    }
    if (cmd == "cancel") {   // the system takes the touch away (a call, a gesture of the OS)
        if (!needArgs(0, "cancel")) return false;
        pointer(kCancel, pointerPos_);
        frames(1);
        return true;
    }
    if (cmd == "drag" || cmd == "drag-object") {
        engine::Vec2 from, to;
        float secs;
        if (cmd == "drag") {
            float v[5];
            if (!needArgs(5, "drag X1 Y1 X2 Y2 SECONDS") || !floats(1, 5, v)) return false;
            from = toScreen(v[0], v[1]);
            to = toScreen(v[2], v[3]);
            secs = v[4];
        } else {
            std::string path;
            std::vector<std::string> tail;
            float v[3];
            // The last three words are the numbers and all before them is the path, which may hold
            // spaces.
            if (!splitTail(restAfter(line, cmd), 3, path, tail)) {
                why = "usage: drag-object PATH X2 Y2 SECONDS";
                return false;
            }
            for (int i = 0; i < 3; ++i)
                if (!toFloat(tail[size_t(i)], v[i])) {
                    why = "'" + tail[size_t(i)] + "' is not a number";
                    return false;
                }
            // The start point is worked out once, before the press; the drag keeps to it even if
            // the object moves.
            if (!objectScreenPoint(path, from, why)) return false;
            to = toScreen(v[0], v[1]);
            secs = v[2];
        }
        if (secs < 0) {
            why = "a drag cannot take a negative time";
            return false;
        }
        pointer(kDown, from);
        frames(1);
        const auto moveTo = [&](float t) { pointer(kMove, from + (to - from) * t); };
        if (host_.wallClock) {
            framesFor(secs, moveTo);
        } else {
            // At least one move, so a drag of 0 seconds still reaches its end. With 0.5 s at 0.1 s
            // a frame there are 5 moves at 0.2 to 1.0, and 7 frames with the press and the
            // release.
            const int n = std::max(1, int(std::ceil(secs / host_.frameTime - 1e-4)));
            for (int i = 1; i <= n; ++i) {
                moveTo(float(i) / float(n));
                frames(1);
            }
        }
        pointer(kUp, to);
        frames(1);
        return true;
    }
    if (cmd == "move-object") {
        std::string path = restAfter(line, cmd);
        engine::Vec2 p;
        if (path.empty()) {
            why = "usage: move-object PATH";
            return false;
        }
        if (!objectScreenPoint(path, p, why)) return false;
        // No Down is sent: after a press-object this pulls what is held to the middle of another
        // object.
        pointer(kMove, p);
        frames(1);
        return true;
    }
    if (cmd == "tap-object" || cmd == "press-object") {
        std::string path = restAfter(line, cmd);
        if (path.empty()) {
            why = "usage: " + cmd + " PATH";
            return false;
        }
        engine::Vec2 p;
        if (!objectScreenPoint(path, p, why)) return false;
        pointer(kDown, p);
        frames(1);
        if (cmd == "tap-object") {
            // Lifts where it pressed, even if the object moved or vanished in the frame between.
            pointer(kUp, p);
            frames(1);
        }
        return true;
    }
    if (cmd == "answer-gate") {
        // As a grown-up answers the grown-ups' gate: the digits on its pad, then the tick.
        if (!needArgs(2, "answer-gate PATH right|wrong") || (w[2] != "right" && w[2] != "wrong")) {
            why = "usage: answer-gate PATH right|wrong";
            return false;
        }
        engine::SceneObject* o = eng.find(w[1]);
        GrownUpsGate* gate = o ? o->getComponent<GrownUpsGate>() : nullptr;
        if (!gate || !gate->isOpen()) {
            why = "no open grown-ups' gate at " + w[1];
            return false;
        }
        // A wrong answer is the right one plus 1. For an answer of 12, "wrong" types Key1, Key3
        // and then OK.
        const int answer = gate->answer() + (w[2] == "right" ? 0 : 1);
        std::vector<std::string> keys;
        for (char digit : std::to_string(answer)) keys.push_back(std::string("Key") + digit);
        keys.push_back("OK");
        for (const std::string& key : keys) {
            engine::Vec2 p;
            // Each key is looked up just before its tap, so the line fails if the pad goes
            // inactive partway through.
            if (!objectScreenPoint(w[1] + "/Card/Pad/" + key, p, why)) return false;
            pointer(kDown, p);
            frames(1);
            pointer(kUp, p);
            frames(1);
        }
        return true;
    }
    if (cmd == "key") {
        if (!needArgs(1, "key back")) return false;
        if (w[1] != "back") {
            why = "the only key is 'back'";
            return false;
        }
        eng.input().feedBack();
        frames(1);
        return true;
    }
    if (cmd == "network") {
        if (!needArgs(1, "network on|off")) return false;
        if (w[1] != "on" && w[1] != "off") {
            why = "network takes on or off";
            return false;
        }
        if (!host_.setNetwork) {
            why = "this front end cannot switch the network";
            return false;
        }
        // No frame is run here, so the game meets the change with the next command that steps it.
        host_.setNetwork(w[1] == "on");
        return true;
    }
    if (cmd == "app") {
        if (!needArgs(1, "app background|foreground")) return false;
        if (w[1] != "background" && w[1] != "foreground") {
            why = "app takes background or foreground";
            return false;
        }
        eng.reportAppState(w[1] == "background" ? engine::AppState::Background : engine::AppState::Foreground);
        frames(1);
        return true;
    }
    if (cmd == "screenshot" || cmd == "dump") {
        std::string file = restAfter(line, cmd);
        if (file.empty()) {
            why = "usage: " + cmd + " FILE";
            return false;
        }
        std::filesystem::path p(file);
        if (p.has_parent_path()) {
            std::error_code ec;
            // An error here is not reported on its own: if the folder is missing, writing the file
            // fails and says so.
            std::filesystem::create_directories(p.parent_path(), ec);
        }
        // A host that prints dumps gets the JSON on one line under the given name, and no file is
        // written.
        if (cmd == "dump" && host_.printDump) {
            host_.printDump(file, dumpJson(eng, app::DumpLayout::OneLine));
            return true;
        }
        if (cmd == "dump") {
            if (host_.layOut) host_.layOut();
            std::ofstream out(file);
            out << dumpJson(eng);
            // A file that could not be opened leaves the stream in a failed state, so this one
            // test after the write covers that case too.
            if (!out) {
                why = "cannot write " + file;
                return false;
            }
            return true;
        }
        if (!host_.screenshot) {
            why = "screenshots are not available in this front end";
            return false;
        }
        return host_.screenshot(file, why);
    }
    if (cmd == "expect-log" || cmd == "expect-no-log") {
        std::string text = restAfter(line, cmd);
        if (text.empty()) {
            why = "usage: " + cmd + " TEXT";
            return false;
        }
        // The log is searched from the time the runner began to listen, not from the last command.
        // A line logged early in the script therefore still makes a late expect-no-log fail.
        const bool found = log_.contains(text);
        if (cmd == "expect-log" && !found) {
            why = "no log line contains \"" + text + "\"";
            return false;
        }
        if (cmd == "expect-no-log" && found) {
            why = "a log line contains \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (cmd == "expect-scene") {
        std::string name = restAfter(line, cmd);
        engine::Scene* s = eng.scenes().active();
        // With no active scene the name is "(none)", so "expect-scene (none)" checks for exactly
        // that.
        std::string actual = s ? s->name() : std::string("(none)");
        if (actual != name) {
            why = "the scene is '" + actual + "', not '" + name + "'";
            return false;
        }
        return true;
    }
    if (cmd == "expect-pref") {
        std::string key;
        std::vector<std::string> tail;
        long long v;
        if (!splitTail(restAfter(line, cmd), 1, key, tail) || !toInt(tail[0], v)) {
            why = "usage: expect-pref KEY VALUE";
            return false;
        }
        const int actual = eng.prefs().getInt(key, 0);
        // getInt gives 0 for a missing key, so without hasKey an expected 0 would pass on a
        // preference that was never stored.
        if (!eng.prefs().hasKey(key) || actual != v) {
            why = "preference \"" + key + "\" is " +
                  (eng.prefs().hasKey(key) ? std::to_string(actual) : std::string("not set")) + ", not " + tail[0];
            return false;
        }
        return true;
    }
    if (cmd == "expect-text") {
        // The path is the shortest start of the line that names a text label (a name may hold spaces);
        // the rest is the text.
        const std::string rest = restAfter(line, cmd);
        const engine::TextLabel* label = nullptr;
        std::string path, text;
        // For "Menu/Play Button Start now" it tries "Menu/Play", then "Menu/Play Button"; if that
        // one has a label, the text is "Start now". An object without a label does not end the
        // search.
        for (size_t gap = rest.find(' '); gap != std::string::npos && !label; gap = rest.find(' ', gap + 1)) {
            path = rest.substr(0, gap);
            text = trim(rest.substr(gap + 1));
            if (engine::SceneObject* o = eng.find(path)) label = o->getComponent<engine::TextLabel>();
        }
        // Empty when the line holds no space at all, so there was no text to look for.
        if (text.empty()) {
            why = "usage: expect-text PATH TEXT";
            return false;
        }
        if (!label) {
            why = "no text label at the start of '" + rest + "'";
            return false;
        }
        // Part of the label's text is enough; it need not match as a whole.
        if (label->text.find(text) == std::string::npos) {
            why = "'" + path + "' shows \"" + label->text + "\"";
            return false;
        }
        return true;
    }
    if (cmd == "expect-children") {
        std::string path;
        std::vector<std::string> tail;
        long long n;
        // Only the last word is the number, so "Garage/Top Shelf 3" asks for three children of
        // "Garage/Top Shelf".
        if (!splitTail(restAfter(line, cmd), 1, path, tail) || !toInt(tail[0], n)) {
            why = "usage: expect-children PATH N";
            return false;
        }
        engine::SceneObject* o = eng.find(path);
        if (!o) {
            why = "no object at path '" + path + "'";
            return false;
        }
        if (o->childCount() != n) {
            why = "'" + path + "' has " + std::to_string(o->childCount()) + " children, not " + tail[0];
            return false;
        }
        return true;
    }
    if (cmd == "expect-active") {
        std::string path;
        std::vector<std::string> tail;
        if (!splitTail(restAfter(line, cmd), 1, path, tail) || (tail[0] != "true" && tail[0] != "false")) {
            why = "usage: expect-active PATH true|false";
            return false;
        }
        engine::SceneObject* o = eng.find(path);
        // A missing object fails the line even when false is expected, so a misspelt path cannot
        // pass as inactive.
        if (!o) {
            why = "no object at path '" + path + "'";
            return false;
        }
        const bool want = tail[0] == "true";
        // The parents count too: an object that is switched on under an inactive parent is
        // inactive here.
        if (o->activeInHierarchy() != want) {
            why = "'" + path + "' is " + (o->activeInHierarchy() ? "active" : "inactive");
            return false;
        }
        return true;
    }
    // Reached only when no branch above took the command, so a misspelt one stops the script
    // instead of being skipped.
    why = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace app
