#pragma once

#include "features/pos_core/presentation/controllers/pos_cart_actions.h"
#include "features/pos_core/presentation/pages/pos_page_cart.h"
#include "features/pos_core/presentation/widgets/pos_screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QStackedLayout;

namespace nelvo {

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
    // The layout the page chose for the pane.
    void setLayoutState(bool expanded, bool narrowLayout);

    // Runs one cart action, its failure handed to the error handler.
    void run(QCoro::Task<void> task);

    // The shortcuts of the page: the selected line stepped or removed, the catalogue's add.
    void stepSelectedLine(double step);
    void removeSelectedLine();
    void addProduct(const PosProduct& product);

private:
    void refresh();
    PosCart shownCart() const;

    ProviderContainer& container_;
    PosCartAreaHooks hooks_;
    std::shared_ptr<PosCartActions> actions_;
    QStackedLayout* stack_;
    CartPaneLoading* loading_;
    CartPane* pane_;
    QLabel* failure_;
    std::function<void(double)> stockLimitNotice_;
    bool expanded_ = false;
    bool narrow_ = false;
};

}  // namespace nelvo
