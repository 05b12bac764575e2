/*
 * Loads a fake service's state from a JSON file and writes it back after changes. The service's
 * change signal sets a flag and queues one zero-delay save, which a direct save or the destructor
 * can overtake.
 */
#include "fake_state_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace nelvo::test {

FakeStateFile::FakeStateFile(FakeService& service, QString path, QObject* parent)
    : QObject(parent), service_(service), path_(std::move(path)) {
    connect(&service_, &FakeService::stateMayHaveChanged, this, &FakeStateFile::scheduleSave);
}

FakeStateFile::~FakeStateFile() {
    if (pending_) {
        save();
    }
}

FakeStateFile::Loaded FakeStateFile::load() {
    QFile file(path_);
    if (!file.exists()) {
        return Loaded::noFile;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Loaded::unreadable;
    }
    const QByteArray bytes = file.readAll();
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // so ends in the branch below.
    Json state = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!state.is_object()) {
        return Loaded::unreadable;
    }
    service_.replaceState(std::move(state));
    return Loaded::shop;
}

bool FakeStateFile::save() {
    // Cleared first, so a queued timer that fires after a direct save finds nothing left to write.
    pending_ = false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const std::string text = service_.stateText();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

bool FakeStateFile::reset(const QString& path) {
    return !QFile::exists(path) || QFile::remove(path);
}

void FakeStateFile::scheduleSave() {
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) {
            save();
        }
    });
}

}  // namespace nelvo::test
