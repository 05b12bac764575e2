/*
 * Builds the checkout form as a scrolling column of cards and keeps it in step with a shared
 * model. User edits go from the widgets to the model through editPayments() and editEntries(), and
 * the model's onChanged callback runs refresh(), which redraws totals, rows, error banner, confirm
 * button and the processing overlay. The widgets that refresh() touches have to exist before that
 * callback is set, so the constructor runs the build functions first. Payment and fee rows address
 * their drafts by index, and are rebuilt when the list of methods or the number of fees changes.
 * The discount controls and the note are filled from the model once, while being built.
 */
#include "features/sale/presentation/widgets/checkout_sheet.h"

#include "core/format/charged_money.h"
#include "design_system/display/clear_layout.h"
#include "design_system/theme/nelvo_text_style.h"

#include "core/format/number_format.h"
#include "core/format/typed_number.h"
#include "design_system/controls/number_field_rules.h"
#include "features/sale/presentation/widgets/checkout_card.h"
#include "features/sale/presentation/widgets/checkout_fiscal_cards.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The amount fields show and take numbers with the language's marks; the model keeps the plain
// form ("64.50").
QString shownAmount(const QWidget* context, const std::string& plain) {
    // Display direction: plain model text in, text with the language's marks out. typedAmount() is
    // the way back, and the two have to use the same marks for a field to read back as what the
    // model holds.
    return typedNumberText(QString::fromStdString(plain), numberMarksOf(context));
}

// Edit direction: each amount handler passes the field's text through here before storing it, so
// the language's marks stay out of the model.
std::string typedAmount(const QWidget* context, const QString& text) {
    return numberFieldRawText(text, numberMarksOf(context)).toStdString();
}

// Replaced only when the field reads as another amount, so the cashier's own writing stays.
void setTextKeepingCursor(QLineEdit* field, const std::string& text) {
    // The comparison is between plain texts, not numeric values. A field that reads back as
    // "64.50" is left alone when the model holds "64.50", while a model value of "64.5" counts as
    // different and replaces the text, which moves the cursor to the end.
    if (typedAmount(field, field->text()) != text) {
        // The rows listen to textEdited, which setText() does not emit. The blocker also silences
        // textChanged, so writing a model value into the field cannot come back as an edit.
        const QSignalBlocker block(field);
        field->setText(shownAmount(field, text));
    }
}

// Shared by the discount, payment and fee rows. Callers set the starting text and connect the
// handler themselves.
QLineEdit* amountField(const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    // The placeholder disappears once there is text, so the tooltip still tells what the field is
    // for.
    field->setToolTip(placeholder);
    field->setFixedWidth(140);
    // A hint for on-screen keyboards; it does not reject other characters typed on a hardware
    // keyboard.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

// The field under its caption: the placeholder goes once the field holds an amount, the caption
// stays.
QWidget* captioned(const QString& caption, QLineEdit* field, QWidget* parent) {
    // The holder is what the caller puts in its layout. The field moves into it and is owned by it
    // from then on, but the caller's pointer stays valid for reading and updating the text.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(caption, holder);
    label->setObjectName(QStringLiteral("checkoutFieldCaption"));
    label->setBuddy(field);
    QFont small = label->font();
    small = scaledFont(small, 0.85);
    label->setFont(small);
    column->addWidget(label);
    field->setParent(holder);
    column->addWidget(field);
    return holder;
}

}  // namespace

// Turns a validation result into the banner text. refresh() uses it when the error carries no
// server message.
QString checkoutValidationText(const AppLocalizations& l10n, CheckoutValidationError error) {
    switch (error) {
        case CheckoutValidationError::noPayment:
            return l10n.checkoutErrorNoPayment();
        case CheckoutValidationError::needsCustomer:
            return l10n.checkoutErrorNeedsCustomer();
        case CheckoutValidationError::insufficientPrepaid:
            return l10n.checkoutErrorInsufficientPrepaid();
        case CheckoutValidationError::creditExceeded:
            return l10n.checkoutErrorCreditExceeded();
        case CheckoutValidationError::mustSettle:
            // Leaves the switch for the shared return below, so the function returns a text on
            // every path. With no default label, compilers can warn when a new enumerator is not
            // handled here.
            break;
    }
    return l10n.checkoutErrorMustSettle();
}

