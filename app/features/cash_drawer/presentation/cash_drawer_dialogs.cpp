/*
 * Builds the cash drawer's dialogs and runs each one as a coroutine that ends when the dialog
 * closes. Three dialogs have their own class; the pending-sales question and the closing summary
 * are built in place. An ask function creates its dialog on the page, passes it to runDialog and
 * turns the result code into a value, with none or false for a cancel. Typed text is copied out in
 * a finished handler, because the dialog is gone once the wait ends. Amounts come back as typed;
 * nothing here parses them or calls the service.
 */
#include "features/cash_drawer/presentation/cash_drawer_dialogs.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/cash_drawer/presentation/cash_figure_text.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr int kNoteLimit = 500;

// No validator is set, so the field accepts any text and the caller has to parse what comes back.
// The label serves both as placeholder, which disappears once text is typed, and as accessible
// name, which stays.
QLineEdit* makeAmountField(QWidget* parent, const QString& label, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(label);
    field->setAccessibleName(label);
    // A decimal keyboard on touch screens; the text itself is read by the amount rule.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

// Ties the cancel and confirm buttons to reject and accept, which produce the result code that the
// ask functions compare with QDialog::Accepted. The confirm button is handed back through the
// pointer, which must not be null, so that a dialog can enable or disable it.
QDialogButtonBox* buttonsFor(QDialog* dialog, const QString& confirmText, QPushButton** confirm) {
    const AppLocalizations& t = localizationsOf(dialog);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cashDialogCancel"));
    *confirm = buttons->addButton(confirmText, QDialogButtonBox::AcceptRole);
    (*confirm)->setObjectName(QStringLiteral("cashDialogConfirm"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Waits for the next turn of the event loop, since the constructors call this before the dialog is
// shown. With the field as context, the call is dropped if the field is deleted first.
void focusSoon(QWidget* field) {
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

// Shows the dialog over the page's window and waits until it closes; the layer deletes it then.
QCoro::Task<int> runDialog(QWidget* page, QPointer<QDialog> dialog) {
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    co_return co_await std::move(shown);
}

}  // namespace

// Lays out one row of label and value. cashFigure decides both the text and the tone, also for a
// missing value, so callers pass an optional on without checking it.
QWidget* cashFigureLine(const QString& label, std::optional<double> value, bool isSigned, bool emphasised,
                        const std::string& formattingLocale, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    const NelvoTextStyle style = emphasised ? NelvoTextStyle::titleSmall : NelvoTextStyle::bodyMedium;
    auto* name = NelvoText::label(label, style, line);
    const CashFigure figure = cashFigure(value, isSigned, formattingLocale);
    auto* shown = NelvoText::label(figure.text, style, line);
    shown->setObjectName(QStringLiteral("cashFigureValue"));
    // The tone is also kept as a property, so it can be read from the widget without comparing
    // colours.
    shown->setProperty("tone", figure.tone == CashFigureTone::positive   ? "positive"
                               : figure.tone == CashFigureTone::negative ? "negative"
                                                                         : "normal");
    if (figure.tone == CashFigureTone::positive) {
        NelvoText::setTone(shown, NelvoTextTone::brand);
    } else if (figure.tone == CashFigureTone::negative) {
        NelvoText::setTone(shown, NelvoTextTone::danger);
    }
    if (emphasised) {
        QFont font = shown->font();
        font.setBold(true);
        shown->setFont(font);
        name->setFont(font);
    }
    row->addWidget(name, 1);
    row->addWidget(shown, 0, Qt::AlignVCenter);
    return line;
}

CashMovementDialog::CashMovementDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cashMovementDialog"));
    const AppLocalizations& t = localizationsOf(parent);
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleMedium, this));
    amount_ = makeAmountField(this, t.cashDrawerAmount(), "cashAmountField");
    reason_ = new QLineEdit(this);
    reason_->setObjectName(QStringLiteral("cashReasonField"));
    reason_->setPlaceholderText(t.cashDrawerReason());
    reason_->setAccessibleName(t.cashDrawerReason());
    column->addWidget(amount_);
    column->addWidget(reason_);
    column->addWidget(buttonsFor(this, title, &confirm_));
    setMinimumWidth(340);
    focusSoon(amount_);
}

// Receives no session and so has no expected figure to show; the count is made without a number to
// aim for.
CashBlindCountDialog::CashBlindCountDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cashBlindCountDialog"));
    const AppLocalizations& t = localizationsOf(parent);
    setWindowTitle(t.cashDrawerCountAndClose());
    auto* column = new QVBoxLayout(this);
    column->addWidget(NelvoText::label(t.cashDrawerCountAndClose(), NelvoTextStyle::titleMedium, this));
    auto* hint = NelvoText::label(t.cashDrawerBlindCountHint(), NelvoTextStyle::bodyMedium, this);
    hint->setObjectName(QStringLiteral("cashBlindCountHint"));
    hint->setWordWrap(true);
    NelvoText::setTone(hint, NelvoTextTone::secondary);
    column->addWidget(hint);
    counted_ = makeAmountField(this, t.cashDrawerCountedCash(), "cashCountedField");
    column->addWidget(counted_);
    column->addWidget(buttonsFor(this, t.cashDrawerCountAndClose(), &confirm_));
    setMinimumWidth(360);
    focusSoon(counted_);
}

