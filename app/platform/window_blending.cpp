/*
 * Answers whether translucent windows get blended: a scoped replacement comes first, then a
 * compositor check on X11, and otherwise yes. The replacement lives in one function-local static
 * shared by the query and the scope class.
 */
#include "platform/window_blending.h"

#include <QGuiApplication>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#endif

namespace nelvo {

namespace {

// Empty means no replacement is active and the platform is asked.
std::function<bool()>& replaced() {
    static std::function<bool()> answer;
    return answer;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// A compositing manager owns the selection "_NET_WM_CM_S<screen>" while it runs.
bool x11HasCompositor() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return true;
    }
    int screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        const std::string text(display);
        const auto dot = text.rfind('.');
        // Only a dot after the colon separates the screen number: ":0.1" gives 1, while
        // "host.lan:0" keeps 0.
        if (dot != std::string::npos && text.find(':') < dot) {
            screen = std::atoi(text.c_str() + dot + 1);
        }
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // The 1 asks for an existing atom only, so the query does not create the name itself. xcb
    // replies are allocated with malloc and freed here.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    // Without a reply the state is unknown, and blending is assumed, as it is without a
    // connection.
    if (atom == nullptr) {
        return true;
    }
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) {
        // Nobody ever named the selection, so no compositor has claimed it.
        return false;
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr) {
        return true;
    }
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

}  // namespace

bool desktopBlendsTranslucentWindows() {
    if (const auto& answer = replaced()) {
        return answer();
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return x11HasCompositor();
    }
#endif
    return true;
}

// Each scope saves the answer it found and puts it back, so nested scopes must end in reverse
// order of creation.
ScopedWindowBlending::ScopedWindowBlending(bool blends) : previous_(replaced()) {
    replaced() = [blends] { return blends; };
}

ScopedWindowBlending::~ScopedWindowBlending() {
    replaced() = std::move(previous_);
}

}  // namespace nelvo
