/*
 * Builds the form for a new purchase order or entry, checks it and sends it through
 * PurchaseEditorController. The constructor lays the fields out from a setup loaded beforehand;
 * for an entry, edits of the currency run through onCurrencyChanged(), which shows, fills or
 * clears the exchange rate. Saving goes through submit(), which validates, takes a snapshot with
 * input(), awaits the controller and then closes the sheet or leaves it open with the error. The
 * line cards on screen and lines_ must stay in step, since validation and the request read from
 * lines_.
 */
#include "features/operations/presentation/pages/purchase_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/typed_number.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/analytics.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/select_localized_text.h"
#include "settings/presentation/store_config_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

// An empty id becomes no value, so validate() has one test for nothing being chosen.
std::optional<std::string> idOf(const QVariant& value) {
    const QString id = value.toString();
    return id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
}

QString noProductText(const QWidget* context) {
    // The translations are told apart by position: Arabic, English, French, Chichewa, Portuguese.
    // Swapping two would show the wrong language.
    return selectLocalizedText(localizationsOf(context), QStringLiteral("أضف سطرًا واحدًا على الأقل بمنتج."),
                               QStringLiteral("Add at least one line with a product."),
                               QStringLiteral("Ajoutez au moins une ligne avec un produit."),
                               QStringLiteral("Onjezani mzere umodzi wokhala ndi chinthu."),
                               QStringLiteral("Adicione pelo menos uma linha com um produto."), false);
}

QString negativeCostText(const QWidget* context) {
    return selectLocalizedText(localizationsOf(context),
                               QStringLiteral("لا يمكن أن تكون تكلفة الوحدة سالبة."),
                               QStringLiteral("Unit cost cannot be negative."),
                               QStringLiteral("Le coût unitaire ne peut pas être négatif."),
                               QStringLiteral("Mtengo wa chinthu chimodzi sungakhale wochepera zero."),
                               QStringLiteral("O custo unitário não pode ser negativo."), false);
}

}  // namespace

QString purchasingKeptAsDraftNotice(const QWidget* context) {
    return selectLocalizedText(
        localizationsOf(context),
        QStringLiteral("تعذر الوصول إلى الخدمة: حُفظت كمسودة على هذا الجهاز ولم تُرسل."),
        QStringLiteral("The service could not be reached: kept as a draft on this device, not sent."),
        QStringLiteral("Service injoignable : conservé comme brouillon sur cet appareil, non envoyé."),
        QStringLiteral("Sitinafike ku seva: yasungidwa ngati dongosolo pa chipangizochi, sinatumizidwe."),
        QStringLiteral("Serviço inacessível: guardado como rascunho neste dispositivo, não enviado."), false);
}

