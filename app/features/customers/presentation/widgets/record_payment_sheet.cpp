/*
 * Lets the user record a payment against a customer's debt, and provides a confirmation dialog for
 * writing a debt off. The sheet gets its outside effects as a bundle of services, built from the
 * provider container before the sheet is made. Edits to the amount, method and date each update
 * one part of the sheet through a matching render method. Saving validates the amount, converts it
 * to minor units and runs a coroutine that may outlive the sheet. Only a completed save accepts
 * the sheet, and that acceptance becomes the true result of the function that shows it.
 */
#include "features/customers/presentation/widgets/record_payment_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/controls/date_picker_field.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/customers/domain/debt_rules.h"
#include "features/customers/presentation/controllers/debt_payment_save.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// One selectable way to pay. `code` is what the payment entry carries and what the chips are
// matched by; the label is a pointer to a member function, so its text is looked up in the
// localizations at hand when the sheet is built.
struct PaymentMethod {
    const char* code;
    QString (AppLocalizations::*label)() const;
    NelvoIconName icon;
};

// The order here is the order of the chips. The codes must differ from each other, because
// renderMethods() checks every chip whose code equals the chosen one.
const std::array<PaymentMethod, 4>& paymentMethods() {
    static const std::array<PaymentMethod, 4> methods{{
        {"cash", &AppLocalizations::checkoutCash, NelvoIconName::receipt},
        {"bank", &AppLocalizations::checkoutBankTransfer, NelvoIconName::dashboard},
        {"mobile", &AppLocalizations::checkoutMobileMoney, NelvoIconName::devices},
        {"check", &AppLocalizations::checkoutCheckPayment, NelvoIconName::checkCircle},
    }};
    return methods;
}

}  // namespace

// Only `unsentSale` has its own text; every other reason gets the balance-not-current message. A
// new reason would fall into that second text unless it is handled here.
QString debtChangeRefusalText(const QWidget* context, DebtChangeRefusal reason) {
    const AppLocalizations& t = localizationsOf(context);
    return reason == DebtChangeRefusal::unsentSale ? t.customersDebtUnsentSale()
                                                   : t.customersDebtBalanceNotCurrent();
}

// Wires the sheet to the running app. The bundle holds callbacks that can be called after the
// sheet is gone, so none of them refers to the sheet itself.
RecordPaymentServices recordPaymentServices(ProviderContainer& container, QWidget* context) {
    RecordPaymentServices services;
    services.ports = debtChangePorts(container);
    // The log callback and the error handler hold a plain pointer to the container, so the
    // container must outlive every copy of the services, including the one a running save keeps.
    ProviderContainer* store = &container;
    services.logPayment = [store](DebtPaymentRecord record) {
        store->notifier(debtPaymentsProvider)->add(std::move(record));
    };
    services.handleError = centralErrorHandler(&container);
    // The context can be destroyed while a save is still running. The QPointer then turns null,
    // and the callbacks pass nullptr on instead of a dangling pointer.
    QPointer<QWidget> guard(context);
    services.showRefusal = [guard](const QString& text) {
        NelvoToast::error(guard ? guard.data() : nullptr, text);
    };
    services.showSuccess = [guard](const QString& text) {
        NelvoToast::success(guard ? guard.data() : nullptr, text);
    };
    // The clock is read once, here. This value is both the payment's default date and the last day
    // the picker offers.
    services.now = DateTime::now(*container.read(posRepositoryProvider)->collaborators().clock);
    services.format = customersFormat(context, &container);
    return services;
}

