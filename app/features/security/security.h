#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/security is its own.

#include "features/security/domain/security_snapshot.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_quick_stat.h"
#include "features/security/presentation/security_texts.h"