// The base class is initialised before the members, so the title can still read setup.mode here;
// setup is moved into setup_ afterwards. The texts come from the parent because the sheet itself
// does not exist yet at that point.
PurchaseEditorSheet::PurchaseEditorSheet(ProviderContainer* container, PurchaseEditorSetup setup,
                                         QWidget* parent)
    : OperationsSheet(setup.mode == PurchaseMode::order ? localizationsOf(parent).purchasesNewOrder()
                                                        : localizationsOf(parent).purchasesNewEntry(),
                      parent),
      container_(container),
      setup_(std::move(setup)) {
    setObjectName(QStringLiteral("purchaseEditorSheet"));
    const AppLocalizations& t = localizationsOf(this);
    // The first choice is made here so that a form can be saved without touching the dropdowns.
    // With an initial branch "b2" the sheet starts on b2; with none and branches b1 and b3 it
    // starts on b1. With neither, branchId_ stays unset and validate() refuses the form.
    if (setup_.initialBranchId && !setup_.initialBranchId->empty()) {
        branchId_ = setup_.initialBranchId;
    } else if (!setup_.branches.empty()) {
        branchId_ = setup_.branches.front().id;
    }
    if (!setup_.suppliers.empty()) {
        supplierId_ = setup_.suppliers.front().id;
    }

    auto* choices = new QHBoxLayout;
    supplier_ = new NelvoDropdown(this);
    supplier_->setObjectName(QStringLiteral("purchaseEditorSupplier"));
    supplier_->setLabel(t.operationsPurchasesSupplier());
    QList<NelvoDropdownItem> suppliers;
    for (const SupplierRecord& record : setup_.suppliers) {
        suppliers.append({qtext(record.id), qtext(record.name), {}});
    }
    supplier_->setItems(suppliers);
    supplier_->setValue(supplierId_ ? qtext(*supplierId_) : QString());
    // supplierId_ is what input() sends, not the dropdown's own value, so the two have to be
    // updated together. The branch below works the same way.
    supplier_->setOnChanged([this](const QVariant& value) {
        supplierId_ = idOf(value);
        supplier_->setValue(value);
    });
    choices->addWidget(supplier_, 1);
    branch_ = new NelvoDropdown(this);
    branch_->setObjectName(QStringLiteral("purchaseEditorBranch"));
    branch_->setLabel(t.docBranch());
    QList<NelvoDropdownItem> branches;
    for (const BranchOption& option : setup_.branches) {
        branches.append({qtext(option.id), qtext(option.name), {}});
    }
    branch_->setItems(branches);
    branch_->setValue(branchId_ ? qtext(*branchId_) : QString());
    branch_->setOnChanged([this](const QVariant& value) {
        branchId_ = idOf(value);
        branch_->setValue(value);
    });
    choices->addWidget(branch_, 1);
    column()->addLayout(choices);

    // For an order these three fields are not created and their pointers stay null, which is why
    // the methods below test them before use.
    if (setup_.mode == PurchaseMode::entry) {
        invoice_ = new NelvoInputFrame(this);
        invoice_->setObjectName(QStringLiteral("purchaseEditorInvoice"));
        invoice_->setLabel(t.operationsPurchasesSupplierInvoiceNumber());
        column()->addWidget(invoice_);
        auto* currencyRow = new QHBoxLayout;
        currency_ = new NelvoInputFrame(this);
        currency_->setObjectName(QStringLiteral("purchaseEditorCurrency"));
        currency_->setLabel(t.purchasesCurrency());
        // Three letters is the length of an ISO 4217 currency code.
        currency_->editor()->setMaxLength(3);
        currency_->editor()->setText(qtext(storeCurrency()));
        connect(currency_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
            // Every typed letter is a capital.
            const QString upper = text.toUpper();
            if (upper != text) {
                // setText() moves the cursor to the end, so its place is saved first. Typing "s"
                // between U and D gives "UsD" with the cursor at 2; the text becomes "USD" and the
                // cursor goes back to 2 instead of 3. setText() does not emit textEdited, so this
                // handler does not call itself.
                const int at = currency_->editor()->cursorPosition();
                currency_->editor()->setText(upper);
                currency_->editor()->setCursorPosition(at);
            }
        });
        connect(currency_->editor(), &QLineEdit::textChanged, this,
                [this](const QString&) { onCurrencyChanged(); });
        currencyRow->addWidget(currency_, 1);
        rate_ = new NelvoInputFrame(this);
        rate_->setObjectName(QStringLiteral("purchaseEditorRate"));
        rate_->setLabel(t.operationsPurchasesExchangeRate());
        rate_->editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // textEdited comes from the user's typing and not from setText(), so a rate filled in by
        // onCurrencyChanged() does not count as edited.
        connect(rate_->editor(), &QLineEdit::textEdited, this, [this](const QString&) {
            rateEdited_ = true;
            rate_->setErrorText({});
        });
        currencyRow->addWidget(rate_, 2);
        column()->addLayout(currencyRow);
        // The store's currency was put in before textChanged was connected, so the rate field's
        // first state has to be worked out by this direct call.
        onCurrencyChanged();
    }

    linesBox_ = new QWidget(this);
    auto* linesColumn = new QVBoxLayout(linesBox_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(10);
    column()->addWidget(linesBox_);
    linesError_ = NelvoText::label({}, NelvoTextStyle::bodySmall, this);
    linesError_->setObjectName(QStringLiteral("purchaseEditorLinesError"));
    NelvoText::setTone(linesError_, NelvoTextTone::danger);
    linesError_->hide();
    column()->addWidget(linesError_);
    addLine_ = new QPushButton(nelvoIcon(NelvoIconName::add), t.transfersAddLine(), this);
    addLine_->setObjectName(QStringLiteral("purchaseEditorAddLine"));
    addLine_->setFlat(true);
    connect(addLine_, &QPushButton::clicked, this, [this] { addLine(); });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addLine_);
    addRow->addStretch(1);
    column()->addLayout(addRow);
    // The editor starts with one line, and removeLine() refuses to take the last one away.
    // linesBox_ and its layout must exist before this call, because addLine() puts the card into
    // them.
    addLine();

    column()->addWidget(NelvoText::label(t.inventoryNotes(), NelvoTextStyle::labelMedium, this));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("purchaseEditorNotes"));
    // Room for three lines of text plus 16 pixels: a line spacing of 18 gives a height of 70.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 16);
    column()->addWidget(notes_);
    save_ = addMainButton(t.commonSave());
    save_->setOnPressed([this] {
        // A refusal is told by the sheet's own snack bar; the central handler would tell it a second
        // time, so the failure is only logged.
        QCoro::Task<void> saving = submit();
        startGuarded(this, std::move(saving), {}, {}, "purchase editor save");
    });
}

