#pragma once

#include "fake_service.h"

#include <QObject>
#include <QString>

namespace nelvo::test {

// Keeps a service's shop in a file, so a restart finds it as it was left: read once at start,
// written after every request that may have changed it (several in one turn of the event loop
// are written once), through a temporary file renamed over the old one, so a crash while writing
// leaves the last whole shop.
class FakeStateFile : public QObject {
    Q_OBJECT

public:
    FakeStateFile(FakeService& service, QString path, QObject* parent = nullptr);
    ~FakeStateFile() override;

    // True when the file held a shop and the service now has it; false when there is no file (the
    // service keeps its state). A file that cannot be read is an error, so a shop is never
    // silently replaced by an empty one.
    enum class Loaded { shop, noFile, unreadable };
    Loaded load();
    // Writes the state now; false when the file could not be written.
    bool save();
    // Removes the file: the next start begins a fresh shop.
    static bool reset(const QString& path);

    const QString& path() const { return path_; }

private:
    void scheduleSave();

    FakeService& service_;
    QString path_;
    bool pending_ = false;
};

}  // namespace nelvo::test
