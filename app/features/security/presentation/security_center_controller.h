#pragma once

#include "core/time/date_time.h"
#include "features/security/domain/security_passcode_entry_flow.h"
#include "features/security/domain/security_snapshot.h"

#include <QCoroTask>

namespace nelvo {

class ProviderContainer;

// The passcode dialog the entry opens for a stored record: change when it holds a passcode, else
// create.
SecurityPasscodeDialogMode securityPasscodeEntryMode(const SecuritySnapshot& stored);

// What the security centre reads: the security controller's snapshot (the defaults without a
// container), the security clock, whether passkeys can be used here, and the stored record the
// passcode entry decides on.
class SecurityCenterController {
public:
    explicit SecurityCenterController(ProviderContainer* container) : container_(container) {}

    SecuritySnapshot snapshot() const;
    DateTime now() const;
    bool passkeyAvailable() const;
    // The mode for the record as stored, not the snapshot on screen, which may be behind.
    QCoro::Task<SecurityPasscodeDialogMode> passcodeEntryMode() const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
