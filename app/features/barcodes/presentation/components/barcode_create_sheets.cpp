/*
 * Builds the two sheets that add a barcode to a product, one taking a typed code and one working
 * from a generation rule, plus the reference drop-downs they share. Input flows from the widgets
 * through callbacks and pointers straight into the sheet's form_, so that form is the single state
 * which validation and the openers read. Choosing a context or rule updates the form first and
 * then refreshes the dependent widgets from it. The reference drop-downs borrow the context choice
 * inside that form and show at most one of themselves at a time.
 */
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/barcodes/domain/barcode_vocabulary.h"
#include "features/barcodes/presentation/components/barcode_dialogs.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/components/barcode_responsive_grid.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace nelvo {

namespace {

namespace vocabulary = barcode_vocabulary;

// Converts a drop-down value to the UTF-8 string kept in the forms. A null value would come out as
// an empty string, indistinguishable from a real empty one, so callers test isNull() first and
// pick their own fallback.
std::string wire(const QVariant& value) {
    return value.toString().toStdString();
}

// The rule summary's bordered box.
class RuleSummaryBox final : public QWidget {
public:
    explicit RuleSummaryBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("barcodeRuleSummary"));
    }

protected:
    // Reads the theme on each paint instead of storing colours, so a repaint after a theme change
    // uses the new border colour. The transparent fill leaves the sheet's own background visible
    // inside the border.
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintCard(painter, rect(), CardLook{Qt::transparent, QColor::fromRgba(tokens.border), 12, 1});
    }
};

}  // namespace

// Creates the three drop-downs up front, with options taken from the product once, and then lets
// refresh() decide which is visible. Switching context therefore hides and shows existing widgets
// and never rebuilds them. The choice is borrowed and must stay alive while the callbacks can run.
BarcodeReferenceFields::BarcodeReferenceFields(const PosProduct& product, BarcodeContextChoice* choice,
                                               const AppLocalizations& texts, QWidget* parent)
    : QObject(parent), choice_(choice) {
    // The three arrays are parallel: index 0 is the unit, 1 the variant and 2 the packaging level.
    // dropdowns_, widgets() and current() rely on the same order, so a change here must be made
    // there too.
    const std::array<std::string, 3> contexts{"item_uom", "variant", "packaging_level"};
    const std::array<QString, 3> labels{texts.barcodeManagerContextUnitOfMeasure(),
                                        texts.barcodeManagerContextVariant(),
                                        texts.barcodeManagerContextPackagingLevel()};
    const std::array<QString, 3> messages{texts.barcodeDialogsSelectUnitForBarcode(),
                                          texts.barcodeDialogsSelectVariantForBarcode(),
                                          texts.barcodeDialogsSelectPackagingLevelForBarcode()};
    for (std::size_t i = 0; i < contexts.size(); ++i) {
        QList<NelvoDropdownItem> items;
        for (const BarcodeReferenceChoice& entry : barcodeReferenceChoices(product, contexts[i])) {
            items.append({QString::fromStdString(entry.value), entry.text, {}});
        }
        // Copied per iteration because the lambdas below outlive this constructor, while the
        // arrays are its locals. Capturing references to them would leave the validator reading
        // destroyed strings.
        const std::string context = contexts[i];
        const QString message = messages[i];
        dropdowns_[i] = new BarcodeSheetDropdown(
            labels[i], items, QVariant(),
            [this](const QVariant& value) {
                // Clearing the drop-down stores "no reference" as nullopt, not as an empty string,
                // so missingReference() and refresh() work from an optional.
                choice_->setReference(value.isNull() ? std::nullopt : std::optional(wire(value)));
            },
            [this, context, message]() -> std::optional<QString> {
                // Complains just when this drop-down's own context is active. With context
                // "variant" and no reference, the variant drop-down returns its message while the
                // unit and level ones return nullopt, so hidden fields cannot block a save.
                if (choice_->contextType == context && choice_->missingReference()) {
                    return message;
                }
                return std::nullopt;
            },
            parent);
        dropdowns_[i]->setObjectName(QStringLiteral("barcodeReference_") + QString::fromStdString(context));
    }
    // Has to come after the loop, since refresh() touches all three pointers. It also brings the
    // initial visibility in line with the context already in the choice.
    refresh();
}

