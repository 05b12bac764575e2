#pragma once

#include "features/printing/printing.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class AppLocalizations;

// The dialog title and the view action's label of a completed document.
struct CheckoutSuccessTexts {
    QString title;
    QString viewAction;
};
CheckoutSuccessTexts checkoutSuccessTexts(const AppLocalizations& l10n, const std::string& documentType);

// What the cashier does after a stored sale. Only an explicit choice closes it: neither a click
// beside it nor Escape dismisses it. The preview and view actions appear only when offered.
class CheckoutSuccessDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { newSale, preview, view };

    CheckoutSuccessDialog(const CheckoutSuccessTexts& texts, bool offerPreview, bool offerView,
                          QWidget* parent = nullptr);
    Choice choice() const { return choice_; }

public slots:
    void reject() override {}

private:
    void choose(Choice choice);

    Choice choice_ = Choice::newSale;
};

// Where the dialog's Preview and View lead; each completes when what it opened has closed.
struct CheckoutSuccessActions {
    std::function<QCoro::Task<void>()> preview{};
    std::function<QCoro::Task<void>()> view{};
};

// Shows the dialog over `window` and follows the cashier's choice; every way out ends with
// `finish`, also when the window is gone.
QCoro::Task<void> runCheckoutSuccessDialog(QPointer<QWidget> window, CheckoutSuccessTexts texts,
                                           CheckoutSuccessActions actions, std::function<void()> finish);

// The preview of a sale just completed: the A4 document without fiscal marks (the service has not
// fiscalised it yet), the sale's number as title and file name, the customer and the time under it,
// and for a sale the thermal receipt. `buildPdf` and `printThermal` are the printing service's.
struct CompletedSalePrinting {
    std::function<QCoro::Task<QByteArray>(PosSaleRecord sale, std::string documentType)> buildPdf{};
    std::function<QCoro::Task<void>(PosSaleRecord sale)> printThermal{};
};
DocumentPreviewRequest completedSalePreviewRequest(const AppLocalizations& l10n, const PosSaleRecord& sale,
                                                   const std::string& documentType,
                                                   const CompletedSalePrinting& printing,
                                                   const QString& soldAtText);

}  // namespace nelvo
