#include "platform/secure_storage/key_file_master_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace nelvo {

namespace {

constexpr int kKeyBytes = 32;

}  // namespace

KeyFileMasterKey::KeyFileMasterKey(QString path) : path_(std::move(path)) {}

QString KeyFileMasterKey::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("secure_storage.key"));
}

std::optional<ProtectedBytes> KeyFileMasterKey::read() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray key = QByteArray::fromHex(file.readAll().trimmed());
    if (key.size() != kKeyBytes) {
        // Never replace a damaged key file: values sealed under it would be lost for good.
        throw DataProtectionError("the master key file " + path_.toStdString() + " is damaged");
    }
    return ProtectedBytes(key.begin(), key.end());
}

std::optional<ProtectedBytes> KeyFileMasterKey::key(bool create) {
    if (QFileInfo::exists(path_) || !create) {
        return read();
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(key.begin(), key.end());
    QFile file(path_);
    // Created exclusively and private from its first byte; another process that won the race has
    // written its own key, which is then the one to use.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return read();
    }
    const QByteArray hex = key.toHex();
    key.fill('\0');
    if (file.write(hex) != hex.size() || !file.flush()) {
        file.close();
        file.remove();
        throw DataProtectionError("cannot write the master key file " + path_.toStdString());
    }
    file.close();
    return read();
}

}  // namespace nelvo