QList<QWidget*> BarcodeReferenceFields::widgets() const {
    return {dropdowns_[0], dropdowns_[1], dropdowns_[2]};
}

// Maps the context type to its slot in dropdowns_. A context without a reference, such as "item",
// gives nullptr, and callers must handle that.
BarcodeSheetDropdown* BarcodeReferenceFields::current() const {
    const std::string& context = choice_->contextType;
    if (context == "item_uom")
        return dropdowns_[0];
    if (context == "variant")
        return dropdowns_[1];
    if (context == "packaging_level")
        return dropdowns_[2];
    return nullptr;
}

// Works from the choice to the widgets, so the context type must be set in the choice before this
// is called.
void BarcodeReferenceFields::refresh() {
    for (BarcodeSheetDropdown* dropdown : dropdowns_) {
        // For context "item" current() is null, no drop-down matches it, and all three are cleared
        // and hidden.
        const bool shown = dropdown == current();
        if (!shown) {
            dropdown->setValue(QVariant());
        }
        dropdown->setVisible(shown);
    }
    // The visible drop-down takes its value from the choice, not from what it last displayed. A
    // reference still held there is shown again, and an absent one becomes a null QVariant,
    // meaning nothing selected.
    if (BarcodeSheetDropdown* shown = current()) {
        const auto& reference = choice_->reference();
        shown->setValue(reference ? QVariant(QString::fromStdString(*reference)) : QVariant());
    }
}

bool BarcodeReferenceFields::validate() {
    bool valid = true;
    for (BarcodeSheetDropdown* dropdown : dropdowns_) {
        // validate() stands on the left of && so that it runs for each drop-down even after one
        // has failed. Swapped, the first failure would short-circuit the rest and leave their
        // error state stale.
        valid = dropdown->validate() && valid;
    }
    return valid;
}

// The title comes from localizationsOf(parent) because texts() belongs to the base class, which is
// not constructed yet at that point. The body can use texts() freely.
BarcodeCreateSheet::BarcodeCreateSheet(PosProduct product, QWidget* parent)
    : BarcodeSheet(localizationsOf(parent).barcodeManagerAddManualBarcode(), parent),
      product_(std::move(product)) {
    setObjectName(QStringLiteral("barcodeCreateSheet"));
    const AppLocalizations& t = texts();
    code_ = addTextField(form(), QStringLiteral("barcodeValueField"), t.barcodeDialogsBarcodeValue(),
                         &form_.barcode);
    // Keeps the code reading left to right even when the interface language runs right to left.
    code_->editor()->setLayoutDirection(Qt::LeftToRight);
    BarcodeResponsiveGrid* grid = addGrid();
    // Builds one grid drop-down bound to a string in form_. The target is captured as a pointer,
    // which stays valid because form_ is a member of this sheet; the fallback is captured by
    // value. The initial selection is whatever the form already holds, and clearing the drop-down
    // writes the fallback: a cleared purpose becomes "sale", so these fields need no validator.
    const auto choice = [this, grid](const QString& name, const QString& label, const auto& values,
                                     auto labelOf, std::string* target, std::string fallback) {
        auto* dropdown = new BarcodeSheetDropdown(
            label,
            barcodeDropdownItems(values, [this, labelOf](std::string_view v) { return labelOf(texts(), v); }),
            QString::fromStdString(*target),
            [target, fallback](const QVariant& value) { *target = value.isNull() ? fallback : wire(value); },
            {}, content());
        dropdown->setObjectName(name);
        grid->addWidget(dropdown);
        return dropdown;
    };
    choice(QStringLiteral("barcodeTypeDropdown"), t.barcodeDialogsBarcodeType(), vocabulary::kBarcodeTypes,
           barcodeTypeLabel, &form_.barcodeType, "EAN13");
    choice(QStringLiteral("barcodePurposeDropdown"), t.barcodeManagerPurposeTitle(), vocabulary::kPurposes,
           barcodePurposeLabel, &form_.purpose, "sale");
    choice(QStringLiteral("barcodeSourceDropdown"), t.barcodeDialogsSourceType(), vocabulary::kSourceTypes,
           barcodeSourceLabel, &form_.sourceType, "external_standard");
    // Built separately from the helper above because a context change does more than write a
    // string: it must also swap the reference drop-down, which chooseContext() does.
    contextDropdown_ = new BarcodeSheetDropdown(
        t.barcodeManagerContextTitle(),
        barcodeDropdownItems(vocabulary::kContextTypes,
                             [this](std::string_view v) { return barcodeContextLabel(texts(), v); }),
        QStringLiteral("item"),
        [this](const QVariant& value) { chooseContext(value.isNull() ? "item" : wire(value)); }, {},
        content());
    contextDropdown_->setObjectName(QStringLiteral("barcodeContextDropdown"));
    grid->addWidget(contextDropdown_);
    // Receives the address of the context inside form_, so a reference picked there lands directly
    // in the values that are read on save.
    references_ = new BarcodeReferenceFields(product_, &form_.context, t, content());
    for (QWidget* field : references_->widgets()) {
        form()->addWidget(field);
    }
    addSwitch(QStringLiteral("barcodePrimarySwitch"), t.barcodeManagerSetAsPrimary(), &form_.isPrimary);
    addSwitch(QStringLiteral("barcodeActiveSwitch"), t.commonActive(), &form_.isActive);
    addSubmitRow();
}

