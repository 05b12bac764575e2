#pragma once

#include "core/session/app_session.h"
#include "features/sale/domain/pos_cart.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace nelvo {

class CheckoutFiscalChecks;
class CheckoutSheet;
class CheckoutSheetModel;
class PaneStatusCard;
class ProviderContainer;

struct CheckoutPageHooks {
    // Replaces the current location ("/pos").
    std::function<void(const QString& location)> navigate{};
};

// The page of "/pos/checkout": follows the open cart and the session, and shows a progress
// indicator while the cart loads, a card when it failed or has no lines, else the checkout sheet.
class CheckoutPage : public QWidget {
    Q_OBJECT
public:
    CheckoutPage(ProviderContainer* container, CheckoutPageHooks hooks, QWidget* parent = nullptr);
    ~CheckoutPage() override;

    // The sheet while one is shown, else nullptr.
    CheckoutSheet* sheet() const { return sheet_; }
    PaneStatusCard* stateCard() const { return stateCard_; }

private:
    void refresh();
    void showSheet(const PosCart& cart);
    void dropSheet();
    void showStateCard(const QString& glyph, const QString& title, const QString& message);
    void confirm();
    void pickCustomer();

    ProviderContainer* container_;
    CheckoutPageHooks hooks_;
    QStackedLayout* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* cardHost_ = nullptr;
    PaneStatusCard* stateCard_ = nullptr;
    CheckoutSheet* sheet_ = nullptr;
    std::shared_ptr<CheckoutSheetModel> model_;
    std::shared_ptr<CheckoutFiscalChecks> fiscal_;
    std::optional<AppSession> sheetSession_;
};

}  // namespace nelvo
