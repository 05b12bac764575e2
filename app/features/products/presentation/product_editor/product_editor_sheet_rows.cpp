/*
 * Builds the cards and rows with which a product's units, variants, modifier groups, options and
 * important dates are edited. A constructor hands its inputs pointers into a shared draft, wires
 * the chips to handlers, and ends with refresh, which copies draft state back into the heading,
 * chips, date or nested cards. Control leaves through callbacks: `changed` after edits that other
 * widgets show, `edited` for the rest. A group card also owns the list of its option cards and
 * matches it to the draft on each refresh. Validation runs separately, on demand, and leaves
 * messages on the failing fields.
 */
#include "features/products/presentation/product_editor/product_editor_sheet_rows.h"

#include "design_system/controls/date_picker_field.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/products/domain/product_field_limits.h"
#include "features/products/presentation/product_editor/product_editor_field_grid.h"
#include "features/products/presentation/product_editor/product_editor_validation.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

using namespace product_editor_ui;
using product_editor::UnitRole;

namespace {

const AppLocalizations& textsFor(const QWidget* widget) {
    return localizationsOf(widget);
}

QString translationsTitle(const AppLocalizations& l10n, const QString& label) {
    return label + QStringLiteral(" - ") + l10n.languageLabel();
}

// Whitespace counts as missing, so "  " fails while " kg " passes. The error text is written on
// both outcomes, so a message from an earlier check goes away once the field is filled.
bool checkRequired(NelvoInputFrame* frame, const AppLocalizations& l10n) {
    const bool blank = frame->editor()->text().trimmed().isEmpty();
    frame->setErrorText(blank ? l10n.commonRequired() : QString());
    return !blank;
}

// The editor's text is judged as typed, without trimming here. As with the required check, a
// passing value also clears the previous message.
bool checkPrecision(NelvoInputFrame* frame, const AppLocalizations& l10n) {
    const bool valid = product_editor::isPrecisionInRange(frame->editor()->text());
    frame->setErrorText(valid ? QString() : l10n.productPrecisionHint());
    return valid;
}

// The field checks the number, its range and its decimals as every number field does.
NumberRules decimalRules(int decimals, std::optional<double> minimum, double maximum) {
    // The minimum stays optional so that a caller can leave the lower side open: variant stock
    // passes nullopt, while the price fields pass the negated money limit.
    NumberRules rules;
    rules.decimals = decimals;
    rules.minValue = minimum;
    rules.maxValue = maximum;
    return rules;
}

}  // namespace

// The object name does double duty: cardStyle builds the style from it, and buildHeading derives
// its children's names from it, so "productEditorUnitCard" yields "productEditorUnitCardTitle" and
// "productEditorUnitCardRemove". Cards of one kind share the same name.
ProductEditorCard::ProductEditorCard(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setStyleSheet(cardStyle(objectName));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(14, 12, 14, 14);
    column_->setSpacing(10);
}

// Must run once in a derived constructor before the first setHeading or setRemovable, because
// title_ and remove_ are null until then. It also has to come before other content is added to
// column_, since the heading takes the next free place in that layout.
void ProductEditorCard::buildHeading(const QString& fallback, bool bold, bool closeIcon,
                                     std::function<void()> remove) {
    fallback_ = fallback;
    auto* heading = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(objectName() + QStringLiteral("Title"));
    // Names are typed by users; with plain text a name such as "<b>Box</b>" shows its characters
    // instead of being read as markup.
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet(bold ? QStringLiteral("font-weight:bold;border:none;")
                               : QStringLiteral("border:none;"));
    // The stretch of 1 gives the title the spare width and keeps the remove button at the far end.
    heading->addWidget(title_, 1);
    remove_ = removeButton(objectName() + QStringLiteral("Remove"), textsFor(this).commonDelete(), closeIcon,
                           std::move(remove), this);
    heading->addWidget(remove_);
    column_->addLayout(heading);
}

// Only the shown text is trimmed, the draft keeps what was typed. "  Box " is shown as "Box", and
// a name of spaces brings back the fallback given to buildHeading.
void ProductEditorCard::setHeading(const std::string& name) {
    const QString trimmed = QString::fromStdString(name).trimmed();
    title_->setText(trimmed.isEmpty() ? fallback_ : trimmed);
}