// The model must be set, because the build functions read it at once and the destructor uses it
// too. Both arguments are moved into members in the initializer list, so the body has to read
// inputs_ and services_, not the parameters.
CheckoutSheet::CheckoutSheet(CheckoutSheetInputs inputs, PosScreenServices services, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), services_(std::move(services)) {
    setObjectName(QStringLiteral("checkoutSheet"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = verticalScrollArea(this);
    outer->addWidget(scroll);
    auto* column = new QWidget(scroll);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    scroll->setWidget(column);

    layout->addLayout(buildHeader(column, l10n));
    auto* summaryCard = card(QStringLiteral("checkoutSummary"));
    summary_ = new QVBoxLayout(summaryCard);
    layout->addWidget(summaryCard);
    // Whether payments are taken is decided here once for the card. Without it paymentsCard_ stays
    // null, and refresh() uses that to skip all the payment row work.
    if (inputs_.model->paying()) {
        layout->addWidget(buildPaymentsCard(l10n));
    }
    layout->addWidget(buildErrorBanner(column, l10n));
    layout->addWidget(buildInfoCard(l10n));
    layout->addWidget(buildAdjustmentsCard(l10n));
    // The fiscal cards need the checks object and at least one of the two rights. With one right
    // they are still built, and buildFiscalCards() tells them which card to show.
    if (inputs_.fiscal && (inputs_.canApplyVat5Relief || inputs_.canApplyTinAuthorization)) {
        layout->addWidget(buildFiscalCards(column));
    }
    layout->addWidget(buildNoteCard(l10n));
    layout->addStretch(1);
    buildOverlay(l10n);
    // The sheet filters its own events to catch resizes. This comes after buildOverlay() because
    // the filter uses overlay_ without a null check.
    installEventFilter(this);

    // Set after all the build functions, since refresh() uses their widgets without null checks.
    // The callback captures this, so the destructor has to clear it.
    inputs_.model->onChanged = [this] { refresh(); };
    // Called directly so that rows for fees already in the model appear and shownFees_ holds their
    // count. The refresh() that follows then finds equal counts and does not build them a second
    // time.
    rebuildFeeRows();
    refresh();
}

QHBoxLayout* CheckoutSheet::buildHeader(QWidget* column, const AppLocalizations& l10n) {
    auto* header = new QHBoxLayout;
    auto* title = plainTextLabel(l10n.checkoutTitle(), column);
    title->setStyleSheet(QStringLiteral("font-size:22px;font-weight:bold;"));
    header->addWidget(title, 1);
    confirm_ = new QPushButton(l10n.docConfirm(), column);
    confirm_->setObjectName(QStringLiteral("checkoutConfirm"));
    confirm_->setDefault(true);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // refresh() already disables the button when the model cannot confirm. Asking again at the
        // click covers a model state that changed since the last refresh; an empty callback makes
        // the click do nothing.
        if (inputs_.onConfirm && inputs_.model->canConfirm()) {
            inputs_.onConfirm();
        }
    });
    header->addWidget(confirm_);
    return header;
}

