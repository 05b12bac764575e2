#pragma once

#include "database/gate/locked_database_source.h"

#include <functional>
#include <memory>

namespace nelvo {

class LocalDatabaseEncryption;

// The gate's view of the real database encryption. A stored key that no longer opens the file
// counts as locked too: without that, every query would fail and the user would have no way out.
class EncryptionLockedDatabaseSource final : public LockedDatabaseSource {
public:
    // `forgetStoredKey` removes a stored key that was found not to open the file, so the file can
    // be moved aside and a fresh database made.
    EncryptionLockedDatabaseSource(std::shared_ptr<LocalDatabaseEncryption> encryption,
                                   std::function<void()> forgetStoredKey);
    // The application's encryption and secure storage.
    static std::shared_ptr<EncryptionLockedDatabaseSource> forApplication();

    QCoro::Task<void> prepare() override;
    QCoro::Task<void> quarantineLockedDatabase() override;
    QString databaseName() const override;
    QString databasePath() const override;
    bool isLockedFailure(std::exception_ptr error) const override;

private:
    std::shared_ptr<LocalDatabaseEncryption> encryption_;
    std::function<void()> forgetStoredKey_;
    bool storedKeyRejected_ = false;
};

}  // namespace nelvo
