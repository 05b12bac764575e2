#pragma once

#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "features/sale/presentation/checkout/checkout_sheet_model.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;

// The cashier's text of a validation problem.
QString checkoutValidationText(const AppLocalizations& l10n, CheckoutValidationError error);

struct CheckoutSheetInputs {
    std::shared_ptr<CheckoutSheetModel> model{};
    bool canApplyDiscounts = false;
    bool canApplyFees = false;
    // The VAT-5 and buyer TIN cards, each shown only with its right.
    std::shared_ptr<CheckoutFiscalChecks> fiscal{};
    bool canApplyVat5Relief = false;
    bool canApplyTinAuthorization = false;
    // The confirm button.
    std::function<void()> onConfirm{};
    // The "Select" button of the banner.
    std::function<void()> onPickCustomer{};
};

// The checkout: totals, payment rows, the error banner, the order's discount, fees, the fiscal
// cards and the note.
// Shows the model's state and forwards every edit to it; the rules live in the model.
class CheckoutSheet : public QWidget {
    Q_OBJECT
public:
    CheckoutSheet(CheckoutSheetInputs inputs, PosScreenServices services, QWidget* parent = nullptr);
    ~CheckoutSheet() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QHBoxLayout* buildHeader(QWidget* column, const AppLocalizations& l10n);
    QWidget* buildPaymentsCard(const AppLocalizations& l10n);
    QWidget* buildErrorBanner(QWidget* column, const AppLocalizations& l10n);
    QWidget* buildInfoCard(const AppLocalizations& l10n);
    QWidget* buildAdjustmentsCard(const AppLocalizations& l10n);
    QWidget* buildFiscalCards(QWidget* column);
    QWidget* buildNoteCard(const AppLocalizations& l10n);
    void buildOverlay(const AppLocalizations& l10n);
    void refresh();
    void rebuildPaymentRows();
    void rebuildFeeRows();
    void refreshSummary();
    QWidget* card(const QString& objectName);
    QString methodLabel(const std::string& method) const;

    CheckoutSheetInputs inputs_;
    PosScreenServices services_;
    QPushButton* confirm_ = nullptr;
    QVBoxLayout* summary_ = nullptr;
    QWidget* paymentsCard_ = nullptr;
    QPushButton* addPayment_ = nullptr;
    QVBoxLayout* paymentRows_ = nullptr;
    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QLabel* customerName_ = nullptr;
    QPushButton* bannerSelect_ = nullptr;
    QCheckBox* discountSwitch_ = nullptr;
    QWidget* discountFields_ = nullptr;
    QComboBox* discountType_ = nullptr;
    QLineEdit* discountValue_ = nullptr;
    QVBoxLayout* feeRows_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QWidget* overlay_ = nullptr;
    std::vector<std::pair<QLineEdit*, QLineEdit*>> paymentFields_;
    std::vector<std::string> shownMethods_;
    std::size_t shownFees_ = 0;
};

}  // namespace nelvo