CashApproveDialog::CashApproveDialog(const CashSessionView& review, const std::string& formattingLocale,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("cashApproveDialog"));
    const AppLocalizations& t = localizationsOf(parent);
    setWindowTitle(t.cashDrawerApproveTitle());
    auto* column = new QVBoxLayout(this);
    column->addWidget(NelvoText::label(t.cashDrawerApproveTitle(), NelvoTextStyle::titleMedium, this));
    column->addWidget(
        cashFigureLine(t.cashDrawerExpected(), review.expectedCash, false, false, formattingLocale, this));
    column->addWidget(
        cashFigureLine(t.cashDrawerCountedCash(), review.countedCash, false, false, formattingLocale, this));
    column->addWidget(
        cashFigureLine(t.cashDrawerVariance(), review.variance, true, true, formattingLocale, this));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("cashApproveNote"));
    note_->setPlaceholderText(t.cashDrawerApproveNote());
    note_->setAccessibleName(t.cashDrawerApproveNote());
    // Tab moves the focus on instead of typing a tab character into the note.
    note_->setTabChangesFocus(true);
    const int lineHeight = note_->fontMetrics().lineSpacing();
    note_->setFixedHeight(lineHeight * 3 + 14);
    column->addWidget(note_);
    column->addWidget(buttonsFor(this, t.cashDrawerApprove(), &approve_));
    // buttonsFor has to run first, because it sets approve_, which this line and noteChanged use.
    // The button starts disabled here because textChanged fires only on an edit, not for the empty
    // note at the start.
    approve_->setEnabled(false);
    connect(note_, &QPlainTextEdit::textChanged, this, &CashApproveDialog::noteChanged);
    setMinimumWidth(380);
    focusSoon(note_);
}

void CashApproveDialog::noteChanged() {
    QString text = note_->toPlainText();
    if (text.size() > kNoteLimit) {
        // Keeps the first 500 characters, as a field with that limit accepts them.
        const QSignalBlocker blocker(note_);
        text.truncate(kNoteLimit);
        // With signals blocked, setPlainText does not call noteChanged again. It puts the cursor
        // at the start, so the next line moves it to the end for further typing.
        note_->setPlainText(text);
        note_->moveCursor(QTextCursor::End);
    }
    // The check uses the shortened text and ignores outer spaces: "  ok  " counts 2 and keeps the
    // button off, "fine." counts 5 and turns it on.
    approve_->setEnabled(text.trimmed().size() >= 5);
}

QCoro::Task<std::optional<CashMovementEntry>> askCashMovement(QWidget* page, QString title) {
    QPointer<CashMovementDialog> dialog = new CashMovementDialog(title, page);
    // The fields are read as the dialog closes, before it is released.
    CashMovementEntry entry;
    // entry lives in this coroutine's frame, which stays in place while it waits, so the handler
    // can write to it by reference. The handler must be connected before the dialog runs, and its
    // context object ends the connection together with the dialog.
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(), [&entry, dialog](int) {
        entry = {dialog->amountField()->text(), dialog->reasonField()->text()};
    });
    QCoro::Task<int> running = runDialog(page, QPointer<QDialog>(dialog.data()));
    const int result = co_await std::move(running);
    // finished also fires on a cancel, so entry may be filled by now; only the result code tells
    // whether it counts.
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return entry;
}

// There are no fields to copy, so the result code alone is the answer: true to go on to the count,
// false for a cancel.
QCoro::Task<bool> askCloseWithPendingSales(QWidget* page, std::int64_t pendingCount) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("cashPendingSalesDialog"));
    auto* column = new QVBoxLayout(dialog);
    auto* icon = new QLabel(dialog);
    icon->setPixmap(tintedIcon(nelvoIcon(NelvoIconName::warning),
                               QColor::fromRgba(NelvoTheme::current().tokens.warning), QSize(28, 28))
                        .pixmap(28, 28));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = NelvoText::label(t.cashDrawerPendingSales(pendingCount), NelvoTextStyle::bodyMedium, dialog);
    text->setObjectName(QStringLiteral("cashPendingSalesText"));
    text->setWordWrap(true);
    column->addWidget(text);
    QPushButton* confirm = nullptr;
    column->addWidget(buttonsFor(dialog, t.cashDrawerCountAndClose(), &confirm));
    dialog->setMinimumWidth(380);
    QCoro::Task<int> running = runDialog(page, dialog);
    const int result = co_await std::move(running);
    co_return result == QDialog::Accepted;
}

