#pragma once

#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nelvo {

struct CheckoutFiscalCardsInputs {
    std::shared_ptr<CheckoutFiscalChecks> checks{};
    bool showVat5 = false;
    bool showTin = false;
    // Starts a check without waiting for it; its failure goes to the central handler.
    std::function<void(QCoro::Task<void>)> run{};
};

// The VAT-5 relief certificate card and the buyer TIN card of the checkout. Their texts are the tax
// authority's own English wording. Shows the checks' state and forwards every edit to them.
class CheckoutFiscalCards : public QWidget {
    Q_OBJECT
public:
    explicit CheckoutFiscalCards(CheckoutFiscalCardsInputs inputs, QWidget* parent = nullptr);
    ~CheckoutFiscalCards() override;

private:
    void buildVat5Card();
    void buildTinCard();
    void refresh();
    void start(QCoro::Task<void> task);

    CheckoutFiscalCardsInputs inputs_;
    // VAT-5
    QCheckBox* vat5Switch_ = nullptr;
    QWidget* vat5Fields_ = nullptr;
    QLineEdit* vat5Project_ = nullptr;
    QLineEdit* vat5Certificate_ = nullptr;
    QLineEdit* vat5Quantity_ = nullptr;
    QPushButton* vat5Validate_ = nullptr;
    QLabel* vat5Valid_ = nullptr;
    QLabel* vat5Error_ = nullptr;
    // TIN
    QCheckBox* tinSwitch_ = nullptr;
    QWidget* tinFields_ = nullptr;
    QLineEdit* buyerTin_ = nullptr;
    QPushButton* tinCheck_ = nullptr;
    QLabel* tinError_ = nullptr;
    QLabel* tinRequirement_ = nullptr;
    QWidget* codeFields_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* codeValidate_ = nullptr;
    QLabel* codeValid_ = nullptr;
    QLabel* codeDetails_ = nullptr;
    QLabel* codeError_ = nullptr;
};

}  // namespace nelvo