// Creates the heading and an empty row layout. The rows themselves come from rebuildPaymentRows(),
// which refresh() calls once the drafts' methods differ from the ones shown.
QWidget* CheckoutSheet::buildPaymentsCard(const AppLocalizations& l10n) {
    paymentsCard_ = card(QStringLiteral("checkoutPaymentsCard"));
    auto* paymentsLayout = new QVBoxLayout(paymentsCard_);
    auto* heading = new QHBoxLayout;
    heading->addWidget(plainTextLabel(l10n.checkoutPayments(), paymentsCard_), 1);
    addPayment_ = new QPushButton(l10n.commonAdd(), paymentsCard_);
    addPayment_->setObjectName(QStringLiteral("checkoutAddPayment"));
    connect(addPayment_, &QPushButton::clicked, this, [this] {
        // The access value is read at the moment of the click and copied into the edit. The true
        // flag goes with edits that change the set of rows or a method; typing in a field passes
        // false.
        inputs_.model->editPayments(
            [access = inputs_.model->methodAccess()](CheckoutPaymentDrafts& p) { p.add(access); }, true);
    });
    heading->addWidget(addPayment_);
    paymentsLayout->addLayout(heading);
    paymentRows_ = new QVBoxLayout;
    paymentsLayout->addLayout(paymentRows_);
    return paymentsCard_;
}

// Built with empty text. refresh() decides after each model change whether the banner and its
// customer button are visible.
QWidget* CheckoutSheet::buildErrorBanner(QWidget* column, const AppLocalizations& l10n) {
    banner_ = new QWidget(column);
    banner_->setObjectName(QStringLiteral("checkoutErrorBanner"));
    banner_->setAttribute(Qt::WA_StyledBackground);
    // The object name selector limits the background to the banner itself, so the label and button
    // inside do not take it over.
    banner_->setStyleSheet(QStringLiteral("#checkoutErrorBanner{background:#FCE8E3;border-radius:8px;}"));
    auto* bannerLayout = new QHBoxLayout(banner_);
    bannerText_ = plainTextLabel(QString(), banner_);
    bannerText_->setObjectName(QStringLiteral("checkoutErrorText"));
    bannerText_->setWordWrap(true);
    bannerLayout->addWidget(bannerText_, 1);
    bannerSelect_ = new QPushButton(l10n.checkoutSelect(), banner_);
    bannerSelect_->setFlat(true);
    connect(bannerSelect_, &QPushButton::clicked, this, [this] {
        if (inputs_.onPickCustomer) {
            inputs_.onPickCustomer();
        }
    });
    bannerLayout->addWidget(bannerSelect_);
    return banner_;
}

QWidget* CheckoutSheet::buildInfoCard(const AppLocalizations& l10n) {
    auto* info = card(QStringLiteral("checkoutInfo"));
    auto* infoLayout = new QVBoxLayout(info);
    // Returns the value label so that a caller can change it later. The document type row ignores
    // it because that text is set once, while the customer row keeps it for refresh() to fill.
    const auto infoRow = [&](const QString& label, const QString& value) -> QLabel* {
        auto* row = new QHBoxLayout;
        auto* muted = plainTextLabel(label, info);
        muted->setEnabled(false);
        row->addWidget(muted, 1);
        auto* strong = plainTextLabel(value, info);
        strong->setStyleSheet(QStringLiteral("font-weight:bold;"));
        row->addWidget(strong);
        infoLayout->addLayout(row);
        return strong;
    };
    const std::string& type = inputs_.model->documentType();
    // A type that matches none of the four codes is shown as a sale receipt, and that includes an
    // empty one.
    const QString typeLabel = type == "invoice"            ? l10n.docTypeInvoice()
                              : type == "quotation"        ? l10n.docTypeQuotation()
                              : type == "proforma_invoice" ? l10n.docTypeProforma()
                              : type == "delivery_note"    ? l10n.docTypeDelivery()
                                                           : l10n.saleReceipt();
    infoRow(l10n.docType(), typeLabel);
    customerName_ = infoRow(l10n.checkoutCustomer(), QString());
    customerName_->setObjectName(QStringLiteral("checkoutCustomerName"));
    return info;
}

