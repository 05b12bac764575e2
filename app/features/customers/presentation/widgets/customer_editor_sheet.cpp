/*
 * Shows a form for a new or existing customer and saves it through an action handed in by the
 * caller. The widgets hold the text, while the due date and the active flag are members; fields()
 * gathers both into one value and setFields() writes the text part back. A save validates, builds
 * the payload and starts a coroutine that waits for the action and touches the sheet only if it
 * still exists. showCustomerEditorSheet() wraps all this in a task that yields true once the sheet
 * has been accepted, which this code does after a successful save.
 */
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "core/format/charged_money.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "settings/presentation/format_context_provider.h"

#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/controls/date_picker_field.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/deprecated_language_codes.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace nelvo {
namespace {

NelvoInputFrame* input(const QString& objectName, const QString& label, QWidget* parent) {
    auto* frame = new NelvoInputFrame(parent);
    frame->setObjectName(objectName);
    frame->setLabel(label);
    return frame;
}

// The height is counted in lines of the editor's own font plus a fixed 16 pixels: at a line
// spacing of 20, limits of 3 and 4 lines give 76 to 96 pixels. Tab moves on to the next field
// instead of being typed into the text.
QPlainTextEdit* multiLine(const QString& objectName, const QString& placeholder, int minLines, int maxLines,
                          QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setMinimumHeight(line * minLines + 16);
    edit->setMaximumHeight(line * maxLines + 16);
    return edit;
}

// The style is tied to the object name, so the border does not spread to the widgets inside the
// card.
QFrame* cardFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("customerEditorCard"));
    frame->setStyleSheet(
        QStringLiteral("#customerEditorCard{border:1px solid palette(mid);border-radius:12px;}"));
    return frame;
}

QString text(const NelvoInputFrame* frame) {
    return frame->editor()->text();
}

// The theme colour is read at the time of the call, so a button styled with the result keeps that
// colour until it is styled again.
QString textButtonStyle() {
    return QStringLiteral("QPushButton{background:transparent;color:%1;border:none;padding:4px 8px;}")
        .arg(QColor::fromRgba(NelvoTheme::current().colorScheme.primary).name());
}

QString outlinedButtonStyle() {
    const QString primary = QColor::fromRgba(NelvoTheme::current().colorScheme.primary).name();
    return QStringLiteral(
               "QPushButton{background:transparent;color:%1;border:1px solid %1;border-radius:10px;"
               "padding:10px 16px;}")
        .arg(primary);
}

}  // namespace

