// The details tab of the product editor: identity, media, pricing and stock, dates, units,
// variants and modifier groups.
#include "design_system/controls/date_picker_field.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/domain/product_field_limits.h"
#include "features/products/presentation/product_editor/product_editor_field_grid.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet_rows.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

using namespace product_editor_ui;

namespace {

// Joins label and language with a hyphen, so a label "Name" and a language label "Deutsch" give
// "Name - Deutsch". The translation blocks of the identity section take their headings from here.
QString translationsTitle(const AppLocalizations& l10n, const QString& label) {
    return label + QStringLiteral(" - ") + l10n.languageLabel();
}

// A selector with its error line under it, as one cell.
QWidget* selectorCell(NelvoDropdown* dropdown, QLabel* error, QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Both widgets arrive as children of the grid's widget. Moving them under the cell makes the
    // cell their owner, so they are laid out, shown and deleted together with it.
    dropdown->setParent(cell);
    error->setParent(cell);
    column->addWidget(dropdown);
    column->addWidget(error);
    return cell;
}

// Turns a dropdown value into an id for the state. The first entry of both selectors carries a
// null QVariant, which comes out as nullopt and so clears the id; other values go through
// trimOrNull as text.
std::optional<std::string> idOf(const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    return product_editor::trimOrNull(value.toString().toStdString());
}

}  // namespace

// Builds the section's widgets and wires them to state_, but leaves both selectors without
// entries; refreshSelectors fills them. The text fields are handed pointers to strings inside
// state_, so state_ must stay alive and in place for as long as these widgets can be edited.
QWidget* ProductEditorSheet::buildIdentity() {
    const AppLocalizations& l10n = localizationsOf(this);
    // The fields write their text through the pointer they are given, so the callback has nothing
    // to pass on and just flags the edit.
    const auto dirty = [this] { state_->markDirty(); };
    auto* section =
        new Section(QStringLiteral("productEditorIdentity"), l10n.productIdentity(), {}, {}, {}, content_);
    auto* first = new QWidget(section);
    auto* grid = new ProductEditorFieldGrid(first);
    // Kept as a member because the online image search reads the name straight from this field's
    // editor.
    name_ = textField(QStringLiteral("productEditorName"), l10n.productProductName(), &state_->name, dirty,
                      first);
    grid->addWidget(name_);
    grid->addWidget(
        textField(QStringLiteral("productEditorSku"), l10n.productSku(), &state_->sku, dirty, first));
    grid->addWidget(
        textField(QStringLiteral("productEditorBrand"), l10n.productBrand(), &state_->brand, dirty, first));
    section->body()->addWidget(first);
    // The suggestions may come back as null, in which case the section simply goes on without
    // them.
    if (QWidget* suggestions = buildNameSuggestions(section)) {
        section->body()->addWidget(suggestions);
    }
    section->body()->addWidget(
        new LocalizedTextFields(QStringLiteral("productEditorNameTranslations"), &state_->localizedName,
                                translationsTitle(l10n, l10n.productProductName()), 1, dirty, section));
    section->body()->addWidget(
        labelled(l10n.productDescription(),
                 multiLineField(QStringLiteral("productEditorDescription"), l10n.productDescription(), 3,
                                &state_->description, dirty, section),
                 section));
    section->body()->addWidget(new LocalizedTextFields(
        QStringLiteral("productEditorDescriptionTranslations"), &state_->localizedDescription,
        translationsTitle(l10n, l10n.productDescription()), 2, dirty, section));
    auto* second = new QWidget(section);
    auto* selectors = new ProductEditorFieldGrid(second);
    category_ = new NelvoDropdown(second);
    category_->setObjectName(QStringLiteral("productEditorCategory"));
    category_->setLabel(l10n.productCategory());
    // Unlike the text fields, a selector has no pointer into state_. The choice goes through a
    // setter, with the null entry arriving there as "no id".
    category_->setOnChanged([this](const QVariant& value) { state_->setCategoryId(idOf(value)); });
    // Made next to the dropdown and kept, because refreshSelectors writes the "category_id" error
    // into it after the state changes.
    categoryError_ = errorLine(QStringLiteral("productEditorCategoryError"), second);
    selectors->addWidget(selectorCell(category_, categoryError_, second));
    taxProfile_ = new NelvoDropdown(second);
    taxProfile_->setObjectName(QStringLiteral("productEditorTaxProfile"));
    taxProfile_->setLabel(l10n.productsTaxProfile());
    // Same path as the category: idOf turns the entry for the default store behaviour into
    // nullopt, so no tax profile id is stored for it.
    taxProfile_->setOnChanged([this](const QVariant& value) { state_->setTaxProfileId(idOf(value)); });
    taxProfileError_ = errorLine(QStringLiteral("productEditorTaxProfileError"), second);
    selectors->addWidget(selectorCell(taxProfile_, taxProfileError_, second));
    categoryName_ = textField(QStringLiteral("productEditorCategoryName"), l10n.productNewCategoryName(),
                              &state_->categoryName, dirty, second);
    selectors->addWidget(categoryName_);
    section->body()->addWidget(second);
    categoryTranslations_ = new LocalizedTextFields(
        QStringLiteral("productEditorCategoryTranslations"), &state_->categoryLocalizedName,
        translationsTitle(l10n, l10n.productCategory()), 1, dirty, section);
    section->body()->addWidget(categoryTranslations_);
    // The slot groups the barcode field with its scan buttons under one parent, so they stand in
    // the section body as a single item with their own, tighter spacing.
    auto* barcodes = new QWidget(section);
    barcodes->setObjectName(QStringLiteral("productEditorBarcodeSlot"));
    auto* barcodeColumn = new QVBoxLayout(barcodes);
    barcodeColumn->setContentsMargins(0, 0, 0, 0);
    barcodeColumn->setSpacing(6);
    // The drafts follow the text as typed; the text is rewritten only when the drafts change
    // otherwise (a scan, a new snapshot), and a rewrite is no edit.
    barcode_ = textField(
        QStringLiteral("productEditorBarcode"), l10n.barcodeManagerBarcodes(), &state_->barcode,
        [this] { state_->setBarcodeText(state_->barcode); }, barcodes);
    barcode_->setSupportingText(l10n.productSeparateMultipleCodes());
    barcodeColumn->addWidget(barcode_);
    auto* scanRow = new QHBoxLayout;
    // The first pass makes the single scan button and the second the bulk one. The flag is
    // captured by value because the loop variable is gone by the time a button is clicked.
    for (const bool bulk : {false, true}) {
        QPushButton* scan = outlinedButton(
            bulk ? QStringLiteral("productEditorScanBulk") : QStringLiteral("productEditorScanSingle"),
            bulk ? l10n.productScanBulkBarcodes() : l10n.productScanSingleBarcode(),
            [this, bulk] { scanBarcodes(bulk); }, barcodes);
        scanRow->addWidget(scan);
    }
    scanRow->addStretch();
    barcodeColumn->addLayout(scanRow);
    section->body()->addWidget(barcodes);
    return section;
}

