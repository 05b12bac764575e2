/*
 * Holds the cash drawer's state and keeps it in step with the service's answers. The ports wrap
 * the container's client, sale repository and session as callables; the controller awaits them and
 * reports through its signals. Opening, movements and closing all go through send, which replaces
 * the session, while approve changes only the reviews. The controller may be destroyed while a
 * request is out, so each coroutine that touches its state after an await first tests a QPointer
 * to it.
 */
#include "features/cash_drawer/presentation/controllers/cash_drawer_controller.h"

#include "core/access/access_control.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "features/cash_drawer/data/cash_drawer_providers.h"
#include "features/sale/sale.h"

#include <QPointer>

#include <algorithm>

namespace nelvo {
namespace {

const NelvoLogger kLog("CashDrawerController");

std::optional<AppSession> sessionOf(ProviderContainer* container) {
    return container ? container->read(signedInSessionProvider) : std::nullopt;
}

}  // namespace

// The ports capture the container as a raw pointer, so it must outlive them. With a null container
// they all stay empty: load skips the reviews for an empty mayApprove, and the exception thrown by
// calling an empty current ends up in loadError_.
CashDrawerPorts cashDrawerPorts(ProviderContainer* container) {
    CashDrawerPorts ports;
    if (!container) {
        return ports;
    }
    // The client is read at each call, so a call after a sign-in reaches the new one, and held by
    // the call until it ends.
    const auto source = [container] { return container->read(cashDrawerRemoteDataSourceProvider); };
    ports.current = [source]() -> QCoro::Task<std::optional<CashSessionView>> {
        const auto held = source();
        co_return co_await held->current();
    };
    ports.pendingReviews = [source]() -> QCoro::Task<std::vector<CashSessionView>> {
        const auto held = source();
        co_return co_await held->pendingReviews();
    };
    ports.open = [source](double amount) -> QCoro::Task<CashSessionView> {
        const auto held = source();
        co_return co_await held->open(amount);
    };
    ports.recordMovement = [source](std::string sessionId, std::string type, double amount,
                                    std::string reason) -> QCoro::Task<CashSessionView> {
        const auto held = source();
        co_return co_await held->recordMovement(std::move(sessionId), std::move(type), amount,
                                                std::move(reason));
    };
    ports.close = [source](std::string sessionId, double counted) -> QCoro::Task<CashSessionView> {
        const auto held = source();
        co_return co_await held->close(std::move(sessionId), counted);
    };
    ports.approveVariance = [source](std::string sessionId,
                                     std::string note) -> QCoro::Task<CashSessionView> {
        const auto held = source();
        co_return co_await held->approveVariance(std::move(sessionId), std::move(note));
    };
    // The tenant and store are taken once, before the first await, so the push and the count
    // concern the same store even if the sign-in changes meanwhile. The answer is a fresh count of
    // what is still pending, not the number syncPendingSales returns.
    ports.pushPendingSales = [container]() -> QCoro::Task<std::int64_t> {
        const std::optional<AppSession> signedIn = sessionOf(container);
        const std::optional<std::string> tenant =
            signedIn && signedIn->tenant ? std::optional<std::string>(signedIn->tenant->code) : std::nullopt;
        const std::optional<std::string> store =
            signedIn && signedIn->store ? std::optional<std::string>(signedIn->store->id) : std::nullopt;
        const auto repository = container->read(posRepositoryProvider);
        QCoro::Task<std::int64_t> pushing = repository->syncPendingSales(tenant, store);
        co_await std::move(pushing);
        QCoro::Task<std::vector<PosSaleRecord>> counting = repository->sales()->pendingSales(store);
        const std::vector<PosSaleRecord> left = co_await std::move(counting);
        co_return std::int64_t(left.size());
    };
    // Asked again at each call, so a change of user takes effect at the next load.
    ports.mayApprove = [container] { return canApproveCashVariance(sessionOf(container)); };
    return ports;
}

CashDrawerController::CashDrawerController(CashDrawerPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)) {}

// The pointer leads into reviews_ and dangles once load replaces the list or approve erases from
// it, so don't keep it across an await. An unknown id gives null.
const CashSessionView* CashDrawerController::review(const std::string& sessionId) const {
    const auto found = std::find_if(reviews_.begin(), reviews_.end(),
                                    [&](const CashSessionView& s) { return s.id == sessionId; });
    return found == reviews_.end() ? nullptr : &*found;
}

