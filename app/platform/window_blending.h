#pragma once

#include <functional>

namespace nelvo {

// Whether the desktop blends the see-through parts of a window with what lies below it. An X11
// desktop without a compositing manager does not: those parts show black, so a window with soft
// shadows or rounded corners must cut its shape instead. Wayland, Windows and the offscreen
// platform always blend.
bool desktopBlendsTranslucentWindows();

// Replaces the answer while it lives (tests of the fallback look).
class ScopedWindowBlending {
public:
    explicit ScopedWindowBlending(bool blends);
    ~ScopedWindowBlending();
    ScopedWindowBlending(const ScopedWindowBlending&) = delete;
    ScopedWindowBlending& operator=(const ScopedWindowBlending&) = delete;

private:
    std::function<bool()> previous_;
};

}  // namespace nelvo
