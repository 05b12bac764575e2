/*
 * Bridges the branch screens to the providers and the remote data source, keeping one call in
 * flight for refreshing and one for saving. branchPorts packs the provider calls into callbacks,
 * and the controllers reach the service only through these. Refresh and save turn exceptions into
 * a result, while delete lets them through to its caller.
 */
#include "features/branches/presentation/controllers/branch_controllers.h"

#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "features/branches/presentation/branch_providers.h"
#include "features/operations/operations.h"

#include <QPointer>

namespace nelvo {

BranchPorts branchPorts(ProviderContainer* container) {
    BranchPorts ports;
    // The captured container is used only before the first co_await. The capture lives in the
    // callback object, which the controller owns and which may be gone by the time the call
    // resumes.
    ports.refreshBranches = [container]() -> QCoro::Task<void> {
        const auto actions = container->read(operationsActionsProvider);
        QCoro::Task<void> refreshing = actions->refreshBranches();
        co_await std::move(refreshing);
    };
    ports.refreshed = [container] { container->invalidate(branchStatsProvider); };
    ports.deleteBranch = [container](std::string branchId) -> QCoro::Task<void> {
        const auto remote = container->read(operationsRemoteDataSourceProvider);
        QCoro::Task<void> deleting = remote->deleteBranch(std::move(branchId));
        co_await std::move(deleting);
    };
    ports.saveBranch = [container](std::optional<std::string> branchId, Json body) -> QCoro::Task<Json> {
        const auto remote = container->read(operationsRemoteDataSourceProvider);
        QCoro::Task<Json> saving = remote->saveBranch(std::move(branchId), std::move(body));
        co_return co_await std::move(saving);
    };
    return ports;
}

BranchesController::BranchesController(BranchPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)) {}

QCoro::Task<bool> BranchesController::refresh() {
    // True here means only that another refresh is running, not that it succeeded.
    if (refreshing_) {
        co_return true;
    }
    QPointer<BranchesController> self(this);
    refreshing_ = true;
    emit refreshingChanged();
    bool done = true;
    try {
        QCoro::Task<void> refreshing = ports_.refreshBranches();
        co_await std::move(refreshing);
        // The controller may be destroyed during the await, so members are touched only after self
        // is checked. The stats are invalidated only once the branches have reloaded.
        if (self && ports_.refreshed) {
            ports_.refreshed();
        }
    } catch (...) {
        static const NelvoLogger logger("BranchesController");
        logger.warning("branches_refresh_failed", nullptr, errorText(std::current_exception()));
        done = false;
    }
    if (self) {
        refreshing_ = false;
        emit refreshingChanged();
    }
    co_return done;
}

QCoro::Task<void> BranchesController::deleteBranch(std::string branchId) {
    QCoro::Task<void> deleting = ports_.deleteBranch(std::move(branchId));
    co_await std::move(deleting);
}

Json branchSaveBody(const std::string& storeId, const QString& name, const QString& code) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["name"] = name.trimmed().toStdString();
    const QString trimmedCode = code.trimmed();
    // A blank code leaves the key out instead of sending an empty string: name " Main " with code
    // "  " gives store_id and name "Main" only.
    if (!trimmedCode.isEmpty()) {
        body["code"] = trimmedCode.toStdString();
    }
    return body;
}

BranchEditorController::BranchEditorController(BranchPorts ports, std::optional<BranchOption> branch,
                                               std::string storeId, QObject* parent)
    : QObject(parent), ports_(std::move(ports)), branch_(std::move(branch)), storeId_(std::move(storeId)) {}

QCoro::Task<BranchEditorController::SaveResult> BranchEditorController::save(QString name, QString code) {
    // Busy is tested before the name, so a blank name during a running save reports busy.
    if (saving_) {
        co_return SaveResult{Outcome::busy};
    }
    if (name.trimmed().isEmpty()) {
        co_return SaveResult{Outcome::nameRequired};
    }
    QPointer<BranchEditorController> self(this);
    saving_ = true;
    SaveResult result;
    try {
        // No id means a new branch; an existing one passes its own id.
        std::optional<std::string> id = branch_ ? std::optional<std::string>(branch_->id) : std::nullopt;
        QCoro::Task<Json> saving = ports_.saveBranch(std::move(id), branchSaveBody(storeId_, name, code));
        co_await std::move(saving);
    } catch (...) {
        // The exception travels in the result, so saving_ is still cleared below and the editor
        // can save again.
        result = SaveResult{Outcome::failed, std::current_exception()};
    }
    if (self) {
        saving_ = false;
    }
    co_return result;
}

}  // namespace nelvo