// The form changes first because refresh() reads the context type from it. Setting the drop-down
// as well keeps it right when this is called from code and not from the drop-down itself.
void BarcodeCreateSheet::chooseContext(const std::string& context) {
    form_.context.setContextType(context);
    contextDropdown_->setValue(QString::fromStdString(context));
    references_->refresh();
}

bool BarcodeCreateSheet::validate() {
    const std::optional<QString> codeError = barcodeRequired(texts(), form_.barcode);
    // Runs on success too: with no error the empty text replaces a message left by an earlier
    // attempt.
    code_->setErrorText(codeError.value_or(QString()));
    // Stored before the && below, so a missing barcode does not stop the reference error from
    // being shown in the same attempt.
    const bool referencesValid = references_->validate();
    return !codeError && referencesValid;
}

BarcodeGenerateSheet::BarcodeGenerateSheet(PosProduct product, std::vector<PosBarcodeGenerationRule> rules,
                                           QWidget* parent)
    : BarcodeSheet(localizationsOf(parent).barcodeManagerGenerateBarcode(), parent),
      product_(std::move(product)),
      form_(std::move(rules)) {
    setObjectName(QStringLiteral("barcodeGenerateSheet"));
    const AppLocalizations& t = texts();
    // Without rules there is nothing to generate from, so the sheet holds just a notice and gets
    // no submit row. The widget pointers stay null in this state, which is why validate() tests
    // for empty rules before using them.
    if (form_.rules.empty()) {
        addNotice(t.barcodeDialogsCreateGenerationRuleFirst());
        return;
    }
    QList<NelvoDropdownItem> ruleItems;
    for (const PosBarcodeGenerationRule& rule : form_.rules) {
        // The id is the stored value and the name is the visible text, so two rules with the same
        // name remain distinct choices.
        ruleItems.append({QString::fromStdString(rule.id), QString::fromStdString(rule.name), {}});
    }
    ruleDropdown_ = new BarcodeSheetDropdown(
        t.barcodeDialogsGenerationRule(), ruleItems,
        QString::fromStdString(form_.selectedRuleId.value_or("")),
        [this](const QVariant& value) { chooseRule(value.isNull() ? std::string() : wire(value)); },
        [this]() -> std::optional<QString> {
            // Checks the selected id in the form, not the widget's value, so the result matches
            // what will be saved.
            return barcodeRequired(texts(), QString::fromStdString(form_.selectedRuleId.value_or("")));
        },
        content());
    ruleDropdown_->setObjectName(QStringLiteral("barcodeRuleDropdown"));
    form()->addWidget(ruleDropdown_);
    contextDropdown_ = new BarcodeSheetDropdown(
        t.barcodeManagerContextTitle(),
        barcodeDropdownItems(vocabulary::kContextTypes,
                             [this](std::string_view v) { return barcodeContextLabel(texts(), v); }),
        QString::fromStdString(form_.context.contextType),
        [this](const QVariant& value) { chooseContext(value.isNull() ? "item" : wire(value)); }, {},
        content());
    contextDropdown_->setObjectName(QStringLiteral("barcodeContextDropdown"));
    form()->addWidget(contextDropdown_);
    references_ = new BarcodeReferenceFields(product_, &form_.context, t, content());
    for (QWidget* field : references_->widgets()) {
        form()->addWidget(field);
    }
    auto* summary = new RuleSummaryBox(content());
    auto* lines = new QVBoxLayout(summary);
    lines->setContentsMargins(14, 12, 14, 12);
    summaryName_ = new QLabel(summary);
    // Plain text stops QLabel from detecting markup: a rule named "<b>A</b>" is shown with those
    // characters and not in bold.
    summaryName_->setTextFormat(Qt::PlainText);
    NelvoText::apply(summaryName_, NelvoTextStyle::titleSmall);
    summaryLine_ = new QLabel(summary);
    summaryLine_->setTextFormat(Qt::PlainText);
    summaryLine_->setWordWrap(true);
    NelvoText::apply(summaryLine_, NelvoTextStyle::bodySmall);
    NelvoText::setTone(summaryLine_, NelvoTextTone::secondary);
    lines->addWidget(summaryName_);
    lines->addWidget(summaryLine_);
    form()->addWidget(summary);
    // Needs both summary labels to exist, so it follows their creation.
    showSummary();
    addSwitch(QStringLiteral("barcodePrimarySwitch"), t.barcodeManagerSetAsPrimary(), &form_.isPrimary);
    addSubmitRow();
}

