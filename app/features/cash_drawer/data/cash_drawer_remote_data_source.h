#pragma once

#include "core/session/app_session.h"
#include "features/cash_drawer/domain/cash_request_references.h"
#include "features/cash_drawer/domain/cash_session_view.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class NelvoApiClient;

// The only client of the cash-session endpoints. The drawer keeps nothing on the device: every
// call goes to the service for the store and branch of the session signed in at that moment, not
// the branch picked in the shell. Without a session a call fails with "Sign in to use the cash
// drawer." before anything is sent; the service's failures arrive as NelvoApiException.
class CashDrawerRemoteDataSource {
public:
    using SessionReader = std::function<std::optional<AppSession>()>;

    CashDrawerRemoteDataSource(std::shared_ptr<NelvoApiClient> client, SessionReader session,
                               CashRequestReferences references = CashRequestReferences());

    // The open session of the branch, or none.
    QCoro::Task<std::optional<CashSessionView>> current();
    // Closed sessions whose variance waits for approval.
    QCoro::Task<std::vector<CashSessionView>> pendingReviews();
    QCoro::Task<CashSessionView> open(double openingFloat);
    QCoro::Task<CashSessionView> recordMovement(std::string sessionId, std::string type, double amount,
                                                std::string reason);
    QCoro::Task<CashSessionView> close(std::string sessionId, double countedCash);
    QCoro::Task<CashSessionView> approveVariance(std::string sessionId, std::string note);

private:
    AppSession session() const;
    // Posts a write that carries `reference`, then records whether an answer came.
    QCoro::Task<Json> postReferenced(QString path, Json body, std::string reference);

    std::shared_ptr<NelvoApiClient> client_;
    SessionReader session_;
    std::shared_ptr<CashRequestReferences> references_;
};

}  // namespace nelvo
