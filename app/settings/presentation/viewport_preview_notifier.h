#pragma once

#include "core/state/notifier.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A window size the settings screen previews the layout at.
struct ViewportPreviewPreset {
    std::string_view name;
    int width;
    int height;
};

// "mobile" 390 x 844, "tablet" 768 x 1024, "compact" 1024 x 768 logical pixels; while one is shown
// the window's minimum is 360 x 600. Without a preview the window returns to 1180 x 760, which is
// also its minimum.
inline constexpr ViewportPreviewPreset kViewportPreviewPresets[] = {
    {"mobile", 390, 844},
    {"tablet", 768, 1024},
    {"compact", 1024, 768},
};
inline constexpr int kViewportPreviewMinWidth = 360;
inline constexpr int kViewportPreviewMinHeight = 600;
inline constexpr int kDefaultWindowWidth = 1180;
inline constexpr int kDefaultWindowHeight = 760;

// The preset being previewed, or none. Starts as none at every start and is never stored.
class ViewportPreviewNotifier final : public Notifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override { return std::nullopt; }
    void set(std::optional<std::string> preset) { setState(std::move(preset)); }
};

inline const NotifierProvider<ViewportPreviewNotifier> viewportPreviewProvider{"viewportPreviewProvider"};

}  // namespace nelvo