QWidget* CheckoutSheet::buildAdjustmentsCard(const AppLocalizations& l10n) {
    auto* adjustments = card(QStringLiteral("checkoutAdjustments"));
    auto* adjustLayout = new QVBoxLayout(adjustments);
    discountSwitch_ = new QCheckBox(l10n.checkoutOrderDiscount(), adjustments);
    discountSwitch_->setObjectName(QStringLiteral("checkoutDiscountSwitch"));
    // The starting state is set before toggled is connected, because setChecked() would otherwise
    // emit it and send the model an edit nobody made. The combo box below follows the same order
    // for currentIndexChanged.
    discountSwitch_->setChecked(inputs_.model->entries().discountEnabled);
    discountSwitch_->setEnabled(inputs_.canApplyDiscounts);
    connect(discountSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        inputs_.model->editEntries([on](CheckoutOrderEntries& e) { e.discountEnabled = on; });
    });
    adjustLayout->addWidget(discountSwitch_);
    discountFields_ = new QWidget(adjustments);
    auto* discountRow = new QHBoxLayout(discountFields_);
    discountRow->setContentsMargins(0, 0, 0, 0);
    discountType_ = new QComboBox(discountFields_);
    discountType_->setToolTip(l10n.checkoutType());
    discountType_->addItem(l10n.checkoutFixed(), QStringLiteral("fixed"));
    discountType_->addItem(l10n.checkoutPercentage(), QStringLiteral("percentage"));
    // The indexes follow the order of the two addItem() calls above: 0 is fixed, 1 is percentage.
    // A stored type other than "percentage" shows as fixed, but the model keeps its own value
    // until the user picks another entry.
    discountType_->setCurrentIndex(inputs_.model->entries().discountType == "percentage" ? 1 : 0);
    connect(discountType_, &QComboBox::currentIndexChanged, this, [this](int) {
        // The stored value is the item's data, not its translated label, so the model is
        // independent of the language. Empty data falls back to "fixed".
        const std::string chosen = discountType_->currentData().toString().toStdString();
        inputs_.model->editEntries(
            [chosen](CheckoutOrderEntries& e) { e.discountType = chosen.empty() ? "fixed" : chosen; });
    });
    discountRow->addWidget(discountType_, 1);
    discountValue_ = amountField(l10n.checkoutValue(), discountFields_);
    discountValue_->setObjectName(QStringLiteral("checkoutDiscountValue"));
    discountValue_->setText(shownAmount(this, inputs_.model->entries().discountValue));
    // textEdited fires for user input and not for setText(), so this handler sees what the cashier
    // types and not values written by code.
    connect(discountValue_, &QLineEdit::textEdited, this, [this](const QString& text) {
        inputs_.model->editEntries(
            [value = typedAmount(this, text)](CheckoutOrderEntries& e) { e.discountValue = value; });
    });
    discountRow->addWidget(discountValue_);
    // Without the right an existing discount is kept exactly as it came.
    discountFields_->setEnabled(inputs_.canApplyDiscounts);
    adjustLayout->addWidget(discountFields_);
    auto* feesHeading = new QHBoxLayout;
    feesHeading->addWidget(plainTextLabel(l10n.posFees(), adjustments), 1);
    auto* addFee = new QPushButton(l10n.checkoutAddFee(), adjustments);
    addFee->setObjectName(QStringLiteral("checkoutAddFee"));
    addFee->setFlat(true);
    addFee->setEnabled(inputs_.canApplyFees);
    connect(addFee, &QPushButton::clicked, this, [this] {
        // Appends a blank draft and creates no widgets here. The row appears when refresh() sees
        // that the number of drafts no longer equals shownFees_.
        inputs_.model->editEntries([](CheckoutOrderEntries& e) { e.feeDrafts.push_back({}); });
    });
    feesHeading->addWidget(addFee);
    adjustLayout->addLayout(feesHeading);
    feeRows_ = new QVBoxLayout;
    adjustLayout->addLayout(feeRows_);
    return adjustments;
}

