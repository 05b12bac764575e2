/*
 * Shows up to two optional checkout cards, one for a VAT relief certificate and one for a buyer's
 * protected TIN, as a view over a shared checks object. Edits and switches are written straight
 * into that object, and buttons pass its coroutines to the supplied runner. The object's change
 * hook then leads back to a single refresh, which copies the whole state into the widgets. The
 * widgets hold no state of their own that matters, so anything new to display belongs in the
 * checks object and in the refresh. The hook points at this widget, so it is set after building
 * and removed on destruction.
 */
#include "features/sale/presentation/widgets/checkout_fiscal_cards.h"

#include "features/sale/presentation/widgets/checkout_card.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Adds the switch and its hint to the layout itself; the caller only names and connects the
// returned switch. The hint is disabled merely to get the greyed text colour.
QCheckBox* titledSwitch(const QString& title, const QString& subtitle, QVBoxLayout* layout, QWidget* parent) {
    auto* toggle = new QCheckBox(title, parent);
    toggle->setStyleSheet(QStringLiteral("font-weight:bold;"));
    layout->addWidget(toggle);
    auto* hint = plainTextLabel(subtitle, parent);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    layout->addWidget(hint);
    return toggle;
}

// The label serves as placeholder, which vanishes once something is typed; the tooltip keeps it
// available after that.
QLineEdit* labelledField(const QString& label, const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(label);
    field->setToolTip(label);
    return field;
}

