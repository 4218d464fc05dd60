/*
 * Sends mouse input to a program's window and reads its size and picture, all through an X
 * connection of its own. Callers give points relative to the window; MoveTo looks the window up
 * afresh, adds its origin and sends the event in screen coordinates. Press and Release act
 * wherever the pointer stands, so a move comes first. With no display or no window, calls do
 * nothing or report failure.
 */
#include "tests/support/x_window_driver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

namespace testing_support {
namespace {

// A failed request (a window gone meanwhile, say) fails that call, not the test program.
int KeepGoing(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XWindowDriver::XWindowDriver(const std::string& display) {
    // The handler is process-wide and stays after this object is gone. Xlib's default one would
    // end the process on a protocol error.
    XSetErrorHandler(KeepGoing);
    display_ = XOpenDisplay(display.c_str());
    if (!display_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        // A null display_ is the single failure state: Ok() reports it and the other methods test
        // for it.
        display_ = nullptr;
    }
}

XWindowDriver::~XWindowDriver() {
    if (display_) XCloseDisplay(display_);
}

// Picks by area among the root's direct children, so a small helper window does not win over the
// program's: 720 by 1280 is 921600, against 1 for a 1 by 1 window. Returns 0 when nothing is
// viewable.
unsigned long XWindowDriver::Window() {
    if (!display_) return 0;
    ::Window root = DefaultRootWindow(display_), parent = 0, best = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    long bestArea = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // A window can vanish after the query; its attributes then fail to load and it is skipped.
        if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
        long area = static_cast<long>(a.width) * a.height;
        if (area > bestArea) {
            bestArea = area;
            best = children[i];
        }
    }
    if (children) XFree(children);
    return best;
}

bool XWindowDriver::HasWindow() {
    return Window() != 0;
}

bool XWindowDriver::Origin(int& x, int& y) {
    ::Window window = Window(), child = 0;
    if (!window) return false;
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

void XWindowDriver::Pause() const {
    // Each event reaches the program in a frame of its own, as a hand's would.
    usleep(30000);
}

void XWindowDriver::MoveTo(int x, int y) {
    int ox = 0, oy = 0;
    if (!Origin(ox, oy)) return;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), ox + x, oy + y, CurrentTime);
    // Xlib buffers requests, so without the flush the event could sit unsent through the pause.
    XFlush(display_);
    Pause();
}

void XWindowDriver::Press() {
    if (!display_) return;
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    Pause();
}

void XWindowDriver::Release() {
    if (!display_) return;
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
    Pause();
}

void XWindowDriver::Click(int x, int y) {
    MoveTo(x, y);
    Press();
    Release();
}

void XWindowDriver::Drag(int fromX, int fromY, int toX, int toY, int steps) {
    MoveTo(fromX, fromY);
    Press();
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 100 in
    // 12 steps gives 8, 16, 25 and finally 100. With steps at 0 the loop is skipped and the
    // release happens at the start point.
    for (int i = 1; i <= steps; ++i)
        MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    Release();
}

// Only sends the request; the program hears of its new size later, through its own events.
void XWindowDriver::Resize(int width, int height) {
    ::Window window = Window();
    if (!window) return;
    // From the screen's corner, so that the whole window stays on the screen.
    XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

bool XWindowDriver::Size(int& width, int& height) {
    ::Window window = Window();
    XWindowAttributes a{};
    if (!window || !XGetWindowAttributes(display_, window, &a)) return false;
    width = a.width;
    height = a.height;
    return true;
}

bool XWindowDriver::Screenshot(const std::string& file) {
    int w = 0, h = 0;
    if (!Size(w, h)) return false;
    // X refuses this for a window that is partly off the screen; the error handler then lets the
    // call return null.
    XImage* image = XGetImage(display_, Window(), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    bool ok = false;
    if (image->bits_per_pixel == 32) {
        // The surface borrows the image's pixels, so it is freed before XDestroyImage releases
        // them. The channel masks come from the image, and the alpha mask of 0 makes the picture
        // opaque.
        SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(
            image->data, w, h, 32, image->bytes_per_line, static_cast<Uint32>(image->red_mask),
            static_cast<Uint32>(image->green_mask), static_cast<Uint32>(image->blue_mask), 0);
        ok = surface && IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_FreeSurface(surface);
    }
    XDestroyImage(image);
    return ok;
}

}  // namespace testing_support
