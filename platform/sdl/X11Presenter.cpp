/*
 * Shows CPU-made frames in an X11 window through one shared memory image that this process fills
 * and the X server reads. A frame goes image(), then the caller's pixels, then show(); the showing
 * flag carries over to the next image() call, which waits until the server has finished reading
 * before the pixels may change. The connection state is kept in one struct, and the image is
 * remade when the window's size changes. Without X11 the same methods are stubs, and open() gives
 * a reason and no object.
 */
#include "platform/sdl/X11Presenter.h"

#ifdef CARWASH_X11_PRESENT

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace sdl {

struct X11Presenter::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool showing = false;  // shown, and the server has not said it is done reading
};

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    // SDL fills the struct only when told which version the caller was built with, so this comes
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        why = "not an X11 window";
        return nullptr;
    }
    auto c = std::make_unique<Connection>();
    // Display and window stay SDL's; only the graphics context and the image are released here.
    c->display = info.info.x11.display;
    c->window = info.info.x11.window;
    if (!XShmQueryExtension(c->display)) {
        why = "the X server shares no images";
        return nullptr;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(c->display, c->window, &a);
    // These masks make a pixel 0xRRGGBB, so pure red is 0xff0000 and a frame can be copied with no
    // conversion.
    if (!a.visual || a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 || a.visual->blue_mask != 0xff ||
        a.depth < 24) {
        why = "the window's pixels are not 8-bit b, g, r";
        return nullptr;
    }
    c->visual = a.visual;
    c->depth = a.depth;
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(c)));
}

X11Presenter::X11Presenter(std::unique_ptr<Connection> c) : c_(std::move(c)) {}

X11Presenter::~X11Presenter() {
    waitShown();
    freeImage();
    XFreeGC(c_->display, c_->gc);
}

void X11Presenter::freeImage() {
    if (!c_->image) return;
    // The server lets go first, and the sync makes sure it has, before the memory is unmapped on
    // this side.
    XShmDetach(c_->display, &c_->segment);
    XSync(c_->display, False);
    XDestroyImage(c_->image);  // frees the struct; the memory is shared, detached below
    shmdt(c_->segment.shmaddr);
    c_->image = nullptr;
}

void X11Presenter::waitShown() {
    if (!c_->showing) return;
    // A round trip: the server has done every request before it, reading the image included. A frame
    // after the image went out this rarely waits. (No completion event: SDL's event pump would take it.)
    XSync(c_->display, False);
    c_->showing = false;
}

uint32_t* X11Presenter::image(int width, int height) {
    waitShown();
    if (c_->image && c_->image->width == width && c_->image->height == height)
        return reinterpret_cast<uint32_t*>(c_->image->data);
    // The old image goes before the new one is made, as both use the same segment record. If a
    // later step fails, the image stays null: pitch() gives 0, show() does nothing and the next
    // call tries again.
    freeImage();
    XImage* img = XShmCreateImage(c_->display, c_->visual, unsigned(c_->depth), ZPixmap, nullptr, &c_->segment,
                                  unsigned(width), unsigned(height));
    if (!img) return nullptr;
    if (img->bits_per_pixel != 32) {
        XDestroyImage(img);
        return nullptr;
    }
    c_->segment.shmid = shmget(IPC_PRIVATE, size_t(img->bytes_per_line) * size_t(img->height), IPC_CREAT | 0600);
    if (c_->segment.shmid < 0) {
        XDestroyImage(img);
        return nullptr;
    }
    c_->segment.shmaddr = img->data = static_cast<char*>(shmat(c_->segment.shmid, nullptr, 0));
    c_->segment.readOnly = False;
    const bool attached = img->data != reinterpret_cast<char*>(-1) && XShmAttach(c_->display, &c_->segment);
    // The server must have handled the attach before the segment is marked for removal on the next
    // line.
    XSync(c_->display, False);
    shmctl(c_->segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    if (!attached) {
        if (img->data != reinterpret_cast<char*>(-1)) shmdt(img->data);
        img->data = nullptr;
        XDestroyImage(img);
        return nullptr;
    }
    c_->image = img;
    return reinterpret_cast<uint32_t*>(img->data);
}

int X11Presenter::pitch() const {
    // Bytes to pixels: a row of 7680 bytes gives a pitch of 1920.
    return c_->image ? c_->image->bytes_per_line / 4 : 0;
}

void X11Presenter::show() {
    if (!c_->image) return;
    XShmPutImage(c_->display, c_->window, c_->gc, c_->image, 0, 0, 0, 0, unsigned(c_->image->width),
                 unsigned(c_->image->height), False);
    // Sends the request without waiting for the server; the wait is left to the next image() call
    // or the destructor.
    XFlush(c_->display);
    c_->showing = true;
}

}  // namespace sdl

#else  // built without X11

namespace sdl {

// Empty but complete, as the unique_ptr needs a whole type to destroy.
struct X11Presenter::Connection {};

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window*, std::string& why) {
    why = "built without X11";
    return nullptr;
}
X11Presenter::X11Presenter(std::unique_ptr<Connection> c) : c_(std::move(c)) {}
X11Presenter::~X11Presenter() = default;
uint32_t* X11Presenter::image(int, int) {
    return nullptr;
}
int X11Presenter::pitch() const {
    return 0;
}
void X11Presenter::show() {}
void X11Presenter::waitShown() {}
void X11Presenter::freeImage() {}

}  // namespace sdl

#endif
