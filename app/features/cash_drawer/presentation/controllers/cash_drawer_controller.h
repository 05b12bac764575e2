#pragma once

#include "features/cash_drawer/domain/cash_session_view.h"

#include <QCoroTask>
#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// What the drawer reads and sends.
struct CashDrawerPorts {
    // The open shift of the signed-in branch; none while the drawer is closed.
    std::function<QCoro::Task<std::optional<CashSessionView>>()> current{};
    std::function<QCoro::Task<std::vector<CashSessionView>>()> pendingReviews{};
    std::function<QCoro::Task<CashSessionView>(double openingFloat)> open{};
    std::function<QCoro::Task<CashSessionView>(std::string sessionId, std::string type, double amount,
                                               std::string reason)>
        recordMovement{};
    std::function<QCoro::Task<CashSessionView>(std::string sessionId, double countedCash)> close{};
    std::function<QCoro::Task<CashSessionView>(std::string sessionId, std::string note)> approveVariance{};
    // Pushes the device's unsent sales; the number still unsent afterwards.
    std::function<QCoro::Task<std::int64_t>()> pushPendingSales{};
    // Whether the signed-in user approves variances (and so sees the closed shifts to review).
    std::function<bool()> mayApprove{};
};

// The drawer client, the sale repository and the signed-in session of the container.
CashDrawerPorts cashDrawerPorts(ProviderContainer* container);

// The cash drawer page's state: the open shift, the shifts waiting for a variance approval, and
// whether a read or a change is under way. Changes run one at a time through `busy`; a failed one
// leaves the state as it was and is announced through `failed`.
class CashDrawerController final : public QObject {
    Q_OBJECT
public:
    explicit CashDrawerController(CashDrawerPorts ports, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    bool busy() const { return busy_; }
    // Why the last read failed; none after a successful one.
    std::exception_ptr loadError() const { return loadError_; }
    const std::optional<CashSessionView>& session() const { return session_; }
    const std::vector<CashSessionView>& reviews() const { return reviews_; }
    const CashSessionView* review(const std::string& sessionId) const;

    // Reads the open shift and, for an approver, the reviews; a failed read of the reviews alone
    // shows none of them.
    QCoro::Task<void> load();
    // Each answers the session the service sent back, or none after a failure. The shift is named
    // by the caller, as it was when the user started the change.
    QCoro::Task<std::optional<CashSessionView>> open(double openingFloat);
    QCoro::Task<std::optional<CashSessionView>> recordMovement(std::string sessionId, std::string type,
                                                               double amount, std::string reason);
    QCoro::Task<std::optional<CashSessionView>> close(std::string sessionId, double countedCash);
    // The sales still unsent after a push; 0 when the push itself failed, as the service then
    // counts what reached it.
    QCoro::Task<std::int64_t> pushPendingSales();
    // True when the variance was approved and the shift left the reviews.
    QCoro::Task<bool> approve(std::string sessionId, std::string note);

signals:
    void changed();
    void failed(std::exception_ptr error);

private:
    QCoro::Task<std::optional<CashSessionView>> send(QCoro::Task<CashSessionView> request);
    void setBusy(bool busy);

    CashDrawerPorts ports_;
    std::optional<CashSessionView> session_;
    std::vector<CashSessionView> reviews_;
    bool loading_ = true;
    bool busy_ = false;
    std::exception_ptr loadError_;
};

}  // namespace nelvo
