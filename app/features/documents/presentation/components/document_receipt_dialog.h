#pragma once

#include <QCoroTask>
#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;

namespace nelvo {

class FormattedNumberField;

struct DocumentReceiptAnswer {
    double amount = 0;
    std::string method{"cash"};
};

// Asks for the amount received (the balance to start with; empty means the whole balance) and the
// payment method. Issue stays refused for an amount that is not above 0.
class DocumentReceiptDialog final : public QDialog {
    Q_OBJECT
public:
    DocumentReceiptDialog(double remainingBalance, QWidget* parent = nullptr);

    FormattedNumberField* amountField() const { return amount_; }
    QComboBox* methodPicker() const { return method_; }
    // The answer for what the fields hold now; none when the amount is refused.
    std::optional<DocumentReceiptAnswer> answer() const;
    void tryIssue();
    // Finishes once: whoever awaits `finished` is resumed from a queued call, and a second call
    // queued behind the first would resume an awaiter that has already gone.
    void done(int result) override;

private:
    double balance_;
    bool finished_ = false;
    FormattedNumberField* amount_;
    QComboBox* method_;
    QLabel* error_;
};

// None when the dialog was cancelled or dismissed.
QCoro::Task<std::optional<DocumentReceiptAnswer>> askDocumentReceipt(QWidget* parent,
                                                                     double remainingBalance);

}  // namespace nelvo
