/*
 * Turns the stored session into the credentials of a service call, reading the store afresh on
 * each call.
 */
#include "features/auth/data/session_api_call.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/auth/data/auth_local_data_source.h"

namespace nelvo {

QCoro::Task<ApiCall> sessionApiCall(AuthLocalDataSource& auth) {
    QCoro::Task<std::optional<AppSession>> reading = auth.readSession();
    const std::optional<AppSession> session = co_await std::move(reading);
    if (!session || session->token.empty()) {
        NelvoApiException::Details details;
        details.message = "No authenticated session is available.";
        throw NelvoApiException(std::move(details));
    }
    // A session without a tenant is valid here: its token goes with a null QString as tenant code.
    co_return ApiCall{QString::fromStdString(session->token),
                      session->tenant ? QString::fromStdString(session->tenant->code) : QString()};
}

}  // namespace nelvo