// An empty customer means a new one: it changes the title, leaves out the net balance strip and
// makes save() pass no id. The widgets are all built first and filled only at the end, since
// setFields() writes to every one of the text inputs.
CustomerEditorSheet::CustomerEditorSheet(std::string storeId, std::optional<std::string> branchId,
                                         std::optional<PosCustomer> customer, SaveAction save,
                                         std::function<void(std::exception_ptr)> handleError,
                                         FormatContext format, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent),
      storeId_(std::move(storeId)),
      branchId_(std::move(branchId)),
      customer_(std::move(customer)),
      save_(std::move(save)),
      handleError_(std::move(handleError)),
      format_(std::move(format)),
      pickDate_(
          [](QWidget* p, const DatePickerRequest& r) { return DatePickerField::showCalendarDialog(p, r); }) {
    setObjectName(QStringLiteral("customerEditorSheet"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    QVBoxLayout* outer = column();
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea(this);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* title =
        plainTextLabel(customer_ ? l10n.posCoreCustomereditorEditCustomer() : l10n.customersNew(), content);
    title->setObjectName(QStringLiteral("customerEditorTitle"));
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    header->addWidget(title, 1);
    saveButton_ = new QPushButton(l10n.commonSave(), content);
    saveButton_->setObjectName(QStringLiteral("customerEditorSave"));
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, &CustomerEditorSheet::save);
    header->addWidget(saveButton_);
    v->addLayout(header);
    v->addSpacing(20);

    name_ = input(QStringLiteral("customerEditorName"), l10n.posCoreCustomereditorCustomerName(), content);
    v->addWidget(name_);
    v->addSpacing(12);
    auto* contact = new QHBoxLayout;
    contact->setSpacing(12);
    phone_ = input(QStringLiteral("customerEditorPhone"), l10n.suppliersPhone(), content);
    phone_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_ = input(QStringLiteral("customerEditorEmail"), l10n.suppliersEmail(), content);
    email_->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    contact->addWidget(phone_);
    contact->addWidget(email_);
    v->addLayout(contact);
    v->addSpacing(12);
    auto* codes = new QHBoxLayout;
    codes->setSpacing(12);
    reference_ =
        input(QStringLiteral("customerEditorReference"), l10n.posCoreCustomereditorReferenceCode(), content);
    tin_ = input(QStringLiteral("customerEditorTin"), l10n.customersTin(), content);
    codes->addWidget(reference_);
    codes->addWidget(tin_);
    v->addLayout(codes);
    v->addSpacing(16);

    activeChip_ = new QPushButton(l10n.commonActive(), content);
    activeChip_->setObjectName(QStringLiteral("customerEditorActive"));
    activeChip_->setCheckable(true);
    // toggled also fires when code changes the check, so active_ follows the chip in both cases.
    connect(activeChip_, &QPushButton::toggled, this, [this](bool on) { active_ = on; });
    v->addWidget(activeChip_, 0, Qt::AlignLeading);
    v->addSpacing(16);

    QWidget* billing = buildContactCard(l10n.customersBillingTo(), l10n.posCoreCustomereditorSameAsCustomer(),
                                        QStringLiteral("customerEditorBilling"), &billingName_,
                                        &billingPhone_, &billingEmail_, &billingAddress_);
    // The button is found by the name buildContactCard() gives it, the prefix plus "Copy". The two
    // strings must agree, or findChild() returns null and the button does nothing.
    connect(billing->findChild<QPushButton*>(QStringLiteral("customerEditorBillingCopy")),
            &QPushButton::clicked, this, [this] {
                // Reads the whole form, copies inside that value and writes it all back, so text
                // typed but not yet saved in the other fields survives.
                CustomerEditorFields current = fields();
                current.copyCustomerToBilling();
                setFields(current);
            });
    v->addWidget(billing);
    v->addSpacing(16);
    QWidget* shipping =
        buildContactCard(l10n.customersShippingTo(), l10n.posCoreCustomereditorSameAsBilling(),
                         QStringLiteral("customerEditorShipping"), &shippingName_, &shippingPhone_,
                         &shippingEmail_, &shippingAddress_);
    connect(shipping->findChild<QPushButton*>(QStringLiteral("customerEditorShippingCopy")),
            &QPushButton::clicked, this, [this] {
                CustomerEditorFields current = fields();
                current.copyBillingToShipping();
                setFields(current);
            });
    v->addWidget(shipping);
    v->addSpacing(16);
    v->addWidget(buildBalanceCard());
    v->addSpacing(16);
    notes_ = multiLine(QStringLiteral("customerEditorNotes"), l10n.docNotes(), 3, 4, content);
    v->addWidget(plainTextLabel(l10n.docNotes(), content));
    v->addWidget(notes_);
    v->addStretch(1);
    scroll->setWidget(content);

    // Runs for a new customer too, so the starting values come from from() in both cases.
    const CustomerEditorFields initial = CustomerEditorFields::from(customer_);
    setFields(initial);
    // setFields() handles only text, so the date and the flag are set here. active_ is assigned
    // directly because setChecked(false) on a fresh, unchecked chip emits nothing.
    dueDate_ = initial.debtDueDate;
    active_ = initial.isActive;
    activeChip_->setChecked(active_);
    renderDueDate();
}

// Creates the inputs and stores them through the four out pointers, which must not be null; this
// way one method serves both the billing and the shipping members. The copy button is only named
// here, and the constructor connects it.
QWidget* CustomerEditorSheet::buildContactCard(const QString& title, const QString& copyLabel,
                                               const QString& prefix, NelvoInputFrame** name,
                                               NelvoInputFrame** phone, NelvoInputFrame** email,
                                               QPlainTextEdit** address) {
    const AppLocalizations& l10n = localizationsOf(this);
    // The sheet is only the first parent: adding the card to the content's layout moves it there.
    QFrame* card = cardFrame(this);
    // Renaming the frame makes the style from cardFrame() miss it, so the style is set again for
    // the new name.
    card->setObjectName(prefix);
    card->setStyleSheet(QStringLiteral("#%1{border:1px solid palette(mid);border-radius:12px;}").arg(prefix));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* heading = plainTextLabel(title, card);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    header->addWidget(heading, 1);
    auto* copy = new QPushButton(copyLabel, card);
    copy->setObjectName(prefix + QStringLiteral("Copy"));
    copy->setStyleSheet(textButtonStyle());
    header->addWidget(copy);
    v->addLayout(header);
    *name = input(prefix + QStringLiteral("Name"), l10n.checkoutName(), card);
    v->addWidget(*name);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    *phone = input(prefix + QStringLiteral("Phone"), l10n.suppliersPhone(), card);
    (*phone)->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    *email = input(prefix + QStringLiteral("Email"), l10n.suppliersEmail(), card);
    (*email)->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    row->addWidget(*phone);
    row->addWidget(*email);
    v->addLayout(row);
    v->addWidget(plainTextLabel(l10n.invoicesDocumenteditorAddress(), card));
    *address =
        multiLine(prefix + QStringLiteral("Address"), l10n.invoicesDocumenteditorAddress(), 2, 3, card);
    v->addWidget(*address);
    return card;
}

// Has to run after customer_ and format_ are set, because the net balance strip is built from
// both.
QWidget* CustomerEditorSheet::buildBalanceCard() {
    const AppLocalizations& l10n = localizationsOf(this);
    QFrame* card = cardFrame(this);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);
    auto* heading = plainTextLabel(l10n.posCoreCustomereditorBalanceAndCredit(), card);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    v->addWidget(heading);
    // Makes a controller and its field as a pair and lists the field in numberFields_, the list
    // validate() walks; a number field made any other way would go unchecked. The controller
    // belongs to the sheet and the field to the card.
    const auto number = [this, card](TextController** controller, const QString& name, const QString& label,
                                     int decimals, std::optional<double> minimum) {
        *controller = new TextController(QString(), this);
        auto* field = new FormattedNumberField(*controller, card);
        field->setObjectName(name);
        field->setLabel(label);
        field->setDecimalPlaces(decimals);
        field->setMinValue(minimum);
        numberFields_.push_back(field);
        return field;
    };
    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    first->addWidget(number(&creditLimit_, QStringLiteral("customerEditorCreditLimit"),
                            l10n.customersCreditLimit(), 2, 0.0));
    // No minimum here, unlike the other three fields, so a prepaid amount below zero is not turned
    // down for its size.
    first->addWidget(
        number(&prepaid_, QStringLiteral("customerEditorPrepaid"), l10n.customersPrepaid(), 2, std::nullopt));
    v->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(12);
    second->addWidget(number(&openingDebt_, QStringLiteral("customerEditorOpeningDebt"),
                             l10n.posCoreCustomereditorOpeningDebt(), 2, 0.0));
    // Zero decimal places, since credit days are whole days, where the three amounts have two.
    second->addWidget(number(&creditDays_, QStringLiteral("customerEditorCreditDays"),
                             l10n.posCoreCustomereditorCreditDays(), 0, 0.0));
    v->addLayout(second);

    auto* due = new QHBoxLayout;
    due->setSpacing(8);
    dueDateButton_ = new QPushButton(card);
    dueDateButton_->setObjectName(QStringLiteral("customerEditorDueDate"));
    dueDateButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    dueDateButton_->setStyleSheet(outlinedButtonStyle());
    connect(dueDateButton_, &QPushButton::clicked, this, [this] {
        // The calendar opens on the present due date, or on today when none is set, and is given
        // the range from 1 January 2000 to 1 January 2100.
        const QDate initial =
            dueDate_ ? QDate(dueDate_->year(), dueDate_->month(), dueDate_->day()) : QDate::currentDate();
        const std::optional<QDate> picked =
            pickDate_(this, DatePickerRequest{QDate(2000, 1, 1), QDate(2100, 1, 1), initial});
        // Closing the calendar without a choice gives no date and leaves the old one in place.
        if (picked) {
            // A picked day is that day's local midnight.
            dueDate_ = DateTime::fromFields(picked->year(), picked->month(), picked->day());
            renderDueDate();
        }
    });
    due->addWidget(dueDateButton_, 1);
    clearDueDate_ = new QToolButton(card);
    clearDueDate_->setObjectName(QStringLiteral("customerEditorClearDueDate"));
    clearDueDate_->setText(QStringLiteral("\u2715"));
    clearDueDate_->setToolTip(l10n.commonClear());
    connect(clearDueDate_, &QToolButton::clicked, this, [this] {
        dueDate_.reset();
        renderDueDate();
    });
    due->addWidget(clearDueDate_);
    v->addLayout(due);

    // Shown for an existing customer only. It is built once from the stored record and does not
    // follow what is typed into the fields above.
    if (customer_) {
        const std::int64_t net = customer_->netBalanceMinor;
        // Only a balance below zero counts as owed; zero gets the green strip. A net of -2500
        // minor units gives a red strip with 2500 formatted without its sign, and the warning icon
        // and the owed label tell what the sign would have.
        const bool owed = net < 0;
        const QColor tone = owed ? QColor(0xEF, 0x44, 0x44) : QColor(0x22, 0xC5, 0x5E);
        auto* strip = new QFrame(card);
        strip->setObjectName(QStringLiteral("customerEditorNetBalance"));
        strip->setProperty("owed", owed);
        // Alpha is out of 255: 15 makes the fill about 6 percent opaque and 51 makes the border 20
        // percent. Each arg() fills both places that carry its number.
        strip->setStyleSheet(QStringLiteral("#customerEditorNetBalance{background:rgba(%1,%2,%3,15);"
                                            "border:1px solid rgba(%1,%2,%3,51);border-radius:10px;}")
                                 .arg(tone.red())
                                 .arg(tone.green())
                                 .arg(tone.blue()));
        auto* h = new QHBoxLayout(strip);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(4);
        auto* icon = plainTextLabel(owed ? QStringLiteral("\u26A0") : QStringLiteral("\u2714"), strip);
        icon->setStyleSheet(QStringLiteral("color:%1;").arg(tone.name()));
        h->addWidget(icon);
        h->addSpacing(6);
        h->addWidget(plainTextLabel(l10n.customersNetBalance(), strip), 1);
        auto* amount = plainTextLabel(formatSaleMinor(format_, std::llabs(net)), strip);
        amount->setObjectName(QStringLiteral("customerEditorNetBalanceAmount"));
        amount->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(tone.name()));
        h->addWidget(amount);
        if (owed) {
            auto* owedLabel = plainTextLabel(l10n.posCoreCustomereditorOwed(), strip);
            owedLabel->setObjectName(QStringLiteral("customerEditorOwed"));
            owedLabel->setStyleSheet(QStringLiteral("color:%1;").arg(tone.name()));
            h->addWidget(owedLabel);
        }
        v->addWidget(strip);
    }
    return card;
}

