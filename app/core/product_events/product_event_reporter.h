#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "platform/preferences_store.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace nelvo {

// Tells the service about milestones of a shop's use of the product, each at most once per tenant
// and device: here the tenant's first printed receipt ("first_receipt"). Best effort: a report
// never fails its caller, and one that fails is tried again on the next occasion. The record that
// an event was reported lives in the preferences store ("product_events.first_receipt.<tenant>").
class ProductEventReporter {
public:
    // Posts one event for a session; completes when the service has answered, fails when it could
    // not be delivered.
    using Sender =
        std::function<QCoro::Task<void>(const AppSession& session, QString event, Json properties)>;

    ProductEventReporter(Sender sender, std::shared_ptr<PreferencesStore> preferences);

    // Reports "first_receipt" with {"format": formatName} ("thermal" or "a4"). Never fails.
    QCoro::Task<void> firstReceipt(std::optional<AppSession> session, QString formatName);

    static QString firstReceiptKey(const QString& tenantCode);

private:
    struct State {
        Sender sender;
        std::shared_ptr<PreferencesStore> preferences;
        std::set<QString> inFlight;
    };

    static QCoro::Task<void> report(std::shared_ptr<State> state, std::optional<AppSession> session,
                                    QString event, Json properties, QString (*keyFor)(const QString&));

    std::shared_ptr<State> state_;
};

}  // namespace nelvo
