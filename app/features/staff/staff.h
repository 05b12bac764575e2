#pragma once

// What the rest of the app may use of this feature: its providers and the types
// other features hold. Everything else in features/staff is its own.

#include "features/staff/presentation/staff_shell_seams.h"