// Takes its arguments by value and moves them into members, so the sheet works on its own snapshot
// of the customer. The debt shown and the preview use that snapshot's balance and do not follow
// later changes to the customer.
RecordPaymentSheet::RecordPaymentSheet(PosCustomer customer, std::string storeId,
                                       std::optional<std::string> branchId, RecordPaymentServices services,
                                       QWidget* parent)
    : NelvoSheet(QString(), Look{false, false, true, {}, 0}, parent),
      customer_(std::move(customer)),
      storeId_(std::move(storeId)),
      branchId_(std::move(branchId)),
      services_(std::move(services)),
      pickDate_(
          [](QWidget* p, const DatePickerRequest& r) { return DatePickerField::showCalendarDialog(p, r); }),
      date_(services_.now) {
    setObjectName(QStringLiteral("recordPaymentSheet"));
    // Localizations are looked up from the parent when there is one, and from the sheet itself
    // otherwise.
    const AppLocalizations& t = localizationsOf(parent ? parent : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QVBoxLayout* column = this->column();
    // The column belongs to an inner widget, and the controls are created as children of that
    // widget, matching the layout they go into.
    QWidget* body = column->parentWidget();
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    QLabel* title =
        NelvoText::label(t.customersRecordpaymentRecordPayment(), NelvoTextStyle::titleLarge, body);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titles->addWidget(title);
    QLabel* name = NelvoText::label(QString::fromStdString(customer_.name), NelvoTextStyle::bodyMedium, body);
    NelvoText::setTone(name, NelvoTextTone::secondary);
    titles->addWidget(name);
    header->addLayout(titles, 1);
    saveButton_ = new QPushButton(t.customersRecordpaymentRecord(), body);
    saveButton_->setObjectName(QStringLiteral("recordPaymentSave"));
    saveButton_->setDefault(true);
    saveButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; padding: 8px 18px; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(QColor::fromRgba(tokens.brand).name(), QColor::fromRgba(tokens.borderStrong).name()));
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    header->addWidget(saveButton_, 0, Qt::AlignTop);
    column->addLayout(header);

    // Debt now and after the payment.
    auto* summary = new QFrame(body);
    summary->setObjectName(QStringLiteral("recordPaymentSummary"));
    // Selecting by object name keeps the background and rounded corners off the labels inside the
    // frame.
    summary->setStyleSheet(QStringLiteral("#recordPaymentSummary { background: %1; border-radius: 12px; }")
                               .arg(QColor::fromRgba(tokens.dangerSoft).name()));
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 12, 16, 12);
    auto* left = new QVBoxLayout;
    QLabel* debtLabel = NelvoText::label(t.customersDebt(), NelvoTextStyle::labelMedium, summary);
    left->addWidget(debtLabel);
    QLabel* debt = NelvoText::label(customersMoney(services_.format, customer_.debtBalanceMinor),
                                    NelvoTextStyle::titleMedium, summary);
    debt->setObjectName(QStringLiteral("recordPaymentDebt"));
    debt->setFont(bold);
    debt->setStyleSheet(QStringLiteral("color: %1;").arg(debtToneColor(DebtTone::danger).name()));
    left->addWidget(debt);
    summaryRow->addLayout(left);
    summaryRow->addStretch(1);
    auto* arrow = new QLabel(summary);
    // The arrow points from the current debt to the debt after payment, so it must flip when a
    // right-to-left layout swaps the two sides.
    arrow->setPixmap(nelvoIcon(layoutDirection() == Qt::RightToLeft ? NelvoIconName::chevronLeft
                                                                    : NelvoIconName::arrowForward)
                         .pixmap(20, 20));
    summaryRow->addWidget(arrow);
    summaryRow->addStretch(1);
    auto* right = new QVBoxLayout;
    QLabel* afterLabel =
        NelvoText::label(t.customersRecordpaymentAfterPayment(), NelvoTextStyle::labelMedium, summary);
    afterLabel->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    right->addWidget(afterLabel);
    remaining_ = NelvoText::label(QString(), NelvoTextStyle::titleMedium, summary);
    remaining_->setObjectName(QStringLiteral("recordPaymentRemaining"));
    remaining_->setFont(bold);
    remaining_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    right->addWidget(remaining_);
    summaryRow->addLayout(right);
    column->addWidget(summary);

    // The controller holds the amount text. The field edits it, and paymentAmount() reads it back
    // from there for both the preview and the save.
    amount_ = new TextController(QString(), this);
    amountField_ = new FormattedNumberField(amount_, body);
    amountField_->setObjectName(QStringLiteral("recordPaymentAmount"));
    amountField_->setLabel(t.customersRecordpaymentPaymentAmount());
    amountField_->setDecimalPlaces(2);
    amountField_->setDense(false);
    amountField_->setPrefixIcon(nelvoIcon(NelvoIconName::receipt));
    // Returns an error text for a missing or non-positive amount and nullopt for an acceptable
    // one. A payment larger than the debt is not refused here.
    amountField_->setValidator([this](const std::optional<QString>& text) -> std::optional<QString> {
        const double value = text ? debtPaymentAmount(text->toStdString()) : 0.0;
        if (!text || value <= 0.0) {
            return localizationsOf(this).customersRecordpaymentEnterAValidPositiveAmount();
        }
        return std::nullopt;
    });
    connect(amount_, &TextController::textChanged, this, [this] { renderPreview(); });
    column->addWidget(amountField_);

    column->addWidget(
        NelvoText::label(t.customersRecordpaymentPaymentMethod(), NelvoTextStyle::labelLarge, body));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    for (const PaymentMethod& m : paymentMethods()) {
        auto* chip = new QPushButton(nelvoIcon(m.icon), (t.*m.label)(), body);
        chip->setObjectName(QStringLiteral("recordPaymentMethod_") + QString::fromLatin1(m.code));
        chip->setCheckable(true);
        // The lambda keeps its own copy of the code, and the same string goes into `methodChips_`
        // for the comparison in renderMethods().
        const std::string code = m.code;
        connect(chip, &QPushButton::clicked, this, [this, code] { setMethod(code); });
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 14px; padding: 5px 12px; "
                           "background: transparent; color: %2; }"
                           "QPushButton:checked { background: %3; border-color: %4; color: %4; }")
                .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.textPrimary).name(),
                     QColor::fromRgba(tokens.brandSoft).name(QColor::HexArgb),
                     QColor::fromRgba(tokens.brand).name()));
        chips->addWidget(chip);
        methodChips_.emplace_back(code, chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    dateButton_ = new QPushButton(nelvoIcon(NelvoIconName::calendar), QString(), body);
    dateButton_->setObjectName(QStringLiteral("recordPaymentDate"));
    connect(dateButton_, &QPushButton::clicked, this, [this] { pickDate(); });
    column->addWidget(dateButton_, 0, Qt::AlignLeading);

    column->addWidget(
        NelvoText::label(t.customersRecordpaymentNotesOptional(), NelvoTextStyle::labelLarge, body));
    notes_ = new QPlainTextEdit(body);
    notes_->setObjectName(QStringLiteral("recordPaymentNotes"));
    // Sizes the notes box for two to three lines of the current font plus 16 pixels. With a line
    // spacing of 20 that gives a height between 56 and 76.
    const int line = notes_->fontMetrics().lineSpacing();
    notes_->setMinimumHeight(line * 2 + 16);
    notes_->setMaximumHeight(line * 3 + 16);
    column->addWidget(notes_);
    column->addStretch(1);

    // The first rendering comes last because these methods use the labels, chips and button
    // created above. It fills in texts that were created empty: the remaining debt and the date.
    renderPreview();
    renderMethods();
    renderDate();
}

