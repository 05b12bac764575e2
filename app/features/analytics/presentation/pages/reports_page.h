#pragma once

#include "core/state/provider_subscription.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// The dashboard's snapshot as five plain tables, for the period it shares with the dashboard;
// the period chips only in a wide window.
class ReportsPage final : public QWidget {
    Q_OBJECT

public:
    explicit ReportsPage(ProviderContainer* container, QWidget* parent = nullptr);

    // "loading", "error" or "content".
    QString contentState() const { return contentState_; }
    bool periodChipsShown() const { return chipsShown_; }
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderChips();
    void renderContent();

    ProviderContainer* container_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* chips_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QString contentState_;
    bool chipsShown_ = false;
    ProviderSubscription snapshotSubscription_;
    ProviderSubscription periodSubscription_;
};

}  // namespace nelvo
