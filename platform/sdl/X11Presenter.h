#pragma once
// Shows frames made in memory in an X11 window through shared memory (MIT-SHM), bypassing the GL
// driver's own present. With a software GL driver the last full-window pass (the frame drawn smaller,
// scaled up over the window) costs as much as the whole scene; scaling it up on the CPU into the
// image the X server reads costs a fraction of that.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace sdl {

class X11Presenter {
public:
    // For `window` when it is an X11 window on a server with shared images of 32-bit pixels (bytes b,
    // g, r, x); nullptr with the reason otherwise.
    static std::unique_ptr<X11Presenter> open(SDL_Window* window, std::string& why);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // The image of `width` x `height` to fill (rows top-down, pitch in pixels); waits until the server
    // has read the last one shown. Null if no image of that size can be made.
    uint32_t* image(int width, int height);
    int pitch() const;
    // Puts the image on the window.
    void show();

private:
    struct Connection;
    explicit X11Presenter(std::unique_ptr<Connection> c);
    void waitShown();
    void freeImage();

    std::unique_ptr<Connection> c_;
};

}  // namespace sdl
