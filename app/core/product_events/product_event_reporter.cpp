/*
 * Sends an event at most once per key by means of two guards: a stored flag for reports already
 * delivered and a set of keys for those still under way. The state is shared with each running
 * report, which can therefore finish after the reporter itself is gone.
 */
#include "core/product_events/product_event_reporter.h"

#include "core/logging/nelvo_logger.h"

namespace nelvo {

ProductEventReporter::ProductEventReporter(Sender sender, std::shared_ptr<PreferencesStore> preferences)
    : state_(std::make_shared<State>()) {
    state_->sender = std::move(sender);
    state_->preferences = std::move(preferences);
}

QString ProductEventReporter::firstReceiptKey(const QString& tenantCode) {
    return QStringLiteral("product_events.first_receipt.") + tenantCode;
}

QCoro::Task<void> ProductEventReporter::firstReceipt(std::optional<AppSession> session, QString formatName) {
    return report(state_, std::move(session), QStringLiteral("first_receipt"),
                  Json{{"format", formatName.toStdString()}}, &ProductEventReporter::firstReceiptKey);
}

QCoro::Task<void> ProductEventReporter::report(std::shared_ptr<State> state,
                                               std::optional<AppSession> session, QString event,
                                               Json properties, QString (*keyFor)(const QString&)) {
    const QString tenantCode =
        session && session->tenant ? QString::fromStdString(session->tenant->code) : QString();
    // Sessions outside a tenant are left out, since the key needs a tenant code.
    if (!session || session->scope != "tenant" || tenantCode.isEmpty()) {
        co_return;
    }
    const QString key = keyFor(tenantCode);
    // The key is claimed before the first wait, so a second call made while the first is sending
    // ends here.
    if (!state->inFlight.insert(key).second) {
        co_return;  // a report for this tenant is under way
    }
    const std::string eventName = event.toStdString();
    try {
        if (state->preferences->getString(key) != QStringLiteral("true")) {
            QCoro::Task<void> sending = state->sender(*session, std::move(event), std::move(properties));
            co_await std::move(sending);
            // Written only once the sender has completed; set earlier, a failed delivery would
            // count as reported.
            state->preferences->setString(key, QStringLiteral("true"));
        }
    } catch (const std::exception& e) {
        // Best effort: the flag stays unset, so the next occasion reports again.
        static const NelvoLogger logger("ProductEventReporter");
        logger.debug("product_event.not_reported", Json{{"event", eventName}, {"error", errorText(e)}});
    } catch (...) {
        static const NelvoLogger logger("ProductEventReporter");
        logger.debug("product_event.not_reported",
                     Json{{"event", eventName}, {"error", errorText(std::current_exception())}});
    }
    // Reached after success, failure and an already set flag alike. Without it, the key would stay
    // claimed and block later attempts.
    state->inFlight.erase(key);
}

}  // namespace nelvo
