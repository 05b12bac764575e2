#include "platform/secure_storage/key_file_master_key.h"

#include "platform/files/durable_file.h"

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
    const QByteArray hex = key.toHex();
    key.fill('\0');
    // A key that reached the disk only in part would lock the database for good after a power cut,
    // so it appears under its name complete or not at all. Another process that won the race has
    // written its own key, which is then the one to use.
    try {
        createFileDurably(QFileInfo(path_).filesystemFilePath(),
                          std::string_view(hex.constData(), hex.size()));
    } catch (const std::runtime_error& e) {
        throw DataProtectionError(std::string("cannot write the master key file: ") + e.what());
    }
    return read();
}

}  // namespace nelvo