// Builds the number fields from a table, so a new amount or quantity needs one more row and no new
// wiring. The row's key ties a field to the error that state_ reports under the same name; a key
// that differs from the one used there would leave the field without its message.
QWidget* ProductEditorSheet::buildPricing() {
    const AppLocalizations& l10n = localizationsOf(this);
    const auto dirty = [this] { state_->markDirty(); };
    auto* section = new Section(QStringLiteral("productEditorPricing"), l10n.productPricingAndInventory(), {},
                                {}, {}, content_);
    auto* fields = new QWidget(section);
    auto* grid = new ProductEditorFieldGrid(fields);
    // One number field: where its text is stored, which error key it answers to, and the limits
    // its input must keep.
    struct Row {
        const char* objectName;
        QString label;
        // Points at a string in state_, not at a number: the draft holds what the user typed, and
        // the limits below are applied as field rules.
        std::string* target;
        const char* key;
        int decimals;
        // An empty minimum means no lower bound. Stock on hand uses that, so a count such as -2 is
        // not refused by this rule, while prices and thresholds start at 0.
        std::optional<double> minimum;
        double maximum;
        bool required;
    };
    // Read once while building. With moneyDecimals at 2, a price takes two decimals, while the
    // stock rows take three whatever the currency, so 1.125 is a valid stock quantity.
    const int money = state_->inputs().moneyDecimals;
    const Row rows[] = {
        {"productEditorPrice", l10n.productDefaultPrice(), &state_->price, "price", money, 0.0,
         kProductMoneyLimit, true},
        {"productEditorCompareAtPrice", l10n.productCompareAtPrice(), &state_->compareAtPrice,
         "compare_at_price", money, 0.0, kProductMoneyLimit, false},
        {"productEditorCost", l10n.productCost(), &state_->cost, "cost", money, 0.0, kProductMoneyLimit,
         false},
        {"productEditorStock", l10n.productStockOnHand(), &state_->stockOnHand, "stock_on_hand", 3,
         std::nullopt, kProductStockLimit, false},
        {"productEditorLowStock", l10n.productLowStockThreshold(), &state_->stockThresholdLow,
         "stock_threshold_low", 3, 0.0, kProductStockLimit, false},
        {"productEditorHighStock", l10n.productHighStockThreshold(), &state_->stockThresholdHigh,
         "stock_threshold_high", 3, 0.0, kProductStockLimit, false},
    };
    for (const Row& row : rows) {
        NumberRules rules;
        rules.decimals = row.decimals;
        rules.minValue = row.minimum;
        rules.maxValue = row.maximum;
        rules.required = row.required;
        // Adds the state's own verdict to the plain range rules. The field's text is ignored,
        // because state_ can weigh the value against the rest of the draft; no message from
        // fieldError means the field passes. The key is copied into the closure, which outlives
        // the loop and the table.
        rules.extra = [this, key = std::string(row.key)](const QString&) -> std::optional<QString> {
            const std::optional<std::string> message = state_->fieldError(key);
            return message ? std::optional<QString>(QString::fromStdString(*message)) : std::nullopt;
        };
        FormattedNumberField* field =
            numberField(QString::fromLatin1(row.objectName), row.label, row.target, rules, dirty, fields);
        // The field is remembered together with its key, so that later code can find the field
        // belonging to an error.
        numberFields_.emplace_back(field, row.key);
        grid->addWidget(field);
    }
    // Stands outside the table because it is a whole number with its own kind of field. It is
    // therefore not in numberFields_ and has no error key attached here.
    quantityPrecision_ =
        wholeNumberField(QStringLiteral("productEditorQuantityPrecision"), l10n.productQuantityPrecision(),
                         &state_->quantityPrecision, dirty, fields);
    grid->addWidget(quantityPrecision_);
    section->body()->addWidget(fields);
    return section;
}