// The callbacks parameter is moved into callbacks_ before the body runs, so the body has to read
// the member. `changed` and `roleChanged` are called without a check for an empty function, so the
// caller must supply both.
UnitRow::UnitRow(std::shared_ptr<product_editor::UnitDraft> draft, ProductEditorCardCallbacks callbacks,
                 std::function<void(UnitRole, bool)> roleChanged, QWidget* parent)
    : ProductEditorCard(QStringLiteral("productEditorUnitCard"), parent),
      draft_(std::move(draft)),
      callbacks_(std::move(callbacks)) {
    // A card made without a parent looks up its texts through itself, so the parent may be null
    // here.
    const AppLocalizations& l10n = textsFor(parent ? parent : this);
    buildHeading(l10n.productNewUnit(), true, false, callbacks_.remove);
    auto* fields = new QWidget(this);
    auto* grid = new ProductEditorFieldGrid(fields);
    // The field receives the address of a member of the draft. That address holds for the card's
    // life because draft_ shares ownership of the draft, even if the list holding the shared
    // pointers grows or moves.
    code_ = textField(QStringLiteral("productEditorUnitCode"), l10n.productCode(), &draft_->code,
                      callbacks_.changed, fields);
    name_ = textField(QStringLiteral("productEditorUnitName"), l10n.checkoutName(), &draft_->name,
                      callbacks_.changed, fields);
    type_ = new NelvoDropdown(fields);
    type_->setObjectName(QStringLiteral("productEditorUnitType"));
    type_->setLabel(l10n.productUnitType());
    fillTypes();
    type_->setOnChanged([this](const QVariant& value) {
        // The choice is normalised before it is stored, and the items are rebuilt afterwards
        // because the list on offer depends on the type the draft holds now.
        draft_->unitType = product_editor::UnitDraft::normalizeUnitType(value.toString().toStdString());
        fillTypes();
        callbacks_.changed();
    });
    NumberRules factorRules;
    factorRules.decimals = 4;
    // Returning nullopt accepts the text, returning a string rejects it with that message. The
    // hint is looked up when the check runs, not when the card is built.
    factorRules.extra = [this](const QString& text) -> std::optional<QString> {
        if (product_editor::isPositiveFactor(text)) {
            return std::nullopt;
        }
        return textsFor(this).productConversionFactorHint();
    };
    factor_ = numberField(QStringLiteral("productEditorUnitFactor"), l10n.productConversionFactor(),
                          &draft_->factor, factorRules, callbacks_.edited, fields);
    precision_ = wholeNumberField(QStringLiteral("productEditorUnitPrecision"), l10n.productPrecision(),
                                  &draft_->precision, callbacks_.edited, fields);
    // The element type is spelled out because the members have different pointer types, from which
    // a bare braced list could not be deduced. The order here is the order in which the fields
    // enter the grid.
    for (QWidget* field : std::initializer_list<QWidget*>{code_, name_, type_, factor_, precision_}) {
        grid->addWidget(field);
    }
    column_->addWidget(fields);
    column_->addWidget(
        new LocalizedTextFields(QStringLiteral("productEditorUnitTranslations"), &draft_->localizedName,
                                translationsTitle(l10n, l10n.checkoutName()), 1, callbacks_.changed, this));
    // The click only reports the role and its new state; unlike the flags on the other cards, the
    // draft is not written here, so the owner of the list decides what happens to the other units.
    // roleChanged is captured by copy because the constructor's parameter is gone by the time a
    // chip is clicked.
    const auto roleChip = [&](const char* name, const QString& label, UnitRole role) {
        return chip(
            QString::fromLatin1(name), label, false, [roleChanged, role](bool on) { roleChanged(role, on); },
            this);
    };
    base_ = roleChip("productEditorUnitBase", l10n.productBaseUnit(), UnitRole::base);
    sale_ = roleChip("productEditorUnitSale", l10n.productSaleUnit(), UnitRole::sale);
    purchase_ = roleChip("productEditorUnitPurchase", l10n.productPurchaseUnit(), UnitRole::purchase);
    column_->addWidget(wrapRow({base_, sale_, purchase_}, this));
    // The chips were created unchecked, so this first refresh gives them the draft's real roles.
    refresh();
}

// The draft's own type is passed to the option lookup and its normalised form is selected. The
// draft itself is not rewritten by this; that happens when the user picks a type.
void UnitRow::fillTypes() {
    QList<NelvoDropdownItem> items;
    for (const std::string& type : product_editor::UnitDraft::unitTypeOptionsFor(draft_->unitType)) {
        // Both texts of the item are the type itself, so the change handler gets back a string it
        // can normalise and store directly.
        items.append({QString::fromStdString(type), QString::fromStdString(type), {}});
    }
    type_->setItems(items);
    type_->setValue(QString::fromStdString(product_editor::UnitDraft::normalizeUnitType(draft_->unitType)));
}

