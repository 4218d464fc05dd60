// XWindowDriver: the program's window on an X display, driven as a player and a window manager would: the
// display's mouse moved and pressed through the XTEST extension at points of the largest mapped top-level
// window (pixels from its top-left corner), the window resized, and its picture written as a PNG.
#pragma once

#include <string>

struct _XDisplay;

namespace testing_support {

class XWindowDriver {
public:
    // Connects to the display (":N"); Ok() is false when it cannot, or the server lacks XTEST.
    explicit XWindowDriver(const std::string& display);
    ~XWindowDriver();
    XWindowDriver(const XWindowDriver&) = delete;
    XWindowDriver& operator=(const XWindowDriver&) = delete;

    bool Ok() const { return display_ != nullptr; }
    // Whether a mapped window is there to aim at.
    bool HasWindow();

    void MoveTo(int x, int y);
    void Press();
    void Release();
    // Presses and releases at the point.
    void Click(int x, int y);
    // Presses at from, moves to to in steps, and releases there.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 12);
    void Resize(int width, int height);
    // The window's size; false without a window.
    bool Size(int& width, int& height);
    // Writes what the window shows as a PNG; false when it cannot.
    bool Screenshot(const std::string& file);

private:
    // The window's top-left corner on the screen; false without a window.
    bool Origin(int& x, int& y);
    unsigned long Window();
    void Pause() const;

    _XDisplay* display_ = nullptr;
};

}  // namespace testing_support