QCoro::Task<void> CashDrawerController::load() {
    QPointer<CashDrawerController> self(this);
    loading_ = true;
    // The old error is cleared before changed goes out, so listeners see a plain loading state
    // during a retry.
    loadError_ = nullptr;
    emit changed();
    try {
        QCoro::Task<std::optional<CashSessionView>> asking = ports_.current();
        std::optional<CashSessionView> current = co_await std::move(asking);
        std::vector<CashSessionView> reviews;
        // self is tested first because ports_ is itself a member and the controller may have gone
        // during the read above.
        if (self && ports_.mayApprove && ports_.mayApprove()) {
            // The inner try keeps a failed review list from discarding the shift that was just
            // read.
            try {
                QCoro::Task<std::vector<CashSessionView>> listing = ports_.pendingReviews();
                reviews = co_await std::move(listing);
            } catch (...) {
                kLog.warning("pending_reviews_read_failed", nullptr, errorText(std::current_exception()));
                reviews.clear();
            }
        }
        if (!self) {
            co_return;
        }
        // Both members are set together after the last await. When reading the shift fails,
        // neither is touched and the earlier values remain beside loadError_.
        session_ = std::move(current);
        reviews_ = std::move(reviews);
    } catch (...) {
        if (!self) {
            co_return;
        }
        loadError_ = std::current_exception();
    }
    loading_ = false;
    emit changed();
}

// The caller has already called the port when busy is set, as the task comes in as an argument.
// busy_ is a flag and not a count, so one change must end before the next starts, or the first to
// finish would clear it for both.
QCoro::Task<std::optional<CashSessionView>> CashDrawerController::send(QCoro::Task<CashSessionView> request) {
    QPointer<CashDrawerController> self(this);
    setBusy(true);
    std::optional<CashSessionView> result;
    try {
        CashSessionView answered = co_await std::move(request);
        if (self) {
            // A session that is no longer open empties session_, which is how a close leaves the
            // drawer without a shift. The caller still gets the full closed session in result.
            session_ = answered.isOpen() ? std::optional<CashSessionView>(answered) : std::nullopt;
        }
        result = std::move(answered);
    } catch (...) {
        if (self) {
            // Sent while busy is still true; the change to idle follows below. The guard is tested
            // again there because a slot may have deleted the controller.
            emit failed(std::current_exception());
        }
    }
    if (self) {
        setBusy(false);
    }
    co_return result;
}

QCoro::Task<std::optional<CashSessionView>> CashDrawerController::open(double openingFloat) {
    return send(ports_.open(openingFloat));
}

QCoro::Task<std::optional<CashSessionView>> CashDrawerController::recordMovement(std::string sessionId,
                                                                                 std::string type,
                                                                                 double amount,
                                                                                 std::string reason) {
    return send(ports_.recordMovement(std::move(sessionId), std::move(type), amount, std::move(reason)));
}

QCoro::Task<std::optional<CashSessionView>> CashDrawerController::close(std::string sessionId,
                                                                        double countedCash) {
    return send(ports_.close(std::move(sessionId), countedCash));
}

// The port also counts the remaining sales inside this try, so a failure of that count gives 0
// too, even after a push that worked.
QCoro::Task<std::int64_t> CashDrawerController::pushPendingSales() {
    try {
        QCoro::Task<std::int64_t> pushing = ports_.pushPendingSales();
        co_return co_await std::move(pushing);
    } catch (...) {
        kLog.warning("pending_sales_push_failed", nullptr, errorText(std::current_exception()));
        co_return 0;
    }
}

QCoro::Task<bool> CashDrawerController::approve(std::string sessionId, std::string note) {
    QPointer<CashDrawerController> self(this);
    setBusy(true);
    bool approved = false;
    try {
        // sessionId is copied into the request, not moved, because the erase below still compares
        // against it.
        QCoro::Task<CashSessionView> approving = ports_.approveVariance(sessionId, std::move(note));
        co_await std::move(approving);
        if (self) {
            // The shift is dropped locally without another read, and the answered session is
            // ignored. Listeners learn of it from the changed signal of setBusy(false). If the
            // controller has gone by now, the result is false although the service accepted the
            // approval.
            std::erase_if(reviews_, [&](const CashSessionView& s) { return s.id == sessionId; });
            approved = true;
        }
    } catch (...) {
        if (self) {
            emit failed(std::current_exception());
        }
    }
    if (self) {
        setBusy(false);
    }
    co_return approved;
}

// Emits changed at every call. send and approve rely on this to publish their new state, so they
// must update their members before calling setBusy(false).
void CashDrawerController::setBusy(bool busy) {
    busy_ = busy;
    emit changed();
}

}  // namespace nelvo
