#pragma once

#include "core/format/format_context.h"
#include "core/session/app_session.h"
#include "core/state/async_value.h"
#include "features/sale/domain/pos_cart.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QTimer;

namespace nelvo {

class AppLocalizations;
class ProviderContainer;

// The cart the display shows, asked at every redraw; none: the open cart of the state container.
using CustomerDisplayCartSource = std::function<AsyncValue<PosCart>()>;

// The title of the display: the store's name ("Nelvo" without one), and " · " with the branch's
// name when the session has a branch with a name.
QString customerDisplayStoreTitle(const std::optional<AppSession>& session);
// The branch row of the details: the branch's name when the session has a branch, else the
// store's name, else "Nelvo".
QString customerDisplayBranchValue(const std::optional<AppSession>& session);
// The local date in compact form, " • ", and the local hour and minute.
QString formatCustomerDisplayTimestamp(const FormatContext& format, const QDateTime& now);

// The large amount: what is due while anything is, else the grand total.
struct CustomerDisplayHero {
    bool due = false;
    std::int64_t amountMinor = 0;
};
CustomerDisplayHero customerDisplayHero(const CartTotals& totals);
QString customerDisplayHeroLabel(const AppLocalizations& l10n, const CustomerDisplayHero& hero);

// The open cart turned towards the customer: the items, the amount due and its breakdown, the
// customer, document and branch. It follows the cart as the cashier changes it and redraws every
// 30 seconds so its clock stays current. The close button is its only control.
class CustomerDisplayPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 30'000;
    static constexpr int kTwoColumnWidth = 1100;
    static constexpr int kOneRowTopBarWidth = 520;
    static constexpr double kBarrierOpacity = 0.72;

    // Amounts, quantities and the clock follow the container's format as it changes.
    explicit CustomerDisplayPage(ProviderContainer& container, std::function<QDateTime()> now = {},
                                 QWidget* parent = nullptr, CustomerDisplayCartSource cart = {});

    // Draws everything again from the cart, the document type and the session.
    void redraw();
    bool isTwoColumn() const { return twoColumn_; }
    bool isOneRowTopBar() const { return oneRowTopBar_; }
    QTimer* redrawTimer() const { return timer_; }
    QLabel* heroLabel() const { return heroLabel_; }
    QLabel* heroAmount() const { return heroAmount_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* timestampLabel() const { return timestamp_; }
    // The body's state: "loading", "error" or "cart".
    QString bodyState() const;

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCartBody(const PosCart& cart, int width);
    QWidget* buildItems(const PosCart& cart, QWidget* parent);
    QWidget* buildSummary(const PosCart& cart, QWidget* parent);
    void placeTopBar();

    ProviderContainer& container_;
    FormatContext format_;
    std::function<QDateTime()> now_;
    CustomerDisplayCartSource cart_;
    QTimer* timer_ = nullptr;
    QWidget* topBar_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* documentChip_ = nullptr;
    QLabel* timestamp_ = nullptr;
    QWidget* chips_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* cartBody_ = nullptr;
    QLabel* heroLabel_ = nullptr;
    QLabel* heroAmount_ = nullptr;
    bool twoColumn_ = false;
    bool oneRowTopBar_ = true;
};

}  // namespace nelvo
