/*
 * Builds the sheets for editing generation rules, label templates and packaging levels and for
 * starting bulk generation. Each sheet holds a form_ value, fills its controls from it and hands
 * them pointers or lambdas that write edits straight back, so form_ follows the user's input
 * without a separate collecting step. The constructor adds controls in display order and remembers
 * those that need checking; validate() then runs the checks and reports whether the input can be
 * accepted. Because controls point into form_, its members must stay in place while the controls
 * are in use.
 */
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "features/barcodes/domain/barcode_form_values.h"
#include "features/barcodes/domain/barcode_vocabulary.h"
#include "features/barcodes/presentation/components/barcode_dialogs.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/components/barcode_responsive_grid.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace nelvo {

namespace {

namespace vocabulary = barcode_vocabulary;

// A null variant turns into an empty string here, so callers that treat "nothing chosen" specially
// test isNull() first.
std::string wire(const QVariant& value) {
    return value.toString().toStdString();
}

// Whole-number fields keep only digits, typed or pasted, with the caret where the user left it.
void acceptDigitsOnly(NelvoInputFrame* field) {
    QLineEdit* editor = field->editor();
    // The hint only steers on-screen keyboards; physical typing and pasting still deliver other
    // characters, which is why the handler below filters the text.
    editor->setInputMethodHints(Qt::ImhDigitsOnly);
    editor->setLayoutDirection(Qt::LeftToRight);
    new SelectAllFocusNode(editor);
    // textEdited fires for user edits but not for setText, so the correction made inside the
    // handler does not call it again. Using the editor as context ends the connection with the
    // editor.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
        const QString digits = barcode_forms::digitsOnly(text);
        if (digits != text) {
            // Counts the non-digits to the left of the caret, since removing just those shifts it.
            // With "12a34" and the caret after the "a", the left part has 3 characters and 2
            // digits, so 1 is dropped and the caret lands at 2 in "1234". This must be worked out
            // before setText, which moves the caret to the end.
            const int dropped = int(text.left(editor->cursorPosition()).size() -
                                    barcode_forms::digitsOnly(text.left(editor->cursorPosition())).size());
            const int caret = editor->cursorPosition() - dropped;
            editor->setText(digits);
            editor->setCursorPosition(caret);
        }
    });
}

QLabel* serviceError(const QString& error, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("barcodeSheetServiceError"));
    // Plain format makes any markup in the message appear literally instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setText(error);
    label->setWordWrap(true);
    NelvoText::apply(label, NelvoTextStyle::bodyMedium);
    NelvoText::setTone(label, NelvoTextTone::danger);
    return label;
}

// Binds a dropdown over a fixed vocabulary to a string in the form. The target is read once for
// the starting selection and written on each change, so it must outlive the dropdown. A change to
// null stores the fallback instead of an empty string: clearing the rule's entity scope, for
// example, stores "item". The fallback is not applied to the starting value, which stays as it is
// until the user changes it.
template <class Values, class LabelOf>
BarcodeSheetDropdown* choiceDropdown(QWidget* parent, const AppLocalizations& texts, const QString& name,
                                     const QString& label, const Values& values, LabelOf labelOf,
                                     std::string* target, std::string fallback) {
    auto* dropdown = new BarcodeSheetDropdown(
        label,
        barcodeDropdownItems(values, [&texts, labelOf](std::string_view v) { return labelOf(texts, v); }),
        QString::fromStdString(*target),
        [target, fallback](const QVariant& value) { *target = value.isNull() ? fallback : wire(value); }, {},
        parent);
    dropdown->setObjectName(name);
    return dropdown;
}

// Searches all levels below the sheet and gives null when no child has both the requested type and
// the name, so callers must be ready for null.
template <class Field>
Field* findField(const QWidget* sheet, const QString& objectName) {
    return sheet->findChild<Field*>(objectName);
}

}  // namespace

