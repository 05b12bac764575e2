#pragma once

#include "platform/secure_storage/data_protector.h"

#include <optional>
#include <string>

namespace nelvo {

// Where the per-user master key of the AES-GCM protector lives.
class MasterKeySource {
public:
    virtual ~MasterKeySource() = default;
    // Written into every value sealed under this source's key, so the value finds its key again.
    virtual unsigned char tag() const = 0;
    virtual std::string name() const = 0;
    // The 32-byte key; with `create`, a new one is made and kept when none exists. Nothing when
    // the source does not answer (or, without `create`, holds no key).
    virtual std::optional<ProtectedBytes> key(bool create) = 0;
};

}  // namespace nelvo
