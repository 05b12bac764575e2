/*
 * Sets up the main window through the window manager and writes one start record that tells which
 * build is running.
 */
#include "root/startup/start_sequence.h"

#include "design_system/display/brand_images.h"

#include <QIcon>

#include "build_config.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

void applyMainWindowOptions(WindowManager& window, const QString& title) {
    // All options are set before show(), so the window first appears in its final form.
    window.setMinimumSize(kMainWindowSize);
    window.setSize(kMainWindowSize);
    window.center();
    window.setTitle(title);
    window.setIcon(QIcon(brandMarkAsset()));
    window.show();
    window.focus();
}

Json appStartData() {
#ifdef NDEBUG
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    // Debug and release are always opposites.
    return Json{
        {"debug", kDebug}, {"profile", false}, {"release", !kDebug}, {"platform", build::kPlatformName}};
}

void logAppStart() {
    NelvoLogger("App").info("app.start", appStartData());
}

}  // namespace nelvo
