#pragma once

#include "core/json/json.h"
#include "features/operations/operations.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// What the branch screens change the service through.
struct BranchPorts {
    // Reads the store's branches from the service again.
    std::function<QCoro::Task<void>()> refreshBranches;
    // After a refresh: the branches' figures are read again.
    std::function<void()> refreshed;
    std::function<QCoro::Task<void>(std::string branchId)> deleteBranch;
    std::function<QCoro::Task<Json>(std::optional<std::string> branchId, Json body)> saveBranch;
};

// The operations actions and the service, and the branch figures provider.
BranchPorts branchPorts(ProviderContainer* container);

// The branches page's refresh and delete. One refresh runs at a time.
class BranchesController final : public QObject {
    Q_OBJECT
public:
    explicit BranchesController(BranchPorts ports, QObject* parent = nullptr);

    bool refreshing() const { return refreshing_; }
    // Reads the branches again, then their figures; false after a failure, which is logged. A
    // call while one runs does nothing.
    QCoro::Task<bool> refresh();
    // Deletes a branch at the service; a failure reaches the caller.
    QCoro::Task<void> deleteBranch(std::string branchId);

signals:
    void refreshingChanged();

private:
    BranchPorts ports_;
    bool refreshing_ = false;
};

// The body of a branch save: the store, the trimmed name, and the trimmed code only when it is
// not empty (an emptied code leaves the stored one as it was).
Json branchSaveBody(const std::string& storeId, const QString& name, const QString& code);

// The branch editor's save: a new branch of the store, or the edited one renamed and recoded.
class BranchEditorController final : public QObject {
    Q_OBJECT
public:
    enum class Outcome { saved, nameRequired, busy, failed };
    struct SaveResult {
        Outcome outcome = Outcome::saved;
        std::exception_ptr error{};
    };

    BranchEditorController(BranchPorts ports, std::optional<BranchOption> branch, std::string storeId,
                           QObject* parent = nullptr);

    bool editing() const { return branch_.has_value(); }
    bool saving() const { return saving_; }
    // Sends the change unless the name is blank or a save already runs.
    QCoro::Task<SaveResult> save(QString name, QString code);

private:
    BranchPorts ports_;
    std::optional<BranchOption> branch_;
    std::string storeId_;
    bool saving_ = false;
};

}  // namespace nelvo