QLabel* errorLabel(const QString& objectName, QWidget* parent) {
    auto* label = plainTextLabel(QString(), parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:#B3261E;"));
    return label;
}

QLabel* validMark(const QString& objectName, QWidget* parent) {
    auto* label = plainTextLabel(QString(), parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color:#1B5E20;font-weight:bold;"));
    return label;
}

// No text hides the label and leaves its old content in place, which does no harm because showing
// it again always sets a new text. An empty string that is present still shows the label.
void showText(QLabel* label, const std::optional<std::string>& text) {
    label->setVisible(text.has_value());
    if (text) {
        label->setText(QString::fromStdString(*text));
    }
}

// Refresh runs while the cashier types, and setting the text moves the cursor to the end, so a
// field that already holds the value is left alone. The signals are blocked so that filling a
// field from the state does not look like a change.
void setFieldText(QLineEdit* field, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (field->text() != value) {
        const QSignalBlocker block(field);
        field->setText(value);
    }
}

// Always starts from the plain label passed in, not from the button's current text, so repeated
// refreshes do not pile up hourglasses. Disabling the button keeps a running check from being
// started twice by clicks.
void showBusy(QPushButton* button, const QString& label, bool busy) {
    button->setEnabled(!busy);
    // The busy state reads as an hourglass beside the label.
    button->setText(busy ? QStringLiteral("\u231B ") + label : label);
}

}  // namespace

CheckoutFiscalCards::CheckoutFiscalCards(CheckoutFiscalCardsInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("checkoutFiscalCards"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The order here is the order on screen. A card that is not wanted is never built, and refresh
    // tells this from its switch pointer, so no code outside that check may touch the card's
    // widgets.
    if (inputs_.showVat5) {
        buildVat5Card();
    }
    if (inputs_.showTin) {
        buildTinCard();
    }
    // Set only once the widgets exist, because refresh writes to them. The direct call after it
    // shows whatever the checks already hold, such as values entered before this widget was
    // created.
    inputs_.checks->onChanged = [this] { refresh(); };
    refresh();
}

// The hook captures this widget, so it is dropped first; a change reported during or after the
// disposal then cannot reach a widget that is being destroyed. The checks object is disposed here,
// so its owner should not expect to go on using it with another set of cards.
CheckoutFiscalCards::~CheckoutFiscalCards() {
    inputs_.checks->onChanged = nullptr;
    inputs_.checks->dispose();
}

// The task is moved into the runner; with no runner set, the task object is simply dropped when
// this returns.
void CheckoutFiscalCards::start(QCoro::Task<void> task) {
    if (inputs_.run) {
        inputs_.run(std::move(task));
    }
}

void CheckoutFiscalCards::buildVat5Card() {
    auto* card = checkoutCard(QStringLiteral("checkoutVat5Card"), this);
    auto* layout = new QVBoxLayout(card);
    vat5Switch_ =
        titledSwitch(QStringLiteral("VAT-5 relief certificate"),
                     QStringLiteral("For a sale covered by an approved VAT relief project."), layout, card);
    vat5Switch_->setObjectName(QStringLiteral("checkoutVat5Switch"));
    // Set before the signal is connected, so showing the stored state does not write it back into
    // the checks.
    vat5Switch_->setChecked(inputs_.checks->vat5Enabled());
    connect(vat5Switch_, &QCheckBox::toggled, this, [this](bool on) { inputs_.checks->setVat5Enabled(on); });

    // The fields, button and messages share one container, so a single visibility call folds the
    // whole section away under its switch.
    vat5Fields_ = new QWidget(card);
    auto* fields = new QVBoxLayout(vat5Fields_);
    fields->setContentsMargins(0, 0, 0, 0);
    vat5Project_ =
        labelledField(QStringLiteral("Project number"), QStringLiteral("checkoutVat5Project"), vat5Fields_);
    vat5Certificate_ = labelledField(QStringLiteral("Certificate number"),
                                     QStringLiteral("checkoutVat5Certificate"), vat5Fields_);
    vat5Quantity_ =
        labelledField(QStringLiteral("Quantity"), QStringLiteral("checkoutVat5Quantity"), vat5Fields_);
    // Only a hint for on-screen keyboards: other text can still be entered, and the quantity is
    // passed on as typed.
    vat5Quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    for (QLineEdit* field : {vat5Project_, vat5Certificate_, vat5Quantity_}) {
        fields->addWidget(field);
        // This signal fires for the user's typing only, not for text set by refresh, so there is
        // no loop. An edit in one field sends all three, since the checks object takes them
        // together.
        connect(field, &QLineEdit::textEdited, this, [this] {
            inputs_.checks->setVat5Fields(vat5Project_->text().toStdString(),
                                          vat5Certificate_->text().toStdString(),
                                          vat5Quantity_->text().toStdString());
        });
    }
    auto* actions = new QHBoxLayout;
    vat5Validate_ = new QPushButton(QStringLiteral("Validate with MRA"), vat5Fields_);
    vat5Validate_->setObjectName(QStringLiteral("checkoutVat5Validate"));
    connect(vat5Validate_, &QPushButton::clicked, this,
            [this] { start(inputs_.checks->validateVat5Certificate()); });
    actions->addWidget(vat5Validate_);
    vat5Valid_ = validMark(QStringLiteral("checkoutVat5Valid"), vat5Fields_);
    actions->addWidget(vat5Valid_);
    actions->addStretch(1);
    fields->addLayout(actions);
    vat5Error_ = errorLabel(QStringLiteral("checkoutVat5Error"), vat5Fields_);
    fields->addWidget(vat5Error_);
    layout->addWidget(vat5Fields_);
    // The local variable hides the method of the same name, hence the explicit this. The cast
    // relies on the constructor having installed a vertical layout on the widget before building
    // the cards.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(card);
}

// Nests two levels: the switch reveals the TIN part, and inside it the code part appears only when
// the check says a code is required. Because the code widgets are children of the TIN container,
// switching off hides them too, whatever their own visibility.
void CheckoutFiscalCards::buildTinCard() {
    auto* card = checkoutCard(QStringLiteral("checkoutTinCard"), this);
    auto* layout = new QVBoxLayout(card);
    tinSwitch_ = titledSwitch(
        QStringLiteral("Buyer has a protected TIN"),
        QStringLiteral("For a B2B sale to a buyer MRA requires a purchase-authorization code for."), layout,
        card);
    tinSwitch_->setObjectName(QStringLiteral("checkoutTinSwitch"));
    tinSwitch_->setChecked(inputs_.checks->tinAuthEnabled());
    connect(tinSwitch_, &QCheckBox::toggled, this,
            [this](bool on) { inputs_.checks->setTinAuthEnabled(on); });

    tinFields_ = new QWidget(card);
    auto* fields = new QVBoxLayout(tinFields_);
    fields->setContentsMargins(0, 0, 0, 0);
    buyerTin_ = labelledField(QStringLiteral("Buyer TIN"), QStringLiteral("checkoutBuyerTin"), tinFields_);
    connect(buyerTin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { inputs_.checks->setBuyerTin(text.toStdString()); });
    fields->addWidget(buyerTin_);
    auto* checkRow = new QHBoxLayout;
    tinCheck_ = new QPushButton(QStringLiteral("Check with MRA"), tinFields_);
    tinCheck_->setObjectName(QStringLiteral("checkoutTinCheck"));
    connect(tinCheck_, &QPushButton::clicked, this, [this] { start(inputs_.checks->checkTinRequirement()); });
    checkRow->addWidget(tinCheck_);
    checkRow->addStretch(1);
    fields->addLayout(checkRow);
    tinError_ = errorLabel(QStringLiteral("checkoutTinError"), tinFields_);
    fields->addWidget(tinError_);
    // Holds the verdict for either answer, apart from the error label, so that a failed check and
    // an earlier verdict can be shown or hidden independently.
    tinRequirement_ = plainTextLabel(QString(), tinFields_);
    tinRequirement_->setObjectName(QStringLiteral("checkoutTinRequirement"));
    tinRequirement_->setWordWrap(true);
    fields->addWidget(tinRequirement_);

    codeFields_ = new QWidget(tinFields_);
    auto* code = new QVBoxLayout(codeFields_);
    code->setContentsMargins(0, 0, 0, 0);
    code_ = labelledField(QStringLiteral("Authorization code"), QStringLiteral("checkoutAuthorizationCode"),
                          codeFields_);
    connect(code_, &QLineEdit::textEdited, this,
            [this](const QString& text) { inputs_.checks->setAuthorizationCode(text.toStdString()); });
    code->addWidget(code_);
    auto* validateRow = new QHBoxLayout;
    codeValidate_ = new QPushButton(QStringLiteral("Validate code"), codeFields_);
    codeValidate_->setObjectName(QStringLiteral("checkoutCodeValidate"));
    connect(codeValidate_, &QPushButton::clicked, this,
            [this] { start(inputs_.checks->validateAuthorizationCode()); });
    validateRow->addWidget(codeValidate_);
    codeValid_ = validMark(QStringLiteral("checkoutCodeValid"), codeFields_);
    validateRow->addWidget(codeValid_);
    validateRow->addStretch(1);
    code->addLayout(validateRow);
    codeDetails_ = plainTextLabel(QString(), codeFields_);
    codeDetails_->setObjectName(QStringLiteral("checkoutCodeDetails"));
    codeDetails_->setEnabled(false);
    codeDetails_->setStyleSheet(QStringLiteral("font-size:12px;"));
    code->addWidget(codeDetails_);
    codeError_ = errorLabel(QStringLiteral("checkoutCodeError"), codeFields_);
    code->addWidget(codeError_);
    fields->addWidget(codeFields_);
    layout->addWidget(tinFields_);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(card);
}

// Rewrites every built card from the checks, with no record of what changed, so it can be called
// at any time and as often as needed. It only reads the checks; writing to them from here could
// trigger the hook again.
void CheckoutFiscalCards::refresh() {
    const CheckoutFiscalChecks& checks = *inputs_.checks;
    if (vat5Switch_) {
        vat5Fields_->setVisible(checks.vat5Enabled());
        setFieldText(vat5Project_, checks.vat5ProjectNumber());
        setFieldText(vat5Certificate_, checks.vat5CertificateNumber());
        setFieldText(vat5Quantity_, checks.vat5Quantity());
        showBusy(vat5Validate_, QStringLiteral("Validate with MRA"), checks.vat5Validating());
        const auto& validation = checks.vat5Validation();
        // Stays empty unless a validation exists and succeeded, which hides the mark; a failure is
        // told by the error label alone. The expiry text is appended as it came, and without one
        // the mark reads just "Valid".
        std::optional<std::string> valid;
        if (validation && validation->isValid) {
            valid =
                validation->dateOfExpiry ? "\u2713 Valid until " + *validation->dateOfExpiry : "\u2713 Valid";
        }
        showText(vat5Valid_, valid);
        showText(vat5Error_, checks.vat5Error());
    }
    if (tinSwitch_) {
        tinFields_->setVisible(checks.tinAuthEnabled());
        setFieldText(buyerTin_, checks.buyerTin());
        showBusy(tinCheck_, QStringLiteral("Check with MRA"), checks.tinChecking());
        showText(tinError_, checks.tinError());
        const auto& requirement = checks.tinRequirement();
        // Three cases: no answer yet hides the line, and the two possible answers each get their
        // own sentence. The literals must be UTF-8, as the conversion to QString decodes them as
        // such.
        std::optional<std::string> verdict;
        if (requirement) {
            verdict = requirement->requiresAuthorizationCode
                          ? "This TIN is protected \u2014 an authorization code is required."
                          : "This TIN is not protected \u2014 no authorization code is needed.";
        }
        showText(tinRequirement_, verdict);
        // Hidden as well while no answer is there, so a code cannot be entered before the TIN has
        // been checked.
        codeFields_->setVisible(requirement && requirement->requiresAuthorizationCode);
        setFieldText(code_, checks.authorizationCode());
        showBusy(codeValidate_, QStringLiteral("Validate code"), checks.codeValidating());
        const auto& validation = checks.codeValidation();
        const bool valid = validation && validation->isValid;
        showText(codeValid_, valid ? std::optional<std::string>("\u2713 Valid") : std::nullopt);
        QStringList details;
        // Details are gathered only for a valid code, one line for each value present: a reason
        // and an expiry without an issuer give two lines. After a failed validation the list is
        // empty, so details from an earlier code disappear.
        if (valid) {
            if (validation->authorizationReason)
                details << QStringLiteral("Reason: ") +
                               QString::fromStdString(*validation->authorizationReason);
            if (validation->generatedBy)
                details << QStringLiteral("Generated by: ") +
                               QString::fromStdString(*validation->generatedBy);
            if (validation->expiresOn)
                details << QStringLiteral("Expires: ") + QString::fromStdString(*validation->expiresOn);
        }
        codeDetails_->setVisible(!details.isEmpty());
        codeDetails_->setText(details.join(QLatin1Char('\n')));
        showText(codeError_, checks.codeError());
    }
}

}  // namespace nelvo
