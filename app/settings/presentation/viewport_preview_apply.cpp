/*
 * Resizes the window when the viewport preview changes, either back to the default size or to a
 * preset found by its name.
 */
#include "settings/presentation/viewport_preview_apply.h"

#include "platform/window_manager.h"
#include "settings/presentation/viewport_preview_notifier.h"

#include <QSize>

namespace nelvo {

QCoro::Task<void> applyViewportPreview(WindowManager& window, std::optional<std::string> next,
                                       std::optional<std::string> previous) {
    if (next == previous) {
        co_return;
    }
    if (!next) {
        window.setMinimumSize(QSize(kDefaultWindowWidth, kDefaultWindowHeight));
        co_await window.setSizeAnimated(QSize(kDefaultWindowWidth, kDefaultWindowHeight));
        co_return;
    }
    for (const ViewportPreviewPreset& preset : kViewportPreviewPresets) {
        if (preset.name == *next) {
            // The minimum has to drop first: with 1180 x 760 still in force the window could not
            // shrink to 390 x 844.
            window.setMinimumSize(QSize(kViewportPreviewMinWidth, kViewportPreviewMinHeight));
            co_await window.setSizeAnimated(QSize(preset.width, preset.height));
            co_return;
        }
    }
}

}  // namespace nelvo