// Restores what can change from outside the card: the heading follows the name, and the role chips
// follow flags that roleChanged may have altered on this or another unit. The text and number
// inputs are not reloaded.
void UnitRow::refresh() {
    setHeading(draft_->name);
    base_->setChecked(draft_->isBaseUnit);
    sale_->setChecked(draft_->isSaleUnit);
    purchase_->setChecked(draft_->isPurchaseUnit);
}

// Whether a unit may go depends on the rest of the list, which the card does not know, so its
// owner decides and calls this.
void UnitRow::setRemovable(bool removable) {
    remove_->setVisible(removable);
}

// Each check stands to the left of && so that it runs even after an earlier failure; with `valid`
// first, a blank code would stop the name, factor and precision from showing their messages. The
// factor field's own validate yields a true value on an error, hence the negation.
bool UnitRow::validate() {
    const AppLocalizations& l10n = textsFor(this);
    bool valid = checkRequired(code_, l10n);
    valid = checkRequired(name_, l10n) && valid;
    valid = !factor_->validate() && valid;
    valid = checkPrecision(precision_, l10n) && valid;
    return valid;
}

// The callbacks are not kept as a member here, so handlers that outlive the constructor take their
// own copy of `changed`.
VariantRow::VariantRow(std::shared_ptr<product_editor::VariantDraft> draft,
                       ProductEditorCardCallbacks callbacks, std::function<void(bool)> defaultChanged,
                       QWidget* parent)
    : ProductEditorCard(QStringLiteral("productEditorVariantCard"), parent), draft_(std::move(draft)) {
    const AppLocalizations& l10n = textsFor(parent ? parent : this);
    buildHeading(l10n.productNewVariant(), true, false, callbacks.remove);
    auto* fields = new QWidget(this);
    auto* grid = new ProductEditorFieldGrid(fields);
    grid->addWidget(textField(QStringLiteral("productEditorVariantName"), l10n.productVariantName(),
                              &draft_->name, callbacks.changed, fields));
    grid->addWidget(textField(QStringLiteral("productEditorVariantSku"), l10n.productSku(), &draft_->sku,
                              callbacks.edited, fields));
    grid->addWidget(textField(QStringLiteral("productEditorVariantBarcode"), l10n.productVariantBarcode(),
                              &draft_->barcode, callbacks.edited, fields));
    // The range is symmetric around zero because this is an adjustment: a variant can cost less
    // than the product as well as more.
    price_ = numberField(QStringLiteral("productEditorVariantPrice"), l10n.productPriceAdjustment(),
                         &draft_->priceAdjustment, decimalRules(2, -kProductMoneyLimit, kProductMoneyLimit),
                         callbacks.edited, fields);
    // No minimum is passed, so the rules carry only an upper limit and three decimals for the
    // stock.
    stock_ = numberField(QStringLiteral("productEditorVariantStock"), l10n.productStockOnHand(),
                         &draft_->stockOnHand, decimalRules(3, std::nullopt, kProductStockLimit),
                         callbacks.edited, fields);
    grid->addWidget(price_);
    grid->addWidget(stock_);
    column_->addWidget(fields);
    column_->addWidget(new LocalizedTextFields(
        QStringLiteral("productEditorVariantTranslations"), &draft_->localizedName,
        translationsTitle(l10n, l10n.productVariantName()), 1, callbacks.changed, this));
    // This click goes straight to the owner and does not touch isDefault, whereas the two chips
    // below write their own flag first. The result comes back through refresh.
    default_ = chip(QStringLiteral("productEditorVariantDefault"), l10n.commonDefault(), false,
                    std::move(defaultChanged), this);
    // The flag is stored before `changed` runs, so whatever redraws in response already reads the
    // new value.
    active_ = chip(
        QStringLiteral("productEditorVariantActive"), l10n.commonActive(), false,
        [this, changed = callbacks.changed](bool on) {
            draft_->isActive = on;
            changed();
        },
        this);
    track_ = chip(
        QStringLiteral("productEditorVariantTrack"), l10n.productVariantTrackInventory(), false,
        [this, changed = callbacks.changed](bool on) {
            draft_->trackInventory = on;
            changed();
        },
        this);
    column_->addWidget(wrapRow({default_, active_, track_}, this));
    refresh();
}

void VariantRow::refresh() {
    setHeading(draft_->name);
    default_->setChecked(draft_->isDefault);
    active_->setChecked(draft_->isActive);
    track_->setChecked(draft_->trackInventory);
}

// Price and stock are both checked even if the first fails. Name, SKU and barcode take no part, so
// a variant without a name passes here and shows the fallback heading.
bool VariantRow::validate() {
    bool valid = !price_->validate();
    valid = !stock_->validate() && valid;
    return valid;
}