// The title is looked up through the parent because texts() belongs to the base class, which is
// not constructed yet at that point. The start values are moved into form_, and everything
// afterwards works on form_, not on the parameter.
BarcodeRuleSheet::BarcodeRuleSheet(BarcodeRuleForm start, bool editing, const QString& error, QWidget* parent)
    : BarcodeSheet(editing ? localizationsOf(parent).barcodeDialogsEditGenerationRule()
                           : localizationsOf(parent).barcodeManagerNewRule(),
                   parent),
      form_(std::move(start)) {
    setObjectName(QStringLiteral("barcodeRuleSheet"));
    const AppLocalizations& t = texts();
    // The error goes in before the grid so that it stands above the fields.
    if (!error.isEmpty()) {
        form()->addWidget(serviceError(error, content()));
    }
    BarcodeResponsiveGrid* grid = addGrid();
    // Fields put in required_ are the ones validate() tests for being filled in. Those added
    // without it, such as prefix, suffix and format template, may stay blank.
    required_ << addTextField(grid, QStringLiteral("ruleCode"), t.barcodeDialogsCode(), &form_.code);
    required_ << addTextField(grid, QStringLiteral("ruleName"), t.barcodeDialogsName(), &form_.name);
    grid->addWidget(choiceDropdown(content(), t, QStringLiteral("ruleEntityScope"),
                                   t.barcodeDialogsEntityScope(), vocabulary::kContextTypes,
                                   barcodeContextLabel, &form_.entityScope, "item"));
    grid->addWidget(choiceDropdown(content(), t, QStringLiteral("ruleBarcodeType"),
                                   t.barcodeDialogsBarcodeType(), vocabulary::kBarcodeTypes, barcodeTypeLabel,
                                   &form_.barcodeType, "Code128"));
    grid->addWidget(choiceDropdown(content(), t, QStringLiteral("ruleSourceType"),
                                   t.barcodeDialogsSourceType(), vocabulary::kSourceTypes, barcodeSourceLabel,
                                   &form_.sourceType, "internal_generated"));
    grid->addWidget(choiceDropdown(content(), t, QStringLiteral("rulePurpose"),
                                   t.barcodeManagerPurposeTitle(), vocabulary::kPurposes, barcodePurposeLabel,
                                   &form_.purpose, "sale"));
    addTextField(grid, QStringLiteral("rulePrefix"), t.barcodeDialogsPrefix(), &form_.prefix);
    addTextField(grid, QStringLiteral("ruleSuffix"), t.barcodeDialogsSuffix(), &form_.suffix);
    // The loop copies each tuple, but the copied pointer still refers to the member of form_, so
    // edits reach the form.
    for (auto [name, label, value] :
         {std::tuple{QStringLiteral("ruleSequenceLength"), t.barcodeDialogsSequenceLength(),
                     &form_.sequenceLength},
          std::tuple{QStringLiteral("ruleStartValue"), t.barcodeDialogsStartValue(), &form_.startValue},
          std::tuple{QStringLiteral("ruleStep"), t.barcodeDialogsStep(), &form_.step}}) {
        NelvoInputFrame* number = addTextField(grid, name, label, value);
        // Filtering keeps out anything but digits yet still allows an empty field, so these
        // numbers are also listed as required.
        acceptDigitsOnly(number);
        required_ << number;
    }
    required_ << addTextField(grid, QStringLiteral("rulePaddingCharacter"),
                              t.barcodeDialogsPaddingCharacter(), &form_.paddingCharacter);
    addTextField(grid, QStringLiteral("ruleFormatTemplate"), t.barcodeDialogsFormatTemplate(),
                 &form_.formatTemplate);
    addTextField(grid, QStringLiteral("ruleGs1CompanyPrefix"), t.barcodeDialogsGs1CompanyPrefix(),
                 &form_.gs1CompanyPrefix);
    addSwitch(QStringLiteral("ruleNumericOnly"), t.barcodeDialogsNumericOnly(), &form_.numericOnly);
    addSwitch(QStringLiteral("ruleIncludeCheckDigit"), t.barcodeDialogsIncludeCheckDigit(),
              &form_.includeCheckDigit);
    addSwitch(QStringLiteral("ruleDefault"), t.barcodeManagerDefaultRule(), &form_.isDefault);
    addSwitch(QStringLiteral("ruleActive"), t.commonActive(), &form_.isActive);
    addSubmitRow();
}