// Converts the stored minor units to major units with a fixed factor of 100: 12345 becomes 123.45.
double RecordPaymentSheet::currentDebt() const {
    return double(customer_.debtBalanceMinor) / 100.0;
}

// Parses the raw text anew at each call, so the preview and the save both see what is currently
// typed.
double RecordPaymentSheet::paymentAmount() const {
    return debtPaymentAmount(amount_->text().toStdString());
}

// Passes the balance in minor units but the payment in major units, as debtRemainingPreview()
// takes them; the result is shown as a major-unit amount.
double RecordPaymentSheet::remainingDebt() const {
    return debtRemainingPreview(customer_.debtBalanceMinor, paymentAmount());
}

// Rendering again is needed even when the code is unchanged: clicking a checkable button toggles
// it first, so a click on the selected chip unchecks it and renderMethods() checks it again.
void RecordPaymentSheet::setMethod(const std::string& code) {
    method_ = code;
    renderMethods();
}

// Runs once at construction and then on each change of the amount text. The neutral colour stands
// for debt that is left; at zero or below the text switches to the success colour.
void RecordPaymentSheet::renderPreview() {
    const double remaining = remainingDebt();
    remaining_->setText(formatMoney(services_.format, remaining));
    remaining_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg((remaining > 0.0 ? customersNeutralText() : debtToneColor(DebtTone::success)).name()));
}

