/*
 * Defines the provider whose navigator starts out with no route function attached.
 */
#include "core/root/app_navigation.h"

#include "core/state/ref.h"

namespace nelvo {

const Provider<std::shared_ptr<AppNavigator>> appNavigatorProvider{
    "appNavigatorProvider", [](Ref&) { return std::make_shared<AppNavigator>(); }};

}  // namespace nelvo
