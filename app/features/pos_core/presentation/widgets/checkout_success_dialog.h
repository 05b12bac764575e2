#pragma once

#include <QDialog>
#include <QString>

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

}  // namespace nelvo
