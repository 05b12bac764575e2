/*
 * Builds the four windows in which a user enters a trade: an offer, an answer to an offer, a
 * direct buy and a new conversation. None of them calls a service; they gather input and finish as
 * accepted or rejected, and the caller acts on the result. The offer composer writes edits
 * straight into a form it shares with its caller, so the values outlive the sheet. The other three
 * keep them in widgets and members behind getters, which have to be read while the window still
 * exists. Where a value is required, the confirming button is disabled while it is missing and
 * checks again when pressed.
 */
#include "features/marketplace/presentation/sheets/marketplace_trade_sheets.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QLabel* boldTitle(const QString& text, const char* name, QWidget* parent) {
    auto* title = NelvoText::label(text, NelvoTextStyle::titleLarge, parent);
    title->setObjectName(QString::fromLatin1(name));
    // The weight is changed on a copy of the label's font, so it takes effect only when setFont()
    // hands the copy back.
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    keepStartAligned(title);
    return title;
}

// A labelled plain-text field showing `lines` lines.
QPlainTextEdit* linesField(QVBoxLayout* column, const QString& label, int lines, const char* name,
                           QWidget* parent) {
    auto* caption = NelvoText::label(label, NelvoTextStyle::labelLarge, parent);
    keepStartAligned(caption);
    column->addWidget(caption);
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Without this a Tab would be typed into the text, and the keyboard could not move on to the
    // next control.
    field->setTabChangesFocus(true);
    // The height is fixed from the font: 4 lines at a line spacing of 16 give 4 * 16 + 20 = 84
    // pixels. Longer text scrolls inside the field instead of stretching the window.
    field->setFixedHeight(QFontMetrics(field->font()).lineSpacing() * lines + 20);
    column->addWidget(field);
    return field;
}

// The text lives in the controller, which the caller creates and listens to; the field shows and
// edits it. It is not marked required because the windows judge the text themselves: the composer
// through numbersRead(), the direct buy through quantity().
FormattedNumberField* numberField(TextController* controller, const QString& label, const char* name,
                                  QWidget* parent) {
    auto* field = new FormattedNumberField(controller, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setLabel(label);
    field->setDecimalPlaces(2);
    field->setRequired(false);
    return field;
}

// Installs the column as the dialog's layout. It adds no spacing of its own, so the gaps are those
// the constructors set with addSpacing().
QVBoxLayout* sheetColumn(QDialog* sheet) {
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    return column;
}

}  // namespace

// The form is shared with the caller and supplies the first quantity and price. The catalogue is
// read only while the picker is filled, so the sheet keeps no reference to it.
MarketplaceOfferComposer::MarketplaceOfferComposer(std::shared_ptr<MarketplaceOfferForm> form,
                                                   const std::vector<PosProduct>& catalogue, QWidget* parent)
    : NelvoSheet(QString(), Look::plain({24, 24, 24, 24}), parent), form_(std::move(form)) {
    const AppLocalizations& t = localizationsOf(this);
    setObjectName(QStringLiteral("marketplaceOfferComposer"));
    QVBoxLayout* column = this->column();
    column->addWidget(boldTitle(t.marketplaceSubmitOffer(), "marketplaceOfferComposerTitle", this));
    column->addSpacing(16);

    product_ = new NelvoDropdown(this);
    product_->setObjectName(QStringLiteral("marketplaceOfferProduct"));
    product_->setLabel(t.marketplaceOfferedProduct());
    // The first entry carries an invalid QVariant, which stands for "no product": the offer is
    // then described by the listing or request itself.
    QList<NelvoDropdownItem> items{{QVariant(), t.marketplaceUseItemContext(), {}}};
    for (const PosProduct& product : catalogue) {
        items.push_back({QString::fromStdString(product.id), QString::fromStdString(product.name), {}});
    }
    product_->setItems(items);
    product_->setValue(QVariant());
    // Picking a product with the id "p1" stores "p1" in the form; going back to the first entry
    // clears productId again, so an earlier pick does not stay in the offer.
    product_->setOnChanged([this](const QVariant& value) {
        product_->setValue(value);
        form_->productId = value.isValid() && !value.toString().isEmpty()
                               ? std::optional<std::string>(value.toString().toStdString())
                               : std::nullopt;
    });
    column->addWidget(product_);
    column->addSpacing(12);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(12);
    // The controllers take their text from the form before their signals are connected, so this
    // first fill does not write back to the form.
    quantityText_ = new TextController(form_->quantity, this);
    priceText_ = new TextController(form_->price, this);
    quantity_ = numberField(quantityText_, t.marketplaceQuantity(), "marketplaceOfferQuantity", this);
    price_ = numberField(priceText_, t.marketplaceOfferPrice(), "marketplaceOfferPrice", this);
    numbers->addWidget(quantity_, 1);
    numbers->addWidget(price_, 1);
    column->addLayout(numbers);
    // The form has to be updated before numbersChanged(), which judges the form and not the field;
    // the other way round the button would lag one edit behind.
    connect(quantityText_, &TextController::textChanged, this, [this](const QString& text) {
        form_->quantity = text;
        numbersChanged();
    });
    connect(priceText_, &TextController::textChanged, this, [this](const QString& text) {
        form_->price = text;
        numbersChanged();
    });
    column->addSpacing(12);

    message_ = linesField(column, t.marketplaceMessage(), 4, "marketplaceOfferMessage", this);
    // The message is copied as typed. It has no part in numbersRead(), so neither the button nor
    // the hint is refreshed here.
    connect(message_, &QPlainTextEdit::textChanged, this,
            [this] { form_->message = message_->toPlainText(); });

    numberMessage_ = NelvoText::label(t.validatorNumber(), NelvoTextStyle::bodySmall, this);
    numberMessage_->setObjectName(QStringLiteral("marketplaceOfferNumberMessage"));
    NelvoText::setTone(numberMessage_, NelvoTextTone::danger);
    keepStartAligned(numberMessage_);
    column->addSpacing(8);
    column->addWidget(numberMessage_);
    column->addSpacing(8);

    send_ = new NelvoButton(t.marketplaceSendOffer(), NelvoButtonVariant::primary, NelvoButtonSize::lg, this);
    send_->setObjectName(QStringLiteral("marketplaceOfferSend"));
    // The form is asked again at the press, so the sheet cannot be accepted with numbers that do
    // not read, whatever state the button is in.
    send_->setOnPressed([this] {
        if (form_->numbersRead()) {
            accept();
        }
    });
    column->addWidget(send_);
    // Sets the first state of hint and button from the form's starting values. It has to come
    // after both widgets exist, since numbersChanged() uses them without a check.
    numbersChanged();
}