// Derives every chip's state from `method_`, which makes the chips exclusive without a button
// group. setChecked() does not emit clicked, so this does not call setMethod() again.
void RecordPaymentSheet::renderMethods() {
    for (auto& [code, chip] : methodChips_) {
        chip->setChecked(code == method_);
    }
}

void RecordPaymentSheet::renderDate() {
    dateButton_->setText(formatDateTime(services_.format, date_, false));
}

void RecordPaymentSheet::pickDate() {
    const QDate chosen = date_.toQDateTime().date();
    // The upper limit is the day the sheet's services were built, not the day of the click. A
    // sheet opened on 3 May and left open past midnight still ends at 3 May, and the lower limit
    // is 1 January 2000.
    const QDate last = services_.now.toQDateTime().date();
    const std::optional<QDate> picked = pickDate_(this, DatePickerRequest{QDate(2000, 1, 1), last, chosen});
    // No value means that no day was picked, so the earlier date stays.
    if (!picked) {
        return;
    }
    // The picked day at the time of day the sheet opened.
    const QDateTime at(*picked, date_.toQDateTime().time());
    // Only the day changes. If the sheet opened at 14:35 and the user picks 1 May, the payment is
    // dated 1 May 14:35, and a second pick keeps 14:35 as well because the time is taken from
    // `date_`.
    date_ = DateTime::fromQDateTime(at);
    renderDate();
}

// Keeps the flag, the button state and its caption in step, so both the start and the end of a
// save go through here.
void RecordPaymentSheet::setSaving(bool saving) {
    saving_ = saving;
    const AppLocalizations& t = localizationsOf(this);
    saveButton_->setEnabled(!saving);
    saveButton_->setText(saving ? t.commonSaving() : t.customersRecordpaymentRecord());
}

void RecordPaymentSheet::save() {
    // Disabling the button stops clicks, but this check also covers save() being called in another
    // way while a save is running.
    if (saving_) {
        return;
    }
    // A result here is the validator's error text, so the sheet stays open and nothing is sent.
    if (amountField_->validate()) {
        return;
    }
    // The amount is fixed before the coroutine starts, so typing during the save does not alter
    // what is recorded.
    const std::int64_t amountMinor = debtPaymentAmountMinor(paymentAmount());
    setSaving(true);
    // The save runs on when the sheet closes: a saved payment still reaches the log.
    startGuarded(this, runSave(amountMinor), {}, {}, "record payment");
}

