/*
 * Declares the barcode sheets and the coroutines that open them. A sheet keeps its input in a
 * form_ member, checks it in its validate() override and exposes it through values(). Callers
 * normally use the functions at the end, which create a sheet, wait for it and return its map or
 * form; an empty optional means nothing was saved. The accessors for fields and the choose
 * functions give code outside the sheet a way to reach or drive its widgets.
 */
#pragma once

#include "core/json/json.h"
#include "features/barcodes/domain/barcode_sheet_forms.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/presentation/components/barcode_sheet_frame.h"
#include "features/products/products.h"

#include <QCoroTask>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace nelvo {

// Forward declarations are enough because this header only holds pointers to these types; code
// that creates or uses them needs their full headers.
class FormattedNumberField;
class NelvoInputFrame;
class TextController;

// The barcode sheets: each only gathers and checks input and, on a valid Save, closes with the
// service's map; the caller sends it unchanged, null entries included.

// The context drop-down's unit, variant or level choice, shown only for its own context.
class BarcodeReferenceFields final : public QObject {
    Q_OBJECT
public:
    // The choice is borrowed, not owned. The create and generate sheets pass the context inside
    // their own form_, so it must not be moved or replaced elsewhere while this object is in use.
    BarcodeReferenceFields(const PosProduct& product, BarcodeContextChoice* choice,
                           const AppLocalizations& texts, QWidget* parent);
    // Returned in unit, variant, packaging level order for the sheet to add to its layout. Hidden
    // ones are included, since visibility changes later.
    QList<QWidget*> widgets() const;
    // Shows the drop-down of the current context, with nothing chosen after a context change.
    void refresh();
    // Runs the validators of all three drop-downs; just the one for the current context can fail,
    // when no reference is chosen.
    bool validate();
    // Null when the context needs no reference, as with "item".
    BarcodeSheetDropdown* current() const;

private:
    BarcodeContextChoice* choice_;
    // Filled by the constructor in a fixed order that current() depends on: unit, variant,
    // packaging level.
    std::array<BarcodeSheetDropdown*, 3> dropdowns_{};
};

// Collects a barcode typed by hand. A save needs a barcode value and, for a context other than the
// plain item, a reference that fits it.
class BarcodeCreateSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    BarcodeCreateSheet(PosProduct product, QWidget* parent);
    // A reference into the sheet, valid while the sheet lives. Copy what is needed before the
    // sheet is deleted.
    const BarcodeCreateForm& values() const { return form_; }
    NelvoInputFrame* codeField() const { return code_; }
    BarcodeReferenceFields* references() const { return references_; }
    // The context drop-down's choice, as the user makes it.
    void chooseContext(const std::string& context);

protected:
    bool validate() override;

private:
    PosProduct product_;
    // Widgets write into this object through pointers and callbacks, so it has to keep its address
    // for the sheet's lifetime.
    BarcodeCreateForm form_;
    NelvoInputFrame* code_ = nullptr;
    BarcodeSheetDropdown* contextDropdown_ = nullptr;
    BarcodeReferenceFields* references_ = nullptr;
};

// Collects the choice of rule and context for a generated barcode. Given no rules it shows a
// notice and can never be saved.
class BarcodeGenerateSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    BarcodeGenerateSheet(PosProduct product, std::vector<PosBarcodeGenerationRule> rules, QWidget* parent);
    const BarcodeGenerateForm& values() const { return form_; }
    // Selects a rule and brings the context, references and summary in line with it. An empty id
    // clears the selection. Requires a sheet built with at least one rule, because the widgets do
    // not exist otherwise.
    void chooseRule(const std::string& ruleId);
    void chooseContext(const std::string& context);

protected:
    bool validate() override;

private:
    // Rewrites both summary labels from the form's selected rule; call it after the selection
    // changes.
    void showSummary();

    PosProduct product_;
    BarcodeGenerateForm form_;
    // This and the pointers below stay null when the rule list is empty, so test form_.rules
    // before using them.
    BarcodeSheetDropdown* ruleDropdown_ = nullptr;
    BarcodeSheetDropdown* contextDropdown_ = nullptr;
    BarcodeReferenceFields* references_ = nullptr;
    QLabel* summaryName_ = nullptr;
    QLabel* summaryLine_ = nullptr;
};

// Edits a generation rule. Its values are handed out as a form and not as a map, so the same input
// can be put back into a new sheet.
class BarcodeRuleSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    // `error` is the service's answer to an earlier save of the same input, shown above the form.
    BarcodeRuleSheet(BarcodeRuleForm form, bool editing, const QString& error, QWidget* parent);
    const BarcodeRuleForm& values() const { return form_; }
    NelvoInputFrame* field(const QString& objectName) const;