// Gives null for an unknown name, and also for a control that is not a NelvoInputFrame, such as
// one of the dropdowns.
NelvoInputFrame* BarcodeRuleSheet::field(const QString& objectName) const {
    return findField<NelvoInputFrame>(this, objectName);
}

// Goes through all required fields without stopping at the first failure, so the user sees every
// missing entry at once.
bool BarcodeRuleSheet::validate() {
    bool valid = true;
    for (NelvoInputFrame* field : required_) {
        const std::optional<QString> message = barcodeRequired(texts(), field->editor()->text());
        // Without a message this sets an empty text, which clears an error left by an earlier
        // attempt.
        field->setErrorText(message.value_or(QString()));
        valid = valid && !message;
    }
    return valid;
}

// The paper controllers take their starting text from form_, so form_ has to be declared before
// them in the class: members are initialised in declaration order, whatever order is written here.
// Reading the start parameter instead would not work, since it has already been moved from.
BarcodeLabelTemplateSheet::BarcodeLabelTemplateSheet(BarcodeTemplateForm start, bool editing,
                                                     const QString& error, QWidget* parent)
    : BarcodeSheet(editing ? localizationsOf(parent).barcodeDialogsEditLabelTemplate()
                           : localizationsOf(parent).barcodeManagerNewTemplate(),
                   parent),
      form_(std::move(start)),
      paperWidth_(new TextController(form_.paperWidth, this)),
      paperHeight_(new TextController(form_.paperHeight, this)) {
    setObjectName(QStringLiteral("barcodeLabelTemplateSheet"));
    const AppLocalizations& t = texts();
    if (!error.isEmpty()) {
        form()->addWidget(serviceError(error, content()));
    }
    BarcodeResponsiveGrid* grid = addGrid();
    required_ << addTextField(grid, QStringLiteral("templateCode"), t.barcodeDialogsCode(), &form_.code);
    required_ << addTextField(grid, QStringLiteral("templateName"), t.barcodeDialogsName(), &form_.name);
    addTextField(grid, QStringLiteral("templateRenderer"), t.barcodeDialogsRenderer(), &form_.renderer);
    // The helper captures the constructor's locals by reference, which is fine because it runs
    // only during construction. The connected lambda lives on, so it copies the pointer into form_
    // instead.
    const auto paper = [&](const QString& name, const QString& label, TextController* controller,
                           QString* value) {
        auto* field = new FormattedNumberField(controller, content());
        field->setObjectName(name);
        field->setLabel(label);
        field->setDecimalPlaces(2);
        connect(controller, &TextController::textChanged, this,
                [value](const QString& text) { *value = text; });
        grid->addWidget(field);
        return field;
    };
    // The returned field is kept because paper sizes are not in required_; validate() checks the
    // two directly.
    paperWidthField_ = paper(QStringLiteral("templatePaperWidth"), t.barcodeDialogsPaperWidthMm(),
                             paperWidth_, &form_.paperWidth);
    paperHeightField_ = paper(QStringLiteral("templatePaperHeight"), t.barcodeDialogsPaperHeightMm(),
                              paperHeight_, &form_.paperHeight);
    // Digits only, but not required: resolution, columns and rows may be left blank.
    for (auto [name, label, value] :
         {std::tuple{QStringLiteral("templateDpi"), t.barcodeDialogsDpi(), &form_.dpi},
          std::tuple{QStringLiteral("templateColumns"), t.barcodeDialogsColumns(), &form_.columns},
          std::tuple{QStringLiteral("templateRows"), t.barcodeDialogsRows(), &form_.rows}}) {
        acceptDigitsOnly(addTextField(grid, name, label, value));
    }
    // The text editor has no caption of its own, so a separate label is placed above it.
    auto* bodyLabel = new QLabel(t.barcodeDialogsTemplateBody(), content());
    bodyLabel->setTextFormat(Qt::PlainText);
    NelvoText::apply(bodyLabel, NelvoTextStyle::labelLarge);
    form()->addWidget(bodyLabel);
    auto* body = new QPlainTextEdit(content());
    body->setObjectName(QStringLiteral("templateBody"));
    body->setPlainText(form_.templateBody);
    body->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Fixed at six text lines plus 16 pixels; longer templates scroll inside the box instead of
    // stretching the sheet.
    body->setFixedHeight(body->fontMetrics().lineSpacing() * 6 + 16);
    // This signal carries no text, so the handler reads the editor itself. It is connected after
    // setPlainText, so the initial fill does not write back to the form.
    connect(body, &QPlainTextEdit::textChanged, this,
            [this, body] { form_.templateBody = body->toPlainText(); });
    form()->addWidget(body);
    addSwitch(QStringLiteral("templateDefault"), t.barcodeManagerDefaultTemplate(), &form_.isDefault);
    addSwitch(QStringLiteral("templateActive"), t.commonActive(), &form_.isActive);
    addSubmitRow();
}