OptionRow::OptionRow(std::shared_ptr<product_editor::ModifierOptionDraft> draft,
                     ProductEditorCardCallbacks callbacks, QWidget* parent)
    : ProductEditorCard(QStringLiteral("productEditorOptionCard"), parent), draft_(std::move(draft)) {
    const AppLocalizations& l10n = textsFor(parent ? parent : this);
    buildHeading(l10n.productOption(), false, true, callbacks.remove);
    auto* fields = new QWidget(this);
    auto* grid = new ProductEditorFieldGrid(fields);
    grid->addWidget(textField(QStringLiteral("productEditorOptionName"), l10n.productOptionName(),
                              &draft_->name, callbacks.changed, fields));
    price_ = numberField(QStringLiteral("productEditorOptionPrice"), l10n.productPriceImpact(),
                         &draft_->priceAdjustment, decimalRules(2, -kProductMoneyLimit, kProductMoneyLimit),
                         callbacks.edited, fields);
    grid->addWidget(price_);
    column_->addWidget(fields);
    column_->addWidget(new LocalizedTextFields(
        QStringLiteral("productEditorOptionTranslations"), &draft_->localizedName,
        translationsTitle(l10n, l10n.productOptionName()), 1, callbacks.changed, this));
    // One helper serves three flags by taking a pointer to the bool member. The start state is
    // read from the draft at this point, because these chips are not kept as members and refresh
    // sets only the heading. The inner handler copies the member pointer and `changed`, as both
    // locals end with the constructor.
    const auto flagChip = [&](const char* name, const QString& label,
                              bool product_editor::ModifierOptionDraft::*flag) {
        return chip(
            QString::fromLatin1(name), label, (*draft_).*flag,
            [this, flag, changed = callbacks.changed](bool on) {
                (*draft_).*flag = on;
                changed();
            },
            this);
    };
    column_->addWidget(
        wrapRow({flagChip("productEditorOptionDefault", l10n.commonDefault(),
                          &product_editor::ModifierOptionDraft::isDefault),
                 flagChip("productEditorOptionActive", l10n.commonActive(),
                          &product_editor::ModifierOptionDraft::isActive),
                 flagChip("productEditorOptionAffectsInventory", l10n.productAffectsInventory(),
                          &product_editor::ModifierOptionDraft::affectsInventory)},
                this));
    refresh();
}

void OptionRow::refresh() {
    setHeading(draft_->name);
}

bool OptionRow::validate() {
    return !price_->validate();
}

// The option list lives inside this card: its layout is created empty here, and the final refresh
// fills it with one row per option already in the draft.
GroupCard::GroupCard(std::shared_ptr<product_editor::ModifierGroupDraft> draft,
                     ProductEditorCardCallbacks callbacks, QWidget* parent)
    : ProductEditorCard(QStringLiteral("productEditorGroupCard"), parent),
      draft_(std::move(draft)),
      callbacks_(std::move(callbacks)) {
    const AppLocalizations& l10n = textsFor(parent ? parent : this);
    buildHeading(l10n.productNewGroup(), true, false, callbacks_.remove);
    auto* fields = new QWidget(this);
    auto* grid = new ProductEditorFieldGrid(fields);
    grid->addWidget(textField(QStringLiteral("productEditorGroupName"), l10n.productGroupName(),
                              &draft_->name, callbacks_.changed, fields));
    // Kept as a member because the Required chip rewrites its text; the maximum is not kept since
    // nothing in the card reads it again.
    min_ = wholeNumberField(QStringLiteral("productEditorGroupMin"), l10n.productMinimumSelect(),
                            &draft_->minSelect, callbacks_.edited, fields);
    grid->addWidget(min_);
    grid->addWidget(wholeNumberField(QStringLiteral("productEditorGroupMax"), l10n.productMaximumSelect(),
                                     &draft_->maxSelect, callbacks_.edited, fields));
    column_->addWidget(fields);
    column_->addWidget(new LocalizedTextFields(
        QStringLiteral("productEditorGroupTranslations"), &draft_->localizedName,
        translationsTitle(l10n, l10n.productGroupName()), 1, callbacks_.changed, this));
    required_ = chip(
        QStringLiteral("productEditorGroupRequired"), l10n.productRequired(), false,
        [this](bool on) {
            draft_->setRequired(on);
            // setRequired works on the draft, and refresh does not reload number inputs, so the
            // minimum is copied back here to keep the field in step with minSelect.
            min_->editor()->setText(QString::fromStdString(draft_->minSelect));
            callbacks_.changed();
        },
        this);
    quantity_ = chip(
        QStringLiteral("productEditorGroupAllowQuantity"), l10n.productAllowQuantity(), false,
        [this](bool on) {
            draft_->allowsQuantity = on;
            callbacks_.changed();
        },
        this);
    column_->addWidget(wrapRow({required_, quantity_}, this));
    options_ = new QVBoxLayout;
    options_->setSpacing(8);
    column_->addLayout(options_);
    auto* add = textButton(
        QStringLiteral("productEditorGroupAddOption"), l10n.productAddOption(),
        [this] {
            // Only the draft is added. Its row appears when the redraw started by `changed`
            // reaches refresh, which makes cards for new drafts.
            draft_->options.push_back(std::make_shared<product_editor::ModifierOptionDraft>());
            callbacks_.changed();
        },
        this);
    column_->addWidget(add, 0, Qt::AlignLeading);
    refresh();
}