// Has to be called after every change to dueDate_, because the button text and the visibility of
// the clear button are worked out from it here and nowhere else.
void CustomerEditorSheet::renderDueDate() {
    const AppLocalizations& l10n = localizationsOf(this);
    dueDateButton_->setText(dueDate_ ? formatDateTime(format_, dueDate_, false)
                                     : l10n.posCoreCustomereditorSetDebtDueDate());
    clearDueDate_->setVisible(dueDate_.has_value());
}

// Takes the text as typed, with no trimming or parsing, so the number fields are still strings in
// the result. The date and the flag come from the members, not from a widget.
CustomerEditorFields CustomerEditorSheet::fields() const {
    CustomerEditorFields f;
    f.name = text(name_);
    f.phone = text(phone_);
    f.email = text(email_);
    f.billing = {text(billingName_), text(billingPhone_), text(billingEmail_),
                 billingAddress_->toPlainText()};
    f.shipping = {text(shippingName_), text(shippingPhone_), text(shippingEmail_),
                  shippingAddress_->toPlainText()};
    f.referenceCode = text(reference_);
    f.tin = text(tin_);
    f.creditLimit = creditLimit_->text();
    f.prepaidBalance = prepaid_->text();
    f.openingDebt = openingDebt_->text();
    f.creditDays = creditDays_->text();
    f.notes = notes_->toPlainText();
    f.debtDueDate = dueDate_;
    f.isActive = active_;
    return f;
}