// Hint and button follow the same answer: the hint shows exactly when sending is blocked, so the
// user sees why.
void MarketplaceOfferComposer::numbersChanged() {
    const bool read = form_->numbersRead();
    numberMessage_->setVisible(!read);
    send_->setEnabled(read);
}

MarketplaceRespondDialog::MarketplaceRespondDialog(QWidget* parent) : QDialog(parent) {
    const AppLocalizations& t = localizationsOf(this);
    setObjectName(QStringLiteral("marketplaceRespondDialog"));
    QVBoxLayout* column = sheetColumn(this);
    column->addWidget(boldTitle(t.marketplaceRespondOffer(), "marketplaceRespondTitle", this));
    column->addSpacing(16);
    decisionPicker_ = new NelvoDropdown(this);
    decisionPicker_->setObjectName(QStringLiteral("marketplaceRespondDecision"));
    decisionPicker_->setLabel(t.marketplaceDecision());
    QList<NelvoDropdownItem> decisions;
    // The plain codes are the items' values and what decision() returns; only their labels are
    // translated. respondToOffer() passes the chosen code on unchanged.
    for (const char* value : {"accepted", "rejected"}) {
        decisions.push_back({QString::fromLatin1(value), marketplaceStatusLabel(t, value), {}});
    }
    decisionPicker_->setItems(decisions);
    // decision_ already holds its initial "accepted" here, so the picker and decision() agree even
    // if the user never touches the picker.
    decisionPicker_->setValue(QString::fromStdString(decision_));
    decisionPicker_->setOnChanged([this](const QVariant& value) {
        // A pick that reports no value keeps the current decision.
        if (value.isValid() && !value.toString().isEmpty()) {
            decision_ = value.toString().toStdString();
            decisionPicker_->setValue(value);
        }
    });
    column->addWidget(decisionPicker_);
    column->addSpacing(12);
    note_ = linesField(column, t.marketplaceResponseNote(), 4, "marketplaceRespondNote", this);
    column->addSpacing(20);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("marketplaceRespondCancel"));
    cancel_->setOnPressed([this] { reject(); });
    confirm_ = new NelvoButton(t.docConfirm(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    confirm_->setObjectName(QStringLiteral("marketplaceRespondConfirm"));
    confirm_->setOnPressed([this] { accept(); });
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
    setMinimumWidth(420);
}

// Reads the widget at the time of the call, so it needs a living dialog; a caller that waits for
// the end takes the note while "finished" is being emitted.
QString MarketplaceRespondDialog::note() const {
    return note_->toPlainText();
}

MarketplaceDirectBuyDialog::MarketplaceDirectBuyDialog(QWidget* parent) : QDialog(parent) {
    const AppLocalizations& t = localizationsOf(this);
    setObjectName(QStringLiteral("marketplaceDirectBuyDialog"));
    QVBoxLayout* column = sheetColumn(this);
    column->addWidget(boldTitle(t.marketplaceStartCheckout(), "marketplaceDirectBuyTitle", this));
    column->addSpacing(16);
    // The starting "1" is itself a valid quantity, which is why "Continue" is not disabled at
    // first, unlike "Start" in the new conversation sheet.
    quantityText_ = new TextController(QStringLiteral("1"), this);
    column->addWidget(
        numberField(quantityText_, t.marketplaceQuantity(), "marketplaceDirectBuyQuantity", this));
    column->addSpacing(20);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("marketplaceDirectBuyCancel"));
    cancel_->setOnPressed([this] { reject(); });
    continue_ =
        new NelvoButton(t.marketplaceContinue(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    continue_->setObjectName(QStringLiteral("marketplaceDirectBuyContinue"));
    continue_->setOnPressed([this] {
        // An optional counts as true when it holds a value, not when the number is non-zero; the
        // limit of above 0 comes from marketplacePositiveQuantity().
        if (quantity()) {
            accept();
        }
    });
    buttons->addWidget(cancel_);
    buttons->addWidget(continue_);
    column->addLayout(buttons);
    connect(quantityText_, &TextController::textChanged, this,
            [this] { continue_->setEnabled(quantity().has_value()); });
    setMinimumWidth(380);
}

// Worked out from the current text at each call and never stored, so button, press and caller
// judge the same text.
std::optional<double> MarketplaceDirectBuyDialog::quantity() const {
    return marketplacePositiveQuantity(quantityText_->text());
}

MarketplaceNewConversationSheet::MarketplaceNewConversationSheet(
    std::vector<MarketplaceMerchantProfileRecord> merchants, QWidget* parent)
    : NelvoSheet(QString(), Look::plain({24, 24, 24, 24}), parent), merchants_(std::move(merchants)) {
    const AppLocalizations& t = localizationsOf(this);
    setObjectName(QStringLiteral("marketplaceNewConversation"));
    QVBoxLayout* column = this->column();
    column->addWidget(boldTitle(t.marketplaceNewConversation(), "marketplaceNewConversationTitle", this));
    column->addSpacing(20);
    merchant_ = new NelvoDropdown(this);
    merchant_->setObjectName(QStringLiteral("marketplaceNewConversationMerchant"));
    merchant_->setLabel(t.marketplaceMerchant());
    QList<NelvoDropdownItem> items;
    // Loops over the member: the constructor's parameter has been moved from by now and no longer
    // holds the list.
    for (const MarketplaceMerchantProfileRecord& merchant : merchants_) {
        items.push_back(
            {QString::fromStdString(merchant.id), QString::fromStdString(merchant.displayName), {}});
    }
    merchant_->setItems(items);
    // An empty pick is ignored, so chosen_ never becomes empty again once it is set, and "Start"
    // need not be disabled a second time. The handler uses start_, which is created further down,
    // so it must not run before the constructor is done.
    merchant_->setOnChanged([this](const QVariant& value) {
        if (!value.isValid() || value.toString().isEmpty()) {
            return;
        }
        merchant_->setValue(value);
        chosen_ = value.toString().toStdString();
        start_->setEnabled(true);
    });
    column->addWidget(merchant_);
    column->addSpacing(16);
    subject_ = new NelvoInputFrame(this);
    subject_->setObjectName(QStringLiteral("marketplaceNewConversationSubject"));
    subject_->setLabel(t.marketplaceSubjectOptional());
    column->addWidget(subject_);
    column->addSpacing(16);
    message_ =
        linesField(column, t.marketplaceFirstMessageOptional(), 3, "marketplaceNewConversationMessage", this);
    column->addSpacing(24);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::secondary, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("marketplaceNewConversationCancel"));
    cancel_->setOnPressed([this] { reject(); });
    start_ = new NelvoButton(t.marketplaceStart(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    start_->setObjectName(QStringLiteral("marketplaceNewConversationStart"));
    start_->setOnPressed([this] {
        if (chosen_) {
            accept();
        }
    });
    start_->setEnabled(false);
    buttons->addWidget(cancel_);
    buttons->addWidget(start_);
    column->addLayout(buttons);
    column->addSpacing(16);
}

// Subject and message are read from the fields at the time of the call, so this too has to run
// before the sheet is destroyed. Both may be blank; only the merchant is required.
std::optional<MarketplaceThreadContext> MarketplaceNewConversationSheet::context() const {
    if (!chosen_) {
        return std::nullopt;
    }
    return marketplaceMerchantConversation(*chosen_, subject_->editor()->text(), message_->toPlainText());
}

}  // namespace nelvo