QWidget* CheckoutSheet::buildFiscalCards(QWidget* column) {
    CheckoutFiscalCardsInputs fiscal;
    fiscal.checks = inputs_.fiscal;
    fiscal.showVat5 = inputs_.canApplyVat5Relief;
    fiscal.showTin = inputs_.canApplyTinAuthorization;
    // Captures the model and not the sheet, so handing over a check does not go through this
    // widget. The task is moved because a coroutine task has a single owner.
    fiscal.run = [model = inputs_.model](QCoro::Task<void> task) { model->detach(std::move(task)); };
    return new CheckoutFiscalCards(std::move(fiscal), column);
}

QWidget* CheckoutSheet::buildNoteCard(const AppLocalizations& l10n) {
    auto* noteCard = card(QStringLiteral("checkoutNoteCard"));
    auto* noteLayout = new QVBoxLayout(noteCard);
    note_ = new QPlainTextEdit(noteCard);
    note_->setObjectName(QStringLiteral("checkoutNote"));
    note_->setPlaceholderText(l10n.checkoutSaleNote());
    // textChanged, unlike QLineEdit's textEdited, also fires for text set by code. Filling the
    // note before connecting keeps the initial text from being sent back as an edit.
    note_->setPlainText(QString::fromStdString(inputs_.model->entries().note));
    // Room for three lines plus 16 pixels for frame and margins: with a line spacing of 17 the
    // height is 17 * 3 + 16 = 67.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 16);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        inputs_.model->editEntries(
            [text = note_->toPlainText().toStdString()](CheckoutOrderEntries& e) { e.note = text; });
    });
    noteLayout->addWidget(note_);
    return noteCard;
}

// The overlay is a direct child of the sheet and in no layout, so its size has to be set by hand,
// in eventFilter() on a resize and in refresh(). While visible it lies over the form and takes the
// mouse clicks meant for the controls beneath.
void CheckoutSheet::buildOverlay(const AppLocalizations& l10n) {
    overlay_ = new QWidget(this);
    overlay_->setObjectName(QStringLiteral("checkoutOverlay"));
    overlay_->setAttribute(Qt::WA_StyledBackground);
    overlay_->setStyleSheet(QStringLiteral("#checkoutOverlay{background:rgba(255,255,255,184);}"));
    auto* overlayLayout = new QVBoxLayout(overlay_);
    auto* overlayTitle = plainTextLabel(l10n.checkoutProcessingCheckout(), overlay_);
    overlayTitle->setStyleSheet(QStringLiteral("font-weight:bold;"));
    overlayTitle->setAlignment(Qt::AlignCenter);
    overlayLayout->addStretch(1);
    overlayLayout->addWidget(overlayTitle);
    auto* hint = plainTextLabel(l10n.checkoutProcessingHint(), overlay_);
    hint->setAlignment(Qt::AlignCenter);
    overlayLayout->addWidget(hint);
    overlayLayout->addStretch(1);
    overlay_->hide();
}

CheckoutSheet::~CheckoutSheet() {
    // Cleared before dispose(), so that a change reported during disposal or later cannot call
    // refresh() on a sheet that is being destroyed. The child widgets still exist here, as
    // QWidget's destructor deletes them after this body.
    inputs_.model->onChanged = nullptr;
    inputs_.model->dispose();
}

