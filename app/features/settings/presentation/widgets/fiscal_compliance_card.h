#pragma once

#include "core/state/provider_subscription.h"

#include <QWidget>

#include <string>

class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
struct FiscalReconciliationItem;
struct FiscalTerminal;

// The store's standing at the tax authority's invoicing system, for stores registered in Malawi:
// the terminal's state, today's counts, the invoices to check and the tills. It holds no state of
// its own and draws again whenever the store, its configuration or one of the loaded values change.
class FiscalComplianceCard final : public QWidget {
    Q_OBJECT

public:
    explicit FiscalComplianceCard(ProviderContainer& container, QWidget* parent = nullptr);

    // The texts the card shows now, top to bottom (for tests and screenshots' captions).
    QStringList shownTexts() const;

private:
    void follow();
    void render();
    QWidget* terminalBody(const FiscalTerminal* terminal, QWidget* parent);
    QWidget* todaySummary(const FiscalTerminal& terminal, QWidget* parent);
    QWidget* reconciliationList(QWidget* parent);
    QWidget* tills(QWidget* parent);
    void watchDetails();
    void record(const FiscalReconciliationItem& item, bool registered);
    void syncNow(const std::string& terminalId);
    void setPrimary(const std::string& terminalId);
    void openActivation(bool addNewTill);

    ProviderContainer* container_;
    std::string storeId_;
    bool shown_ = false;
    bool watchingDetails_ = false;
    ProviderSubscription terminalWatch_;
    ProviderSubscription summaryWatch_;
    ProviderSubscription reconciliationWatch_;
    ProviderSubscription tillsWatch_;
    QVBoxLayout* frame_;
    QWidget* panel_ = nullptr;
};

}  // namespace nelvo