// The reverse of fields() except for debtDueDate and isActive, which it leaves alone. The copy
// buttons lose nothing by that, as they hand back values just read; a caller with a new date or
// flag must set those itself.
void CustomerEditorSheet::setFields(const CustomerEditorFields& f) {
    name_->editor()->setText(f.name);
    phone_->editor()->setText(f.phone);
    email_->editor()->setText(f.email);
    billingName_->editor()->setText(f.billing.name);
    billingPhone_->editor()->setText(f.billing.phone);
    billingEmail_->editor()->setText(f.billing.email);
    // setPlainText() resets the cursor and the undo history even for equal text, so the multi-line
    // editors are written only when the text differs.
    if (billingAddress_->toPlainText() != f.billing.address) {
        billingAddress_->setPlainText(f.billing.address);
    }
    shippingName_->editor()->setText(f.shipping.name);
    shippingPhone_->editor()->setText(f.shipping.phone);
    shippingEmail_->editor()->setText(f.shipping.email);
    if (shippingAddress_->toPlainText() != f.shipping.address) {
        shippingAddress_->setPlainText(f.shipping.address);
    }
    reference_->editor()->setText(f.referenceCode);
    tin_->editor()->setText(f.tin);
    creditLimit_->setText(f.creditLimit);
    prepaid_->setText(f.prepaidBalance);
    openingDebt_->setText(f.openingDebt);
    creditDays_->setText(f.creditDays);
    if (notes_->toPlainText() != f.notes) {
        notes_->setPlainText(f.notes);
    }
}