// Serves two kinds of watched object: the sheet itself for resizes, and the amount and tendered
// fields for focus changes. It observes without consuming, since the base call at the end lets the
// event go on to its target.
bool CheckoutSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Resize) {
        // The widget already has its new size when the resize event arrives, so rect() gives the
        // area the overlay must cover.
        overlay_->setGeometry(rect());
    }
    // The position in paymentFields_ is also the draft's index in the model, which is why
    // rebuildPaymentRows() adds one entry per draft in the same order.
    for (std::size_t i = 0; i < paymentFields_.size(); ++i) {
        auto [amount, tendered] = paymentFields_[i];
        if ((watched == amount || watched == tendered) &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            // Both fields of the row are asked, whichever one sent the event. Qt has already moved
            // the focus by then, so going from amount to tendered reports false and true. Rows for
            // methods other than cash have no tendered field, and the null check reports false for
            // them.
            inputs_.model->setPaymentFocus(i, amount->hasFocus(), tendered && tendered->hasFocus());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The sheet is the first parent; adding the card to the column's layout moves it under the column.
QWidget* CheckoutSheet::card(const QString& objectName) {
    return checkoutCard(objectName, this);
}

QString CheckoutSheet::methodLabel(const std::string& method) const {
    const AppLocalizations& l10n = localizationsOf(this);
    if (method == "cash")
        return l10n.checkoutCash();
    if (method == "bank_transfer")
        return l10n.checkoutBankTransfer();
    if (method == "mobile_money")
        return l10n.docPaymentMobileMoney();
    if (method == "card")
        return l10n.docPaymentCard();
    if (method == "internal_wallet")
        return l10n.checkoutWallet();
    if (method == "credit")
        return l10n.checkoutCredit();
    if (method == "prepaid_balance")
        return l10n.checkoutPrepaid();
    // A method code without a translation is shown as it stands, so its combo entry is not blank.
    return QString::fromStdString(method);
}

// Replaces all payment rows. The old field pointers are dropped along with the old widgets, and
// shownMethods_ records what the new rows stand for so that refresh() can tell when they no longer
// fit. Any cursor position or focus in the old rows is lost, so this must not run on each
// keystroke.
void CheckoutSheet::rebuildPaymentRows() {
    const AppLocalizations& l10n = localizationsOf(this);
    CheckoutSheetModel& model = *inputs_.model;
    clearLayout(paymentRows_);
    paymentFields_.clear();
    shownMethods_.clear();
    const auto& drafts = model.payments().drafts();
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        shownMethods_.push_back(drafts[i].method);
        auto* row = new QWidget(paymentsCard_);
        row->setObjectName(QStringLiteral("checkoutPaymentRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* method = new QComboBox(row);
        method->setToolTip(l10n.checkoutMethod());
        // The choices of one row depend on all the drafts, so a method changed in one row can
        // alter the list in another. Rebuilding every row together keeps the lists in agreement.
        for (const std::string& value : methodsOfferedForRow(model.methodAccess(), drafts, i)) {
            method->addItem(methodLabel(value), QString::fromStdString(value));
        }
        // findData() gives -1 when the draft's method is not among those offered. The combo box
        // then shows no selection, and the draft keeps its method.
        method->setCurrentIndex(method->findData(QString::fromStdString(drafts[i].method)));
        // activated fires when the user chooses an entry and not on setCurrentIndex(). The
        // captured i is right as long as the rows match the drafts: after removing row 0 of cash
        // and card, the method lists differ, and the rebuilt card row captures 0 instead of 1.
        connect(method, &QComboBox::activated, this, [this, i, method](int index) {
            const std::string chosen = method->itemData(index).toString().toStdString();
            inputs_.model->editPayments([i, chosen](CheckoutPaymentDrafts& p) { p.setMethod(i, chosen); },
                                        true);
        });
        line->addWidget(method, 1, Qt::AlignBottom);
        auto* amount = amountField(l10n.checkoutAmount(), row);
        amount->setObjectName(QStringLiteral("checkoutPaymentAmount"));
        amount->setText(shownAmount(this, drafts[i].amount));
        amount->installEventFilter(this);
        connect(amount, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // The text is converted before the edit runs, so the lambda carries the plain amount.
            // False marks an edit that leaves the rows as they are.
            inputs_.model->editPayments(
                [i, t = typedAmount(this, text)](CheckoutPaymentDrafts& p) { p.setAmount(i, t); }, false);
        });
        line->addWidget(captioned(l10n.checkoutAmount(), amount, row), 0, Qt::AlignBottom);
        QLineEdit* tendered = nullptr;
        // The tendered field exists for cash alone. Switching a row to or from cash therefore
        // needs a rebuild, which the changed method triggers in refresh().
        if (drafts[i].method == "cash") {
            tendered = amountField(l10n.checkoutTendered(), row);
            tendered->setObjectName(QStringLiteral("checkoutPaymentTendered"));
            tendered->setText(shownAmount(this, drafts[i].tendered));
            tendered->installEventFilter(this);
            connect(tendered, &QLineEdit::textEdited, this, [this, i](const QString& text) {
                inputs_.model->editPayments(
                    [i, t = typedAmount(this, text)](CheckoutPaymentDrafts& p) { p.setTendered(i, t); },
                    false);
            });
            line->addWidget(captioned(l10n.checkoutTendered(), tendered, row), 0, Qt::AlignBottom);
        }
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("checkoutRemovePayment"));
        remove->setText(QStringLiteral("\u2715"));
        remove->setEnabled(model.payments().canRemove());
        connect(remove, &QToolButton::clicked, this, [this, i] {
            inputs_.model->editPayments([i](CheckoutPaymentDrafts& p) { p.remove(i); }, true);
        });
        line->addWidget(remove, 0, Qt::AlignBottom);
        paymentRows_->addWidget(row);
        // The tendered pointer is null for methods other than cash, and both users of this list
        // check for that.
        paymentFields_.emplace_back(amount, tendered);
    }
}

// Replaces all fee rows and stores their number in shownFees_. Since refresh() compares just that
// number, typing a name or value leaves the row, its cursor and its focus untouched.
void CheckoutSheet::rebuildFeeRows() {
    const AppLocalizations& l10n = localizationsOf(this);
    clearLayout(feeRows_);
    const auto& fees = inputs_.model->entries().feeDrafts;
    shownFees_ = fees.size();
    for (std::size_t i = 0; i < fees.size(); ++i) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("checkoutFeeRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // Without the right the cart's fees are kept exactly as they came.
        row->setEnabled(inputs_.canApplyFees);
        auto* name = new QLineEdit(QString::fromStdString(fees[i].name), row);
        name->setPlaceholderText(l10n.checkoutName());
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // The index is checked by at(), which throws for a row that no longer has a draft
            // instead of writing outside the vector.
            inputs_.model->editEntries(
                [i, t = text.toStdString()](CheckoutOrderEntries& e) { e.feeDrafts.at(i).name = t; });
        });
        line->addWidget(name, 1);
        auto* value = amountField(l10n.checkoutValue(), row);
        value->setText(shownAmount(this, fees[i].value));
        connect(value, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            inputs_.model->editEntries(
                [i, t = typedAmount(this, text)](CheckoutOrderEntries& e) { e.feeDrafts.at(i).value = t; });
        });
        line->addWidget(value);
        auto* remove = new QToolButton(row);
        remove->setText(QStringLiteral("\u2715"));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            inputs_.model->editEntries([i](CheckoutOrderEntries& e) {
                // Erasing shifts the later drafts down by one. With three fees, removing index 1
                // leaves two, the count differs from shownFees_, and the rebuilt rows capture 0
                // and 1, so the former third row edits the right draft again.
                e.feeDrafts.erase(e.feeDrafts.begin() + static_cast<std::ptrdiff_t>(i));
            });
        });
        line->addWidget(remove);
        feeRows_->addWidget(row);
    }
}

