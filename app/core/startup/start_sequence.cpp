#include "core/startup/start_sequence.h"

#include "build_config.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

void applyMainWindowOptions(WindowManager& window, const QString& title) {
    window.setMinimumSize(kMainWindowSize);
    window.setSize(kMainWindowSize);
    window.center();
    window.setTitle(title);
    window.show();
    window.focus();
}

void logAppStart() {
#ifdef NDEBUG
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    NelvoLogger("App").info(
        "app.start",
        Json{
            {"debug", kDebug}, {"profile", false}, {"release", !kDebug}, {"platform", build::kPlatformName}});
}

}  // namespace nelvo
