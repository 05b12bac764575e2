#pragma once

#include "features/cash_drawer/domain/cash_session_view.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

// What the movement dialog was confirmed with, as typed.
struct CashMovementEntry {
    QString amount;
    QString reason;
};

// A pay-in, pay-out or drop: the amount (focused) and the reason.
class CashMovementDialog final : public QDialog {
    Q_OBJECT
public:
    CashMovementDialog(const QString& title, QWidget* parent);
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* reasonField() const { return reason_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    QLineEdit* amount_;
    QLineEdit* reason_;
    QPushButton* confirm_;
};

// The blind count: the counted cash only; the expected amount is never shown here.
class CashBlindCountDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CashBlindCountDialog(QWidget* parent);
    QLineEdit* countedField() const { return counted_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    QLineEdit* counted_;
    QPushButton* confirm_;
};

// The variance approval: the three figures and the note; Approve only with a note of at least
// five characters after trimming.
class CashApproveDialog final : public QDialog {
    Q_OBJECT
public:
    CashApproveDialog(const CashSessionView& review, const std::string& formattingLocale, QWidget* parent);
    QPlainTextEdit* noteField() const { return note_; }
    QPushButton* approveButton() const { return approve_; }

private:
    void noteChanged();

    QPlainTextEdit* note_;
    QPushButton* approve_;
};

// A figure line: the label at the start, the value at the end in the figure's tone.
QWidget* cashFigureLine(const QString& label, std::optional<double> value, bool isSigned, bool emphasised,
                        const std::string& formattingLocale, QWidget* parent);

// The dialogs as the page runs them, over the page's window; each answers once it closes.
QCoro::Task<std::optional<CashMovementEntry>> askCashMovement(QWidget* page, QString title);
QCoro::Task<bool> askCloseWithPendingSales(QWidget* page, std::int64_t pendingCount);
QCoro::Task<std::optional<QString>> askBlindCount(QWidget* page);
QCoro::Task<void> showCashClosedSummary(QWidget* page, CashSessionView session, std::string formattingLocale);
QCoro::Task<std::optional<QString>> askVarianceApproval(QWidget* page, CashSessionView review,
                                                        std::string formattingLocale);

}  // namespace nelvo