BarcodeLabelTemplateSheet::~BarcodeLabelTemplateSheet() = default;

NelvoInputFrame* BarcodeLabelTemplateSheet::field(const QString& objectName) const {
    return findField<NelvoInputFrame>(this, objectName);
}

// Required fields are checked in a loop that never stops early, then both paper sizes, and the
// sheet is valid only if all of them pass.
bool BarcodeLabelTemplateSheet::validate() {
    bool valid = true;
    for (NelvoInputFrame* field : required_) {
        const std::optional<QString> message = barcodeRequired(texts(), field->editor()->text());
        field->setErrorText(message.value_or(QString()));
        valid = valid && !message;
    }
    // The number field's validate() is negated because a true result there means an error, the
    // reverse of this method's own result. Both results are stored before being combined, since a
    // direct && would skip the height check whenever something earlier had failed.
    const bool widthValid = !paperWidthField_->validate();
    const bool heightValid = !paperHeightField_->validate();
    return valid && widthValid && heightValid;
}

BulkGenerateBarcodesSheet::BulkGenerateBarcodesSheet(BulkGenerateForm start, QWidget* parent)
    : BarcodeSheet(localizationsOf(parent).barcodeDialogsBulkGenerateMissingBarcodes(), parent),
      form_(std::move(start)),
      limit_(new TextController(form_.limit, this)) {
    setObjectName(QStringLiteral("bulkGenerateBarcodesSheet"));
    const AppLocalizations& t = texts();
    // With no rules there is nothing to generate from, so the sheet shows just a notice. The early
    // return means that the dropdowns, the limit field and the submit row are never created, which
    // other methods have to respect.
    if (form_.rules.empty()) {
        addNotice(t.barcodeDialogsCreateGenerationRuleFirst());
        return;
    }
    QList<NelvoDropdownItem> ruleItems;
    for (const PosBarcodeGenerationRule& rule : form_.rules) {
        // The id is the stored value and the name is what the user sees, so two rules with the
        // same name remain distinct choices.
        ruleItems.append({QString::fromStdString(rule.id), QString::fromStdString(rule.name), {}});
    }
    ruleDropdown_ = new BarcodeSheetDropdown(
        t.barcodeDialogsGenerationRule(), ruleItems,
        QString::fromStdString(form_.selectedRuleId.value_or("")),
        [this](const QVariant& value) {
            form_.selectedRuleId = value.isNull() ? std::nullopt : std::optional(wire(value));
        },
        [this]() -> std::optional<QString> {
            return barcodeRequired(texts(), QString::fromStdString(form_.selectedRuleId.value_or("")));
        },
        content());
    ruleDropdown_->setObjectName(QStringLiteral("bulkRuleDropdown"));
    form()->addWidget(ruleDropdown_);
    // The first entry carries a null value, which stands for no filter and becomes an empty
    // optional in the form.
    QList<NelvoDropdownItem> contexts{{QVariant(), t.barcodeDialogsAllSupportedContexts(), {}}};
    contexts.append(barcodeDropdownItems(vocabulary::kContextTypes,
                                         [&t](std::string_view v) { return barcodeContextLabel(t, v); }));
    contextDropdown_ = new BarcodeSheetDropdown(
        t.barcodeDialogsContextFilter(), contexts, QVariant(),
        [this](const QVariant& value) {
            // User choices take the same route as calls from code, so form and dropdown are
            // updated in one place.
            chooseContextFilter(value.isNull() ? std::nullopt : std::optional(wire(value)));
        },
        {}, content());
    contextDropdown_->setObjectName(QStringLiteral("bulkContextDropdown"));
    form()->addWidget(contextDropdown_);
    limitField_ = new FormattedNumberField(limit_, content());
    limitField_->setObjectName(QStringLiteral("bulkLimit"));
    limitField_->setLabel(t.barcodeDialogsLimit());
    // The limit is a whole number, hence no decimals, and its minimum is zero.
    limitField_->setDecimalPlaces(0);
    limitField_->setMinValue(0);
    connect(limit_, &TextController::textChanged, this, [this](const QString& text) { form_.limit = text; });
    form()->addWidget(limitField_);
    addSwitch(QStringLiteral("bulkIncludeInactive"), t.barcodeDialogsIncludeInactiveProducts(),
              &form_.includeInactive);
    // The switch appears only when the form offers a product filter, and its label states how many
    // products that covers. Otherwise onlyCurrentFiltered keeps the value it started with.
    if (form_.offersProductFilter()) {
        addSwitch(QStringLiteral("bulkOnlyFiltered"),
                  t.barcodeDialogsOnlyCurrentFilteredProducts(qint64(form_.productIds.size())),
                  &form_.onlyCurrentFiltered);
    }
    addSubmitRow();
}