// Rebuilds the totals from scratch on each refresh. Nothing in this card takes input, so no cursor
// or focus can be lost, and rows can come and go with the amounts.
void CheckoutSheet::refreshSummary() {
    const AppLocalizations& l10n = localizationsOf(this);
    clearLayout(summary_);
    const CartTotals totals = inputs_.model->shownTotals();
    auto* host = summary_->parentWidget();
    const auto row = [&](const QString& label, std::int64_t minor, bool strong = false) {
        auto* line = new QWidget(host);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* name = plainTextLabel(label, line);
        // Totals are whole minor units with 100 to the major unit, and the division happens just
        // for display: 6450 becomes 64.50.
        auto* amount = plainTextLabel(formatChargedMoney(services_.format, double(minor) / 100.0), line);
        if (strong) {
            name->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
            amount->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
        }
        layout->addWidget(name, 1);
        layout->addWidget(amount);
        summary_->addWidget(line);
    };
    row(l10n.posGrandTotal(), totals.grandTotalMinor, true);
    // Without payments the grand total is the sole line, as the remaining rows describe how it is
    // settled.
    if (!inputs_.model->paying()) {
        return;
    }
    row(l10n.checkoutAllocated(), totals.paidTotalMinor);
    // Change, prepaid use and credit appear when above zero: a change of 0 adds no line, 550 adds
    // one for 5.50. The allocated and difference lines stay even at zero.
    if (totals.changeTotalMinor > 0)
        row(l10n.checkoutChange(), totals.changeTotalMinor);
    if (totals.customerBalanceAppliedMinor > 0)
        row(l10n.checkoutPrepaidUsed(), totals.customerBalanceAppliedMinor);
    if (totals.debtAmountMinor > 0)
        row(l10n.checkoutCreditAmount(), totals.debtAmountMinor);
    row(l10n.checkoutDifference(), totals.dueTotalMinor);
}