// Goes on after the first error, so all messages appear at once and the user can correct them in
// one go.
bool CustomerEditorSheet::validate() {
    const ValidatorMessages messages = validatorMessagesOf(localizationsOf(this));
    bool valid = true;
    const auto check = [&valid](NelvoInputFrame* frame, const std::optional<QString>& error) {
        // Also runs for a field without an error: the empty text removes the message left by an
        // earlier attempt.
        frame->setErrorText(error.value_or(QString()));
        valid = valid && !error;
    };
    check(name_, customerNameError(messages, text(name_)));
    check(phone_, customerPhoneError(messages, text(phone_)));
    check(email_, customerEmailError(messages, text(email_)));
    check(tin_, customerTinError(messages, text(tin_)));
    check(billingPhone_, customerPhoneError(messages, text(billingPhone_)));
    check(billingEmail_, customerEmailError(messages, text(billingEmail_)));
    check(shippingPhone_, customerPhoneError(messages, text(shippingPhone_)));
    check(shippingEmail_, customerEmailError(messages, text(shippingEmail_)));
    for (FormattedNumberField* field : numberFields_) {
        // The call stands before valid on purpose: the other way round, && would skip it once
        // something had failed, and the field would not show its own error. A field that has an
        // error returns a value, hence the negation.
        valid = !field->validate() && valid;
    }
    return valid;
}

// The flag and the disabled button together keep a second save from starting while one is running.
void CustomerEditorSheet::setSaving(bool saving) {
    saving_ = saving;
    const AppLocalizations& l10n = localizationsOf(this);
    saveButton_->setEnabled(!saving);
    saveButton_->setText(saving ? l10n.commonSaving() : l10n.commonSave());
}

// Leaves everything as it is when a save is running or a field is wrong. From setSaving(true) on,
// the button stays locked until the coroutine below unlocks it.
void CustomerEditorSheet::save() {
    if (saving_ || !validate()) {
        return;
    }
    setSaving(true);
    // Cuts the locale name down to its language in either spelling: "pt_BR" and "pt-BR" both give
    // "pt", and canonicalLanguageCode() sees only that part.
    const QString language = localizationsOf(this).localeName.section(u'_', 0, 0).section(u'-', 0, 0);
    const Json payload =
        customerEditorPayload(fields(), storeId_, branchId_, canonicalLanguageCode(language).toStdString());
    // Stays empty for a new customer, which is how the save action can tell it from a change to an
    // existing one.
    std::optional<std::string> customerId;
    if (customer_) {
        customerId = customer_->id;
    }
    // The lambda captures nothing and receives everything as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures live in the closure, a temporary that is gone
    // at the end of this statement while the save may still be waiting.
    [](QPointer<CustomerEditorSheet> self, QCoro::Task<void> saving,
       std::function<void(std::exception_ptr)> handleError) -> QCoro::Task<> {
        // The exception is kept and dealt with below, after the test that the sheet still exists.
        // If it has gone, the coroutine ends there without a message.
        std::exception_ptr failure;
        try {
            co_await std::move(saving);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        // Unlocked before the outcome is looked at, so a failed save leaves the sheet open with
        // the typed text, ready for another try.
        self->setSaving(false);
        if (failure) {
            if (handleError) {
                handleError(failure);
            }
            co_return;
        }
        // The toast is raised while the sheet is still open; accept() then finishes it with the
        // result the waiting caller takes as true.
        NelvoToast::success(self, localizationsOf(self).posCoreCustomereditorCustomerSavedSuccessfully());
        self->accept();
    }(this, save_(payload, customerId), handleError_);
}

// Yields true when the sheet is accepted, and false when it is dismissed or there is no window to
// show it in. The context is used only before the wait, to find its window, so that widget may be
// deleted while the sheet is open.
QCoro::Task<bool> showCustomerEditorSheet(QWidget* context, ProviderContainer& container, std::string storeId,
                                          std::optional<std::string> branchId,
                                          std::optional<PosCustomer> customer,
                                          CustomerEditorSheet::SaveAction save) {
    // A null context ends up as a null window, so the one test below covers both.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return false;
    }
    QPointer<CustomerEditorSheet> sheet = new CustomerEditorSheet(
        std::move(storeId), std::move(branchId), std::move(customer), std::move(save),
        centralErrorHandler(&container), container.read(formatContextProvider), window);
    const int result =
        co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(760, 0.9));
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