void GroupCard::refresh() {
    setHeading(draft_->name);
    required_->setChecked(draft_->isRequired);
    quantity_->setChecked(draft_->allowsQuantity);
    // Rows are matched by the draft's address, so existing rows survive a refresh along with their
    // focus and half-typed text; the function below runs only for options that have no row yet.
    syncCards(options_, draft_->options, optionRows_,
              [this](const std::shared_ptr<product_editor::ModifierOptionDraft>& option) {
                  ProductEditorCardCallbacks callbacks;
                  callbacks.changed = callbacks_.changed;
                  callbacks.edited = callbacks_.edited;
                  // The raw pointer serves as an identity and is compared, never dereferenced. An
                  // index would go stale once an earlier option was removed.
                  const product_editor::ModifierOptionDraft* key = option.get();
                  callbacks.remove = [this, key] {
                      auto& options = draft_->options;
                      // With options A, B, C and the key of B, A and C remain in order. The draft
                      // leaves the list before `changed` runs, so the following refresh finds no
                      // entry for that row and drops it.
                      options.erase(
                          std::remove_if(options.begin(), options.end(),
                                         [key](const auto& candidate) { return candidate.get() == key; }),
                          options.end());
                      callbacks_.changed();
                  };
                  return new OptionRow(option, std::move(callbacks), this);
              });
}

// Goes through the option rows alone, so a group without options passes. Every live row is
// checked, even after a failure, so that all messages show at once.
bool GroupCard::validate() {
    bool valid = true;
    for (auto& [draft, row] : optionRows_) {
        // The map holds QPointers, which turn null when Qt destroys the row, so an entry can
        // outlast its widget.
        if (row) {
            valid = row->validate() && valid;
        }
    }
    return valid;
}

// `changed` is needed by both the label field and the date handler and is therefore copied, while
// `remove` has a single user and is moved.
ImportantDateRow::ImportantDateRow(
    std::shared_ptr<product_editor::ImportantDateDraft> draft, std::function<void()> changed,
    std::function<void()> remove,
    const std::function<std::optional<QDate>(QWidget*, const DatePickerRequest&)>& picker, QWidget* parent)
    : QWidget(parent), draft_(std::move(draft)) {
    setObjectName(QStringLiteral("productEditorImportantDate"));
    const AppLocalizations& l10n = localizationsOf(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(textField(QStringLiteral("productEditorImportantDateLabel"),
                             l10n.productImportantDateLabel(), &draft_->label, changed, this),
                   1);
    date_ = new DatePickerField(this);
    date_->setObjectName(QStringLiteral("productEditorImportantDateDate"));
    date_->setLabel(l10n.productImportantDateDate());
    date_->setHint(l10n.productExpiryDateNone());
    // An empty picker leaves the date field with the one it already has.
    if (picker) {
        date_->setPicker(picker);
    }
    // Clearing the date arrives as nullopt and empties the draft's date too. The draft is written
    // first, then the field is set from it, and only then is the form told.
    date_->setOnChanged([this, changed](const std::optional<QDate>& picked) {
        draft_->date = picked ? DateTime::fromFields(picked->year(), picked->month(), picked->day())
                              : std::optional<DateTime>();
        refresh();
        changed();
    });
    row->addWidget(date_, 1);
    row->addWidget(removeButton(QStringLiteral("productEditorImportantDateRemove"), l10n.commonDelete(),
                                false, std::move(remove), this));
    refresh();
}
// Only year, month and day are carried over, so a time of day in the draft is not shown. A draft
// without a date clears the field.
void ImportantDateRow::refresh() {
    date_->setValue(draft_->date ? std::optional<QDate>(QDate(draft_->date->year(), draft_->date->month(),
                                                              draft_->date->day()))
                                 : std::nullopt);
}

}  // namespace nelvo