// Hands the entry to saveDebtPayment(), waits, and then reports the outcome. Everything after the
// wait must first make sure the sheet still exists, because closing it does not stop the save.
QCoro::Task<void> RecordPaymentSheet::runSave(std::int64_t amountMinor) {
    QPointer<RecordPaymentSheet> self(this);
    // Copied: the sheet may close while the save runs.
    const RecordPaymentServices services = services_;
    QCoro::Task<DebtChangeResult> saving =
        saveDebtPayment(services.ports, services.logPayment,
                        DebtPaymentEntry{customer_, storeId_, branchId_, amountMinor, method_, date_,
                                         notes_->toPlainText().trimmed()});
    // The entry has been put together from the sheet's fields before this point, so reading them
    // is over by the time the coroutine can be suspended.
    const DebtChangeResult result = co_await std::move(saving);
    // If the sheet was destroyed during the wait, `this` dangles and no member may be touched. The
    // coroutine then ends without a toast, an error report or a signal.
    if (!self) {
        co_return;
    }
    // The button comes back on every outcome, so the user can try again after a refusal or a
    // failure with the entered values still in place.
    setSaving(false);
    if (result.done) {
        // Calling an empty std::function would throw, so each callback is tested first; a caller
        // may leave out those it doesn't need.
        if (services.showSuccess) {
            services.showSuccess(localizationsOf(this).customersRecordpaymentPaymentRecordedSuccessfully());
        }
        // The signal goes out before accept(), so listeners are told while the sheet has not yet
        // been accepted.
        emit saveFinished(true);
        accept();
        co_return;
    }
    // A refusal is shown as a message of its own, while a failure goes to the error handler.
    // Neither accepts the sheet, so it stays open.
    if (result.refusal && services.showRefusal) {
        services.showRefusal(debtChangeRefusalText(this, *result.refusal));
    } else if (result.failure && services.handleError) {
        services.handleError(result.failure);
    }
    emit saveFinished(false);
}

// Yields true only when the sheet was accepted, which happens after a completed save. Closing the
// sheet while a save is running gives false even if that payment is recorded later.
QCoro::Task<bool> showRecordPaymentSheet(QWidget* context, ProviderContainer& container, PosCustomer customer,
                                         std::string storeId, std::optional<std::string> branchId) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    // With no context there is no window to host the sheet, so the call ends with false and
    // nothing is created.
    if (!window) {
        co_return false;
    }
    // The sheet is a child of the window, while its services are tied to the narrower `context`,
    // so toasts still have a target after the sheet has closed.
    QPointer<RecordPaymentSheet> sheet =
        new RecordPaymentSheet(std::move(customer), std::move(storeId), std::move(branchId),
                               recordPaymentServices(container, context), window);
    const int result =
        co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(640));
    co_return result == QDialog::Accepted;
}

// Only asks the question: the result is accepted or rejected, and the write-off itself is left to
// whoever opened the dialog.
WriteOffConfirmDialog::WriteOffConfirmDialog(const QString& customerName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("writeOffConfirmDialog"));
    setModal(true);
    const AppLocalizations& t = localizationsOf(parent ? parent : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setWindowTitle(t.customersRecordpaymentWriteOffDebt());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(nelvoIcon(NelvoIconName::warning).pixmap(28, 28));
    head->addWidget(icon);
    head->addWidget(
        NelvoText::label(t.customersRecordpaymentWriteOffDebt(), NelvoTextStyle::titleLarge, this), 1);
    column->addLayout(head);
    QLabel* text = NelvoText::label(t.customersRecordpaymentThisWillSetTheDebtBalanceForValueTo(customerName),
                                    NelvoTextStyle::bodyMedium, this);
    text->setObjectName(QStringLiteral("writeOffText"));
    // The sentence contains the customer's name and can be long; wrapping makes it grow in height
    // rather than widen the dialog.
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(t.commonCancel(), this);
    cancel_->setObjectName(QStringLiteral("writeOffCancel"));
    cancel_->setFlat(true);
    // Gives the same result as pressing Escape, so a caller needs to test for acceptance only.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    confirm_ = new QPushButton(t.customersRecordpaymentWriteOff(), this);
    confirm_->setObjectName(QStringLiteral("writeOffConfirm"));
    confirm_->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: white; border-radius: 10px; padding: 8px 18px; }")
            .arg(QColor::fromRgba(tokens.danger).name()));
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
    setMinimumWidth(420);
}

}  // namespace nelvo
