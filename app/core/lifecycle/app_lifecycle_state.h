#pragma once

#include <Qt>

#include <string_view>

namespace nelvo {

// Where the application stands with the platform: in front and used, in front without focus,
// hidden, in the background, or being torn down.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

AppLifecycleState lifecycleStateFrom(Qt::ApplicationState state);
std::string_view lifecycleStateName(AppLifecycleState state);

}  // namespace nelvo
