#pragma once

#include <QCoroTask>

namespace nelvo {

class ProviderContainer;

// The lock screen's way out for a user who cannot unlock: sign out, then clear the local PIN and
// biometric unlock of the user who was signed in. The sign-out comes first so that no failure in
// between leaves an open application without its PIN; a record that cannot be cleared is logged
// and meets the next sign-in locked as before.
QCoro::Task<void> signOutAndResetLocalSecurity(ProviderContainer* container);

}  // namespace nelvo