// Builds the expiry field, a heading and an empty column for the important dates. The values come
// later from refreshDates, which also adds and removes the date rows.
QWidget* ProductEditorSheet::buildDates() {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* section = new Section(QStringLiteral("productEditorDates"), l10n.productDates(),
                                l10n.productDatesDescription(), {}, {}, content_);
    expiry_ = new DatePickerField(section);
    expiry_->setObjectName(QStringLiteral("productEditorExpiry"));
    expiry_->setLabel(l10n.productExpiryDate());
    expiry_->setHint(l10n.productExpiryDateNone());
    // Without the hook the field keeps its own way of picking a date, so the hook must not be
    // passed on when it is empty.
    if (hooks_.pickDate) {
        expiry_->setPicker(hooks_.pickDate);
    }
    // An empty pick clears the expiry date. A pick of 14 March 2025 is stored as fromFields(2025,
    // 3, 14), so just the calendar day is taken over. The date is stored before refresh() runs,
    // because the refresh reads it back from state_ into this field.
    expiry_->setOnChanged([this](const std::optional<QDate>& picked) {
        state_->expiryDate = picked ? DateTime::fromFields(picked->year(), picked->month(), picked->day())
                                    : std::optional<DateTime>();
        refresh();
        state_->markDirty();
    });
    section->body()->addWidget(expiry_);
    auto* heading = new QLabel(l10n.productImportantDates(), section);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;border:none;"));
    section->body()->addWidget(heading);
    // A layout of its own keeps the rows between the heading and the add button, however many
    // there are. refreshDates hands it to syncCards.
    datesRows_ = new QVBoxLayout;
    datesRows_->setSpacing(8);
    section->body()->addLayout(datesRows_);
    // The button changes state_ and makes no row itself; rows are made from the list of drafts in
    // refreshDates.
    section->body()->addWidget(textButton(
                                   QStringLiteral("productEditorAddDate"), l10n.productAddImportantDate(),
                                   [this] { state_->addImportantDate(); }, section),
                               0, Qt::AlignLeading);
    return section;
}

// Makes the empty frame of the section. The header button adds a draft to state_, and no row is
// built at this point.
QWidget* ProductEditorSheet::buildUnits() {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* section = new Section(
        QStringLiteral("productEditorUnits"), l10n.productsUnits(), l10n.productDefineOperationalUnits(),
        l10n.productAddUnit(), [this] { state_->addUnit(); }, content_);
    // The section's own body layout is kept as the place for the unit rows, so other widgets put
    // in there would sit among them.
    unitRows_ = section->body();
    return section;
}

