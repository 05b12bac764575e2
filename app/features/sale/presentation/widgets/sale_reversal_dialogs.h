#pragma once

#include "core/json/json.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/presentation/controllers/sale_refund_lines.h"
#include "features/sale/presentation/controllers/sale_reversal_ports.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

// The failure as the reversal dialogs show it under their forms: the REST error's full text form,
// else the error's own message.
QString reversalFailureText(const std::exception_ptr& error);

// The confirmation of a void or a refund: a text, the refund's lines when there are any, the
// reason and the error of the last attempt. Its texts are fixed English.
class SaleReversalDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { voidSale, refund };

    SaleReversalDialog(Kind kind, std::vector<RefundLine> lines, QWidget* parent = nullptr);

    QString reason() const;
    const std::vector<RefundLine>& lines() const { return lines_; }
    bool busy() const { return busy_; }
    void setBusy(bool busy);
    void setError(const QString& error);

signals:
    void submitRequested();

public slots:
    void reject() override;

private:
    void renderLines();

    Kind kind_;
    std::vector<RefundLine> lines_;
    bool busy_ = false;
    QPlainTextEdit* reason_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* submit_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString submitText_;
    std::vector<QWidget*> rowWidgets_;
};

// Asks for a reason and voids the whole sale on the service; after a void, "Sale voided." and the
// invoice details sheet closes with true. Ends when the flow is over.
QCoro::Task<void> openVoidDialog(QPointer<QDialog> sheet, SaleReversalPorts ports, PosSaleRecord sale);
// Loads what is left to refund, asks for quantities and a reason and refunds them; after a refund,
// "Refund submitted." and the sheet closes with true.
QCoro::Task<void> openRefundDialog(QPointer<QDialog> sheet, SaleReversalPorts ports, PosSaleRecord sale);

}  // namespace nelvo
