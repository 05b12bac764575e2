#pragma once

#include "core/state/notifier.h"

namespace nelvo {

// Up exactly while a sign-out runs; the application shell covers the screen meanwhile. Only the
// session controller sets it.
class AuthSignOutInProgress final : public Notifier<bool> {
public:
    bool build() override { return false; }
    void set(bool inProgress) { setState(inProgress); }
};

inline const NotifierProvider<AuthSignOutInProgress> authSignOutInProgressProvider{
    "authSignOutInProgressProvider"};

}  // namespace nelvo