// Works as buildUnits does: the button adds a variant to state_, and the body is kept for the rows
// that show the drafts.
QWidget* ProductEditorSheet::buildVariants() {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* section = new Section(
        QStringLiteral("productEditorVariants"), l10n.productVariants(), l10n.productUseVariants(),
        l10n.productAddVariant(), [this] { state_->addVariant(); }, content_);
    variantRows_ = section->body();
    return section;
}

// The modifier groups follow the same pattern, with groupRows_ as the place where their cards go.
QWidget* ProductEditorSheet::buildGroups() {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* section = new Section(
        QStringLiteral("productEditorGroups"), l10n.productsModifierGroups(), l10n.productUseModifiers(),
        l10n.productAddGroup(), [this] { state_->addGroup(); }, content_);
    groupRows_ = section->body();
    return section;
}

// Reloads both selectors from state_: entries, then the current choice, then the error line. It
// needs the widgets that buildIdentity makes, so that must have run first.
void ProductEditorSheet::refreshSelectors() {
    const AppLocalizations& l10n = localizationsOf(this);
    // The list opens with an entry whose value is null. It stands for "no category id" and is the
    // one selected below when state_ has none.
    QList<NelvoDropdownItem> categories{{QVariant(), l10n.productCreateFromName(), {}}};
    for (const PosCategory& category : state_->categoryOptions(l10n.unavailableCategory().toStdString())) {
        // Category names go through displayName, which is given this widget for its context; the
        // tax profiles below show their stored name as it is.
        categories.append({QString::fromStdString(category.id), displayName(category, this), {}});
    }
    category_->setItems(categories);
    // Set after the entries, since the value refers to one of them by id. A missing id becomes a
    // null QVariant and so matches the first entry.
    category_->setValue(state_->categoryId ? QVariant(QString::fromStdString(*state_->categoryId))
                                           : QVariant());
    setErrorLine(categoryError_, state_->fieldError("category_id"));
    QList<NelvoDropdownItem> profiles{{QVariant(), l10n.productDefaultStoreBehavior(), {}}};
    for (const PosTaxProfile& profile :
         state_->taxProfileOptions(l10n.unavailableTaxProfile().toStdString())) {
        profiles.append({QString::fromStdString(profile.id), QString::fromStdString(profile.name), {}});
    }
    taxProfile_->setItems(profiles);
    taxProfile_->setValue(state_->taxProfileId ? QVariant(QString::fromStdString(*state_->taxProfileId))
                                               : QVariant());
    setErrorLine(taxProfileError_, state_->fieldError("tax_profile_id"));
}

// Brings the expiry field and the date rows in line with state_. The expiry keeps just year, month
// and day on its way to QDate, so a time of day in the stored value is not shown.
void ProductEditorSheet::refreshDates() {
    expiry_->setValue(state_->expiryDate ? std::optional<QDate>(QDate(state_->expiryDate->year(),
                                                                      state_->expiryDate->month(),
                                                                      state_->expiryDate->day()))
                                         : std::nullopt);
    // syncCards matches the rows with the drafts, and the function given here builds a row for a
    // draft.
    syncCards(datesRows_, state_->importantDates, dateRows_,
              [this](const std::shared_ptr<product_editor::ImportantDateDraft>& date) {
                  // The remove callback holds the draft weakly, so a row waiting for its click
                  // does not by itself keep a removed draft alive.
                  std::weak_ptr<product_editor::ImportantDateDraft> weak = date;
                  return new ImportantDateRow(
                      date, [this] { state_->markDirty(); },
                      [this, weak] {
                          auto draft = weak.lock();
                          const auto& list = state_->importantDates;
                          // The position is looked up at the click, not when the row is made,
                          // because removals shift it. With drafts A, B and C, removing A moves B
                          // from 1 to 0; a stored 1 would then remove C.
                          for (std::size_t i = 0; i < list.size(); ++i) {
                              if (list[i] == draft) {
                                  state_->removeImportantDate(i);
                                  // Leaves at once, since the list has just changed and neither
                                  // the index nor the loop bound can be relied on.
                                  return;
                              }
                          }
                      },
                      hooks_.pickDate, content_);
              });
}

}  // namespace nelvo