protected:
    bool validate() override;

private:
    BarcodeRuleForm form_;
    QList<NelvoInputFrame*> required_;
};

// Edits a label template and, like the rule sheet, takes a form and an error so that earlier input
// can be offered again.
class BarcodeLabelTemplateSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    BarcodeLabelTemplateSheet(BarcodeTemplateForm form, bool editing, const QString& error, QWidget* parent);
    ~BarcodeLabelTemplateSheet() override;
    const BarcodeTemplateForm& values() const { return form_; }
    FormattedNumberField* paperWidthField() const { return paperWidthField_; }
    NelvoInputFrame* field(const QString& objectName) const;

protected:
    bool validate() override;

private:
    BarcodeTemplateForm form_;
    // These two have no default initialiser, unlike the field pointers below, so the constructor
    // must set them before anything reads them.
    TextController* paperWidth_;
    TextController* paperHeight_;
    FormattedNumberField* paperWidthField_ = nullptr;
    FormattedNumberField* paperHeightField_ = nullptr;
    QList<NelvoInputFrame*> required_;
};

// Gathers the settings for generating barcodes for many products at once. The form arrives
// complete with store, rules and product ids.
class BulkGenerateBarcodesSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    BulkGenerateBarcodesSheet(BulkGenerateForm form, QWidget* parent);
    const BulkGenerateForm& values() const { return form_; }
    FormattedNumberField* limitField() const { return limitField_; }
    // Takes an optional, unlike chooseContext() on the other sheets: nullopt is a permitted value
    // here.
    void chooseContextFilter(const std::optional<std::string>& context);

protected:
    bool validate() override;

private:
    BulkGenerateForm form_;
    // Has no default initialiser, so it must be set in the constructor before use.
    TextController* limit_;
    FormattedNumberField* limitField_ = nullptr;
    BarcodeSheetDropdown* ruleDropdown_ = nullptr;
    BarcodeSheetDropdown* contextDropdown_ = nullptr;
};

// Creates or edits one packaging level of a product, depending on whether an initial level is
// given.
class PackagingLevelSheet final : public BarcodeSheet {
    Q_OBJECT
public:
    PackagingLevelSheet(const PosProduct& product, const std::optional<PosPackagingLevel>& initial,
                        QWidget* parent);
    const PackagingLevelForm& values() const { return form_; }
    NelvoInputFrame* field(const QString& objectName) const;
    FormattedNumberField* numberField(const QString& objectName) const;

protected:
    bool validate() override;

private:
    PackagingLevelForm form_;
    QList<NelvoInputFrame*> required_;
    QList<FormattedNumberField*> numbers_;
};

// The returned map is empty as an optional when the sheet was dismissed or destroyed before it
// could be read, so test it before sending anything.
QCoro::Task<std::optional<Json>> showBarcodeCreateDialog(QWidget* context, PosProduct product);
QCoro::Task<std::optional<Json>> showBarcodeGenerateDialog(QWidget* context, PosProduct product,
                                                           std::vector<PosBarcodeGenerationRule> rules);
// Passing an initial rule opens the sheet for editing; leaving it out starts a new rule for the
// store.
QCoro::Task<std::optional<Json>> showBarcodeGenerationRuleDialog(
    QWidget* context, std::string storeId, std::optional<PosBarcodeGenerationRule> initial = std::nullopt);
QCoro::Task<std::optional<Json>> showBarcodeLabelTemplateDialog(
    QWidget* context, std::string storeId, std::optional<PosBarcodeLabelTemplate> initial = std::nullopt);
// The id list comes before the rules here, while BulkGenerateForm takes the rules first.
QCoro::Task<std::optional<Json>> showBulkGenerateMissingBarcodesDialog(
    QWidget* context, std::vector<std::string> productIds, std::vector<PosBarcodeGenerationRule> rules,
    std::string storeId);
QCoro::Task<std::optional<Json>> showPackagingLevelDialog(
    QWidget* context, PosProduct product, std::optional<PosPackagingLevel> initial = std::nullopt);

// The rule and template sheets over input typed before, so a save the service refused can be
// offered again with its error; the typed input, or none when dismissed.
QCoro::Task<std::optional<BarcodeRuleForm>> editBarcodeGenerationRule(QWidget* context, BarcodeRuleForm form,
                                                                      bool editing, QString error);
QCoro::Task<std::optional<BarcodeTemplateForm>> editBarcodeLabelTemplate(QWidget* context,
                                                                         BarcodeTemplateForm form,
                                                                         bool editing, QString error);

}  // namespace nelvo