// Stores the filter and then brings the dropdown in line, with an empty optional selecting the
// "all contexts" entry. It uses contextDropdown_, so it may be called only on a sheet that was
// built with at least one rule.
void BulkGenerateBarcodesSheet::chooseContextFilter(const std::optional<std::string>& context) {
    form_.contextFilter = context;
    contextDropdown_->setValue(context ? QVariant(QString::fromStdString(*context)) : QVariant());
}

bool BulkGenerateBarcodesSheet::validate() {
    // Must come first: without rules the constructor returned before creating the controls used
    // below.
    if (form_.rules.empty()) {
        return false;
    }
    // The two controls report in opposite senses: true from the dropdown means valid, while true
    // from the number field means an error. Both run before the results are combined, so a missing
    // rule does not hide a bad limit.
    const bool ruleValid = ruleDropdown_->validate();
    const bool limitValid = !limitField_->validate();
    return ruleValid && limitValid;
}

// The optional level decides both the title and the starting form: with a level the sheet edits
// it, without one it adds a new level. The product is used here for its list of units and is not
// kept.
PackagingLevelSheet::PackagingLevelSheet(const PosProduct& product,
                                         const std::optional<PosPackagingLevel>& initial, QWidget* parent)
    : BarcodeSheet(initial ? localizationsOf(parent).barcodeDialogsEditPackagingLevel()
                           : localizationsOf(parent).barcodeDialogsAddPackagingLevel(),
                   parent),
      form_(PackagingLevelForm::start(initial)) {
    setObjectName(QStringLiteral("packagingLevelSheet"));
    const AppLocalizations& t = texts();
    BarcodeResponsiveGrid* grid = addGrid();
    required_ << addTextField(grid, QStringLiteral("packagingCode"), t.barcodeDialogsCode(), &form_.code);
    required_ << addTextField(grid, QStringLiteral("packagingName"), t.barcodeDialogsName(), &form_.name);
    grid->addWidget(choiceDropdown(content(), t, QStringLiteral("packagingType"),
                                   t.barcodeDialogsPackagingType(), vocabulary::kPackagingTypes,
                                   packagingTypeLabel, &form_.packagingType, "pack"));
    // The null entry at the top means the base unit and is stored as an empty unitCode, not as an
    // empty string.
    QList<NelvoDropdownItem> units{{QVariant(), t.barcodeDialogsBaseUnit(), {}}};
    for (const PosUnit& unit : product.units) {
        // Units are identified by code, not by id: one named Box with code BX is listed as "Box
        // (BX)" and stores "BX".
        units.append({QString::fromStdString(unit.code),
                      QString::fromStdString(unit.name + " (" + unit.code + ")"),
                      {}});
    }
    auto* unit = new BarcodeSheetDropdown(
        t.documentPdfUnit(), units,
        form_.unitCode ? QVariant(QString::fromStdString(*form_.unitCode)) : QVariant(),
        [this](const QVariant& value) {
            form_.unitCode = value.isNull() ? std::nullopt : std::optional(wire(value));
        },
        {}, content());
    unit->setObjectName(QStringLiteral("packagingUnit"));
    grid->addWidget(unit);
    // Creates a controller and a field per number and copies each change back to the form. The
    // connected lambda holds the pointer by value because it outlives this constructor. Every
    // field joins numbers_, so the optional price is validated too when filled in; the flag only
    // decides whether it may be blank.
    const auto number = [&](const QString& name, const QString& label, QString* value, bool required) {
        auto* controller = new TextController(*value, this);
        auto* field = new FormattedNumberField(controller, content());
        field->setObjectName(name);
        field->setLabel(label);
        field->setDecimalPlaces(2);
        field->setRequired(required);
        connect(controller, &TextController::textChanged, this,
                [value](const QString& text) { *value = text; });
        grid->addWidget(field);
        numbers_ << field;
    };
    number(QStringLiteral("packagingQuantity"), t.barcodeDialogsPackageQuantity(), &form_.quantity, true);
    number(QStringLiteral("packagingBaseQuantity"), t.barcodeDialogsBaseQuantity(), &form_.baseQuantity,
           true);
    number(QStringLiteral("packagingPriceOverride"), t.barcodeDialogsPriceOverride(), &form_.priceOverride,
           false);
    auto* description = new QPlainTextEdit(content());
    description->setObjectName(QStringLiteral("packagingDescription"));
    // The placeholder serves as the caption here, so it disappears once text is entered.
    description->setPlaceholderText(t.barcodeDialogsDescription());
    description->setPlainText(form_.description);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 3 + 16);
    // Connected after the initial text is set, so only later changes are written to the form.
    connect(description, &QPlainTextEdit::textChanged, this,
            [this, description] { form_.description = description->toPlainText(); });
    form()->addWidget(description);
    addSwitch(QStringLiteral("packagingDefault"), t.barcodeDialogsDefaultPackaging(), &form_.isDefault);
    addSwitch(QStringLiteral("packagingSellable"), t.commonSellable(), &form_.isSellable);
    addSwitch(QStringLiteral("packagingActive"), t.commonActive(), &form_.isActive);
    addSubmitRow();
}

NelvoInputFrame* PackagingLevelSheet::field(const QString& objectName) const {
    return findField<NelvoInputFrame>(this, objectName);
}

// Number fields are a separate type, so field() does not find them; use the name given in the
// constructor, such as "packagingQuantity".
FormattedNumberField* PackagingLevelSheet::numberField(const QString& objectName) const {
    return findField<FormattedNumberField>(this, objectName);
}

// Checks the required texts first and then the numbers, going through both lists to the end so
// that one failure does not hide another.
bool PackagingLevelSheet::validate() {
    bool valid = true;
    for (NelvoInputFrame* field : required_) {
        const std::optional<QString> message = barcodeRequired(texts(), field->editor()->text());
        field->setErrorText(message.value_or(QString()));
        valid = valid && !message;
    }
    for (FormattedNumberField* field : numbers_) {
        // The call stands on the left of && so that it runs even after an earlier failure.
        // Swapping the operands would leave the remaining number fields unchecked once valid is
        // false.
        valid = !field->validate() && valid;
    }
    return valid;
}

}  // namespace nelvo
