#pragma once

// Qt-free. Windows data protection (CryptProtectData) for the current user.

#include "platform/secure_storage/data_protector.h"

namespace nelvo {

class Win32DataProtector final : public DataProtector {
public:
    ProtectedBytes protect(const ProtectedBytes& plain, std::string_view context) override;
    ProtectedBytes unprotect(const ProtectedBytes& sealed, std::string_view context) override;
};

}  // namespace nelvo