// Gives the counted text as typed. Confirming an empty field returns empty text, which differs
// from the none of a cancel, so the caller must tell the two apart.
QCoro::Task<std::optional<QString>> askBlindCount(QWidget* page) {
    QPointer<CashBlindCountDialog> dialog = new CashBlindCountDialog(page);
    QString counted;
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                     [&counted, dialog](int) { counted = dialog->countedField()->text(); });
    QCoro::Task<int> running = runDialog(page, QPointer<QDialog>(dialog.data()));
    const int result = co_await std::move(running);
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return counted;
}

// The figures come from three sources: the session's own fields, the service's summary, and totals
// summed here from the movements.
QCoro::Task<void> showCashClosedSummary(QWidget* page, CashSessionView session,
                                        std::string formattingLocale) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("cashClosedSummaryDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(t.cashDrawerClosedTitle(), NelvoTextStyle::titleMedium, dialog));
    // Looks up one summary figure. A missing summary, a missing key or a value that is neither
    // number nor text gives none, so the row gets an unknown figure, not a zero; text such as
    // "35.20" is read as 35.2.
    auto summaryNumber = [&session](const char* key) -> std::optional<double> {
        if (!session.summary) {
            return std::nullopt;
        }
        const auto found = session.summary->find(key);
        if (found == session.summary->end() || !(found->is_number() || found->is_string())) {
            return std::nullopt;
        }
        return cashNumber(&*found);
    };
    column->addWidget(cashFigureLine(t.cashDrawerOpeningFloat(), session.openingFloat, false, false,
                                     formattingLocale, dialog));
    column->addWidget(cashFigureLine(t.cashDrawerCashSales(), summaryNumber("cash_sales"), false, false,
                                     formattingLocale, dialog));
    column->addWidget(cashFigureLine(t.cashDrawerCashRefunds(), summaryNumber("cash_refunds"), false, false,
                                     formattingLocale, dialog));
    // The movements belong to the expected cash as much as sales do: without them the rows above
    // the divider would not add up to it.
    const CashMovementTotals moved = CashMovementTotals::of(session.movements);
    column->addWidget(
        cashFigureLine(t.cashDrawerPayIn(), moved.payIn, false, false, formattingLocale, dialog));
    column->addWidget(
        cashFigureLine(t.cashDrawerPayOut(), moved.payOut, false, false, formattingLocale, dialog));
    // The drop row appears only when its total is not zero, while the pay-in and pay-out rows are
    // shown even at zero. Movements of an unknown type are part of this total.
    if (moved.drops != 0) {
        column->addWidget(
            cashFigureLine(t.cashDrawerDrop(), moved.drops, false, false, formattingLocale, dialog));
    }
    auto* divider = new QFrame(dialog);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(
        cashFigureLine(t.cashDrawerExpected(), session.expectedCash, false, true, formattingLocale, dialog));
    column->addWidget(cashFigureLine(t.cashDrawerCountedCash(), session.countedCash, false, true,
                                     formattingLocale, dialog));
    column->addWidget(
        cashFigureLine(t.cashDrawerVariance(), session.variance, true, true, formattingLocale, dialog));
    if (session.awaitsReview()) {
        auto* awaiting = NelvoText::label(t.cashDrawerAwaitingReview(), NelvoTextStyle::bodyMedium, dialog);
        awaiting->setObjectName(QStringLiteral("cashAwaitingReview"));
        awaiting->setWordWrap(true);
        column->addWidget(awaiting);
    }
    // OK is the only button, and the result code is not looked at, because this dialog asks
    // nothing.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    column->addWidget(buttons);
    dialog->setMinimumWidth(360);
    QCoro::Task<int> running = runDialog(page, dialog);
    co_await std::move(running);
}

QCoro::Task<std::optional<QString>> askVarianceApproval(QWidget* page, CashSessionView review,
                                                        std::string formattingLocale) {
    QPointer<CashApproveDialog> dialog = new CashApproveDialog(review, formattingLocale, page);
    QString note;
    // The note is copied as the dialog finishes, before it is deleted. It comes back with its
    // outer spaces, although the length check in noteChanged ignored them.
    QObject::connect(dialog.data(), &QDialog::finished, dialog.data(),
                     [&note, dialog](int) { note = dialog->noteField()->toPlainText(); });
    QCoro::Task<int> running = runDialog(page, QPointer<QDialog>(dialog.data()));
    const int result = co_await std::move(running);
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return note;
}

}  // namespace nelvo
