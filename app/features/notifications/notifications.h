#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/notifications is its own.

#include "features/notifications/presentation/notification_service.h"