PurchaseEditorSheet::~PurchaseEditorSheet() = default;

// Empty when there is no container or the currency is not known. storeCurrency() turns the same
// answer into a plain string, which no longer shows that difference, so submit() passes create()
// both the code and whether it was known.
std::optional<std::string> PurchaseEditorSheet::knownStoreCurrency() const {
    if (!container_) {
        return std::nullopt;
    }
    return purchaseKnownCurrency(container_->read(storeConfigProvider).currency,
                                 container_->read(signedInSessionProvider));
}

std::string PurchaseEditorSheet::storeCurrency() const {
    return purchaseStoreCurrency(knownStoreCurrency());
}

bool PurchaseEditorSheet::rateShown() const {
    // isVisibleTo() tells whether the field would show once the sheet does. isVisible() would be
    // false for as long as the sheet itself is not on screen.
    return rate_ && rate_->isVisibleTo(this);
}

std::string PurchaseEditorSheet::typedRate() const {
    return rate_ ? numberFieldRawText(rate_->editor()->text(), numberMarksOf(this)).toStdString()
                 : std::string();
}

// Decides from the typed currency whether a rate is needed. If not, the rate is emptied and
// hidden; if so, it is shown with a help text naming both currencies and filled from the known
// rates, unless the user has typed one.
void PurchaseEditorSheet::onCurrencyChanged() {
    if (!currency_ || !rate_) {
        return;
    }
    const std::string store = storeCurrency();
    const std::string typed = currency_->editor()->text().toStdString();
    if (!purchaseNeedsExchangeRate(typed, store)) {
        // Hiding alone would not be enough: input() reads the rate field whenever it exists,
        // visible or not, so an old rate would be sent along.
        rate_->editor()->clear();
        rate_->setErrorText({});
        // Forgetting the edit lets the next foreign currency be filled in again. If the user types
        // a rate, goes back to the store's currency and then enters a foreign one, the rate is
        // looked up afresh.
        rateEdited_ = false;
        rate_->hide();
        return;
    }
    const std::string code = normalisedCurrencyCode(typed);
    rate_->setSupportingText(
        localizationsOf(this).operationsPurchasesExchangeRateHelp(qtext(code), qtext(store)));
    rate_->show();
    // A rate typed by hand stays as it is while the currency changes from one foreign code to
    // another.
    if (rateEdited_ || !container_) {
        return;
    }
    // Rates that are still loading or failed to load count as an empty list. The provider is read
    // again at the next change of the currency.
    const AsyncValue<std::vector<ExchangeRateEntry>> rates = container_->read(exchangeRatesProvider);
    const std::vector<ExchangeRateEntry>* known = rates.valueOrNull();
    const std::optional<double> rate =
        prefilledExchangeRate(known ? *known : std::vector<ExchangeRateEntry>{}, code, store);
    if (rate) {
        // The number is written with the language's marks, as typedRate() will read it back with
        // the same ones. rateEdited_ stays false, so a later change of currency may replace this
        // text.
        rate_->editor()->setText(typedNumberText(qtext(exchangeRateFieldText(*rate)), numberMarksOf(this)));
    }
}

