#pragma once

#include "platform/secure_storage/master_key_source.h"

namespace nelvo {

// The master key as a secret of the desktop's Secret Service (libsecret), when the build has
// libsecret and the session has a bus to reach it.
class SecretServiceMasterKey final : public MasterKeySource {
public:
    static constexpr unsigned char kTag = 1;

    unsigned char tag() const override { return kTag; }
    std::string name() const override { return "Secret Service"; }
    std::optional<ProtectedBytes> key(bool create) override;

    // Whether a Secret Service can be asked at all (libsecret built in, a session bus present).
    static bool reachable();
};

}  // namespace nelvo
