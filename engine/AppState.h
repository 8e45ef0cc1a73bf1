#pragma once
// The app going to the background and coming back, as reported by the front end.
#include <functional>
#include <vector>

namespace engine {

enum class AppState { Background, Foreground };

inline const char* appStateName(AppState s) { return s == AppState::Background ? "Background" : "Foreground"; }

class AppStateNotifier {
public:
    using Listener = std::function<void(AppState)>;
    int subscribe(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void unsubscribe(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Main thread. Listeners subscribed during the report are not called for it.
    void notify(AppState s) {
        auto copy = listeners_;
        for (auto& e : copy) e.listener(s);
    }
    AppState current = AppState::Foreground;

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