// Describes the selected rule as its name, then type, source and purpose labels joined by bullets.
// The form must hold at least one rule, which the constructor's early return ensures for its own
// call.
void BarcodeGenerateSheet::showSummary() {
    const PosBarcodeGenerationRule& rule = form_.selectedRule();
    const AppLocalizations& t = texts();
    summaryName_->setText(QString::fromStdString(rule.name));
    summaryLine_->setText(barcodeTypeLabel(t, rule.barcodeType) + QStringLiteral("  \u2022 ") +
                          barcodeSourceLabel(t, rule.sourceType) + QStringLiteral("  \u2022 ") +
                          barcodePurposeLabel(t, rule.purpose));
}

// An empty id stands for a cleared drop-down and becomes nullopt in the form, which the rule
// validator then reports on save.
void BarcodeGenerateSheet::chooseRule(const std::string& ruleId) {
    form_.selectRule(ruleId.empty() ? std::nullopt : std::optional(ruleId));
    ruleDropdown_->setValue(QString::fromStdString(ruleId));
    // Context, references and summary are re-read from the form after selectRule(), so the widgets
    // show whatever state the form has settled on.
    contextDropdown_->setValue(QString::fromStdString(form_.context.contextType));
    references_->refresh();
    showSummary();
}

// Same order as on the create sheet: form, drop-down, then references. The selected rule and its
// summary are left alone.
void BarcodeGenerateSheet::chooseContext(const std::string& context) {
    form_.context.setContextType(context);
    contextDropdown_->setValue(QString::fromStdString(context));
    references_->refresh();
}

bool BarcodeGenerateSheet::validate() {
    if (form_.rules.empty()) {
        return false;
    }
    // Both checks run before they are combined, so a missing rule and a missing reference are
    // marked together.
    const bool ruleValid = ruleDropdown_->validate();
    const bool referencesValid = references_->validate();
    return ruleValid && referencesValid;
}

}  // namespace nelvo