// Adds one card with a product picker, a quantity starting at 1 and a unit cost starting at 0.
// Everything in the line is a child of the card, so deleting the card frees the whole line and the
// LineWidgets entry is just a set of borrowed pointers.
void PurchaseEditorSheet::addLine() {
    const AppLocalizations& t = localizationsOf(this);
    LineWidgets line;
    line.card = new QFrame(linesBox_);
    line.card->setObjectName(QStringLiteral("purchaseEditorLine"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The selector uses the object name, so the border is drawn on the card and not on the widgets
    // inside it.
    line.card->setStyleSheet(
        QStringLiteral("#purchaseEditorLine { border: 1px solid %1; border-radius: 12px; }")
            .arg(QColor::fromRgba(tokens.border).name()));
    auto* cardColumn = new QVBoxLayout(line.card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    line.product = new OperationsProductPicker(setup_.products, true, line.card);
    line.product->setLabel(t.transfersProduct());
    top->addWidget(line.product, 1);
    line.remove = new QToolButton(line.card);
    line.remove->setObjectName(QStringLiteral("purchaseEditorRemoveLine"));
    line.remove->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                                    QColor::fromRgba(NelvoTheme::current().tokens.textPrimary),
                                    QSize(18, 18)));
    line.remove->setAutoRaise(true);
    top->addWidget(line.remove, 0, Qt::AlignTop);
    cardColumn->addLayout(top);
    auto* figures = new QHBoxLayout;
    line.quantity = new TextController(QStringLiteral("1"), line.card);
    line.quantityField = new FormattedNumberField(line.quantity, line.card);
    line.quantityField->setLabel(t.transfersQuantity());
    line.quantityField->setDecimalPlaces(2);
    line.quantityField->setRequired(false);
    figures->addWidget(line.quantityField, 1);
    line.unitCost = new TextController(QStringLiteral("0"), line.card);
    line.unitCostField = new FormattedNumberField(line.unitCost, line.card);
    line.unitCostField->setLabel(t.operationsPurchasesUnitCost());
    line.unitCostField->setDecimalPlaces(2);
    line.unitCostField->setRequired(false);
    figures->addWidget(line.unitCostField, 1);
    cardColumn->addLayout(figures);
    linesBox_->layout()->addWidget(line.card);
    // A layout shows a widget added to a shown parent only from the event loop; the new line is
    // there at once, with its remove button.
    line.card->show();
    // The handler keeps the card and looks up its index at the click, because indexes shift. With
    // lines A, B and C, removing A moves C from index 2 to 1, and a stored index would then miss
    // it.
    QWidget* card = line.card;
    connect(line.remove, &QToolButton::clicked, this, [this, card] {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].card == card) {
                removeLine(i);
                return;
            }
        }
    });
    lines_.push_back(line);
    // Runs after the new line is in the list, so going from one line to two also brings back the
    // button on the first.
    for (const LineWidgets& each : lines_) {
        each.remove->setVisible(lines_.size() > 1);
    }
}

void PurchaseEditorSheet::removeLine(std::size_t index) {
    // Ignores an index out of range and keeps the last line, so the form is not left without one.
    if (index >= lines_.size() || lines_.size() < 2) {
        return;
    }
    // The call usually comes from the clicked signal of a button inside this card. Deleting the
    // card at once would destroy the button while it is still emitting, so deletion waits for the
    // event loop and the card is hidden meanwhile.
    lines_[index].card->deleteLater();
    lines_[index].card->hide();
    // From here on validate() and input() no longer see the line, even though its widgets still
    // exist for a moment.
    lines_.erase(lines_.begin() + std::ptrdiff_t(index));
    for (const LineWidgets& each : lines_) {
        each.remove->setVisible(lines_.size() > 1);
    }
}

