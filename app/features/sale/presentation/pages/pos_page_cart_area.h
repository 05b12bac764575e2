#pragma once

#include "features/sale/presentation/controllers/pos_cart_actions.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QStackedLayout;

namespace nelvo {

class PaneStatusCard;
class ProviderContainer;

// What the sale page hands the cart area besides the state container.
struct PosCartAreaHooks {
    PosScreenServices services{};
    CustomerPicker pickCustomer{};
    std::function<void(const QString& location)> navigate{};
    std::function<void()> toggleHistory{};
    std::function<void()> toggleExpand{};
    std::function<void()> openCustomerDisplay{};
    std::function<void()> openBarcodeScanner{};
    // Vertical drags of the pane's handle in the narrow layout: the start, each move by a delta
    // and the release with its velocity (pixels per second).
    std::function<void()> dragStart{};
    std::function<void(double delta)> dragUpdate{};
    std::function<void(double velocity)> dragEnd{};
    // Keeps a control's tooltip showing the key of a shortcut action; no hints when none is given.
    std::function<void(QWidget* control, std::string actionId, QString label)> shortcutHint{};
};

// The cart pane of the sale page wired to the open cart: it follows the cart, the selected line and
// the document type of the state container and carries out every action of the pane through the
// cart actions. Every failure goes to the screen's error handler.
class PosCartArea final : public QWidget {
    Q_OBJECT
public:
    PosCartArea(ProviderContainer& container, PosCartAreaHooks hooks, QWidget* parent = nullptr);

    PosCartActions& actions() { return *actions_; }
    CartPane* pane() const { return pane_; }
    // Shown in place of the pane when the cart cannot be loaded.
    PaneStatusCard* failureCard() const { return failure_; }
    // The layout the page chose for the pane.
    void setLayoutState(bool expanded, bool narrowLayout);

    // Runs one cart action, its failure handed to the error handler.
    void run(QCoro::Task<void> task);

    // The shortcuts of the page: the selected line stepped or removed, the catalogue's add, the
    // customer, a new order and the checkout.
    void stepSelectedLine(double step);
    void removeSelectedLine();
    void addProduct(const PosProduct& product);
    void pickCustomer();
    void clearCart();
    void checkout();
    // A cart has been loaded (it may be reloading or have failed since).
    bool cartKnown() const;

signals:
    // The cart became known or stopped being known.
    void cartKnownChanged(bool known);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    // The pane reads its fixed texts once, when built: a new language gets a new pane.
    void buildPane();
    void replacePane();
    void showLoadFailure(const std::exception_ptr& error);
    PosCart shownCart() const;

    ProviderContainer& container_;
    PosCartAreaHooks hooks_;
    std::shared_ptr<PosCartActions> actions_;
    QStackedLayout* stack_;
    CartPaneLoading* loading_;
    CartPane* pane_;
    PaneStatusCard* failure_;
    // The failure card's Try again, owned by the card once shown.
    QPointer<QPushButton> retry_;
    std::function<void(double)> stockLimitNotice_;
    bool expanded_ = false;
    bool narrow_ = false;
    bool cartKnown_ = false;
    bool paneReplacementDue_ = false;
};

}  // namespace nelvo
