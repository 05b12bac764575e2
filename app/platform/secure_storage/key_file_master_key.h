#pragma once

#include "platform/secure_storage/master_key_source.h"

#include <QString>

namespace nelvo {

// The master key in a file only its owner may read (0600), created atomically and durably.
class KeyFileMasterKey final : public MasterKeySource {
public:
    static constexpr unsigned char kTag = 2;

    explicit KeyFileMasterKey(QString path);

    unsigned char tag() const override { return kTag; }
    std::string name() const override { return "key file"; }
    std::optional<ProtectedBytes> key(bool create) override;

    // "<user data folder>/secure_storage.key".
    static QString defaultPath();

private:
    std::optional<ProtectedBytes> read() const;

    QString path_;
};

}  // namespace nelvo