// Takes a copy of the form as typed, without judging it: ids that are not set become empty
// strings, and figures stay text. Lines keep their order on screen, and one without a product is
// included so that purchaseLinesProblem() can judge the whole list.
PurchaseEditorInput PurchaseEditorSheet::input() const {
    PurchaseEditorInput input;
    input.mode = setup_.mode;
    input.storeId = setup_.storeId;
    input.branchId = branchId_.value_or(std::string());
    input.supplierId = supplierId_.value_or(std::string());
    if (currency_) {
        input.currencyText = currency_->editor()->text().toStdString();
    }
    if (rate_) {
        input.exchangeRateText = typedRate();
    }
    if (invoice_) {
        input.supplierInvoiceNumber = invoice_->editor()->text().toStdString();
    }
    input.notes = notes_->toPlainText().toStdString();
    for (const LineWidgets& line : lines_) {
        PurchaseLineInput values;
        values.productId = line.product->productId();
        values.quantityText = line.quantity->text().toStdString();
        values.unitCostText = line.unitCost->text().toStdString();
        input.lines.push_back(std::move(values));
    }
    return input;
}

// Goes through the rate and the lines without stopping at the first failure, so both messages can
// show together. Messages from an earlier attempt are cleared when their part is now valid.
bool PurchaseEditorSheet::validate() {
    const AppLocalizations& t = localizationsOf(this);
    bool valid = true;
    if (rate_ && rate_->isVisibleTo(this)) {
        const bool rateValid = validExchangeRateText(typedRate());
        rate_->setErrorText(rateValid ? QString() : t.operationsPurchasesExchangeRateRequired());
        valid = valid && rateValid;
    }
    // The lines yield a single problem at a time, which is why one label is enough for all of
    // them.
    switch (purchaseLinesProblem(input().lines)) {
        case PurchaseLinesProblem::none:
            linesError_->hide();
            break;
        case PurchaseLinesProblem::noProduct:
            linesError_->setText(noProductText(this));
            linesError_->show();
            valid = false;
            break;
        case PurchaseLinesProblem::quantityNotPositive:
            linesError_->setText(t.inventoryInvalidQty());
            linesError_->show();
            valid = false;
            break;
        case PurchaseLinesProblem::costNegative:
            linesError_->setText(negativeCostText(this));
            linesError_->show();
            valid = false;
            break;
    }
    // Both ids are required here because input() would otherwise pass an unset one on as an empty
    // string.
    return valid && supplierId_ && branchId_;
}

QCoro::Task<void> PurchaseEditorSheet::submit() {
    // The saving() test keeps a second press from sending the same purchase twice while the first
    // request is running.
    if (saving() || !container_ || !validate()) {
        co_return;
    }
    // Taken before the wait, so what is sent is exactly what was validated.
    PurchaseEditorInput values = input();
    std::string supplierName;
    // The name is needed for the title alone; the request identifies the supplier by id. It stays
    // empty if the id is not in the list.
    for (const SupplierRecord& supplier : setup_.suppliers) {
        if (supplier.id == values.supplierId) {
            supplierName = supplier.name;
        }
    }
    const std::optional<std::string> knownCurrency = knownStoreCurrency();
    const std::string store = purchaseStoreCurrency(knownCurrency);
    const std::string title = purchaseDraftTitle(values.mode, supplierName);
    // The sheet can be destroyed while the request runs. After the co_await, members may be
    // reached only through this pointer, once it has been tested.
    QPointer<PurchaseEditorSheet> self(this);
    ProviderContainer* container = container_;
    setSaving(true);
    // The exception is kept rather than handled in the catch block, so that success and failure
    // share the same test of self and the same end of the saving state.
    std::exception_ptr failure;
    bool keptAsDraft = false;
    try {
        // The controller is a temporary and is gone at the end of this statement, while its task
        // runs on. That works because create() takes its arguments by value and copies the
        // container pointer before it first suspends.
        QCoro::Task<bool> creating = PurchaseEditorController(container).create(
            std::move(values), store, knownCurrency.has_value(), title);
        keptAsDraft = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        // With no sheet left to show a message on, the failure still goes to the guard that
        // started the task.
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    self->setSaving(false);
    if (failure) {
        // Refused: everything stays as typed, and the user is told why.
        SnackBar::showError(self, NelvoErrorText::of(self, failure));
        std::rethrow_exception(failure);
    }
    if (keptAsDraft) {
        SnackBar::show(self, purchasingKeptAsDraftNotice(self));
    }
    // Reached for a sent purchase and for one kept as a draft alike; a failure has already left
    // above with the sheet open.
    self->accept();
}

}  // namespace nelvo
