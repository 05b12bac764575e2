/*
 * Adapts the REST client to the sender the reporter expects; failures of the post pass through to
 * the reporter, which handles them.
 */
#include "core/product_events/product_event_sender.h"

#include "core/network/nelvo_api_client.h"

namespace nelvo {

ProductEventReporter::Sender apiProductEventSender(std::shared_ptr<NelvoApiClient> client) {
    return [client](const AppSession& session, QString event, Json properties) -> QCoro::Task<void> {
        // Token and code are copied out of the session before the wait; a session without a tenant
        // gives an empty code.
        const ApiCall call{
            .token = QString::fromStdString(session.token),
            .tenantCode = session.tenant ? QString::fromStdString(session.tenant->code) : QString()};
        Json body{{"event", event.toStdString()}, {"properties", std::move(properties)}};
        QCoro::Task<Json> posting =
            client->postJson(QStringLiteral("analytics/events"), std::move(body), call);
        co_await std::move(posting);
    };
}

}  // namespace nelvo