// Brings the sheet in line with the model. It runs once at the end of construction and then on
// each onChanged call, also while the cashier is typing, so it updates existing fields where it
// can and rebuilds rows when their structure has changed.
void CheckoutSheet::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    CheckoutSheetModel& model = *inputs_.model;
    refreshSummary();
    if (paymentsCard_) {
        const auto& drafts = model.payments().drafts();
        std::vector<std::string> methods;
        for (const PaymentDraft& draft : drafts) {
            methods.push_back(draft.method);
        }
        // The ordered method list stands for the row structure. Adding or removing a draft changes
        // its length and choosing another method changes an entry, while typing an amount changes
        // neither and takes the gentler branch.
        if (methods != shownMethods_) {
            rebuildPaymentRows();
        } else {
            // Equal lists mean one field pair for each draft in the same order, which makes
            // indexing paymentFields_ by i valid here.
            for (std::size_t i = 0; i < drafts.size(); ++i) {
                setTextKeepingCursor(paymentFields_[i].first, drafts[i].amount);
                if (paymentFields_[i].second) {
                    setTextKeepingCursor(paymentFields_[i].second, drafts[i].tendered);
                }
            }
        }
        // Disabled when no further method can be added for the current drafts, so a click does not
        // ask for a row that has none.
        addPayment_->setEnabled(nextAvailablePaymentMethod(model.methodAccess(), drafts).has_value());
    }
    if (model.entries().feeDrafts.size() != shownFees_) {
        rebuildFeeRows();
    }
    // Switching the discount off hides its fields but does not clear them, so the type and value
    // are still there when it is switched on again.
    discountFields_->setVisible(model.entries().discountEnabled);
    customerName_->setText(model.cart().customer ? QString::fromStdString(model.cart().customer->name)
                                                 : l10n.invoicesWalkIn());
    const auto error = model.shownError();
    banner_->setVisible(error.has_value());
    if (error) {
        // A server message wins over the local text. Without one, the validation value is read
        // unchecked, so an error from shownError() must carry at least one of the two.
        bannerText_->setText(error->serverMessage ? QString::fromStdString(*error->serverMessage)
                                                  : checkoutValidationText(l10n, *error->validation));
    }
    // The select button needs both an error and a model that asks for a customer; other errors
    // show their text alone.
    bannerSelect_->setVisible(error && model.needsCustomerPick());
    confirm_->setEnabled(model.canConfirm());
    confirm_->setText(model.submitting() ? l10n.checkoutProcessing() : l10n.docConfirm());
    overlay_->setVisible(model.submitting());
    // Size and stacking are set again on each refresh, so the overlay covers the whole sheet and
    // lies above its sibling widgets whenever submitting makes it visible.
    overlay_->setGeometry(rect());
    overlay_->raise();
}

}  // namespace nelvo
