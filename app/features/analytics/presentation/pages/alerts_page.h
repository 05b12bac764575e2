#pragma once

#include "core/state/provider_subscription.h"
#include "features/analytics/domain/analytics_models.h"

#include <QWidget>

class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// The tenant's active operational alerts, grouped critical, high and informational (each in the
// service's order), with a refresh button; "All clear" only when the service answered none, and
// an error card when they could not be read.
class AlertsPage final : public QWidget {
    Q_OBJECT

public:
    explicit AlertsPage(ProviderContainer* container, QWidget* parent = nullptr);

    // "loading", "list", "empty" or "error": what the content shows now.
    QString contentState() const { return contentState_; }
    void refresh();

private:
    void render();

    ProviderContainer* container_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QString contentState_;
    ProviderSubscription subscription_;
};

}  // namespace nelvo
