#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace nelvo {

// What the gate needs of the database encryption: prepare the file (throwing when it is locked),
// move a locked file family aside, and name the file for the support report.
class LockedDatabaseSource {
public:
    virtual ~LockedDatabaseSource() = default;
    virtual QCoro::Task<void> prepare() = 0;
    virtual QCoro::Task<void> quarantineLockedDatabase() = 0;
    virtual QString databaseName() const = 0;
    virtual QString databasePath() const = 0;
    // Whether a failure of prepare() means the file cannot be opened with any key on this device.
    virtual bool isLockedFailure(std::exception_ptr error) const = 0;
};

}  // namespace nelvo
