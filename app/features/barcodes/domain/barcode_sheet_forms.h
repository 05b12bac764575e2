#pragma once

#include "core/json/json.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/products/products.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What the barcode sheets hold while they are open and the maps they hand back. The sheets only
// bind their fields to these; every key and fallback lives here.

// One entry of a reference drop-down: the value sent and the text shown.
struct BarcodeReferenceChoice {
    std::string value;
    QString text;
};
// What the product offers for a context: its units ("item_uom"), variants ("variant") or packaging
// levels ("packaging_level"), in its own order and unfiltered; nothing for "item".
std::vector<BarcodeReferenceChoice> barcodeReferenceChoices(const PosProduct& product,
                                                            const std::string& contextType);

// The context a barcode points into and the one reference that belongs to it.
struct BarcodeContextChoice {
    std::string contextType = "item";
    std::optional<std::string> unitCode{};
    std::optional<std::string> variantKey{};
    std::optional<std::string> packagingLevelId{};

    // Changing the context drops every reference of another context.
    void setContextType(std::string context);
    void syncContextReferences();
    // The chosen reference of the current context, or none.
    const std::optional<std::string>& reference() const;
    void setReference(std::optional<std::string> value);
    // Whether the current context needs a reference that is missing.
    bool missingReference() const;
};

struct BarcodeCreateForm {
    QString barcode{};
    std::string barcodeType = "EAN13";
    std::string sourceType = "external_standard";
    std::string purpose = "sale";
    BarcodeContextChoice context{};
    bool isPrimary = false;
    bool isActive = true;

    Json result() const;
};

struct BarcodeGenerateForm {
    explicit BarcodeGenerateForm(std::vector<PosBarcodeGenerationRule> rules);

    std::vector<PosBarcodeGenerationRule> rules;
    std::optional<std::string> selectedRuleId{};
    BarcodeContextChoice context{};
    bool isPrimary = false;

    // The rule of the chosen id, else the first; only while there are rules.
    const PosBarcodeGenerationRule& selectedRule() const;
    // Takes the rule's entity scope as the context.
    void selectRule(std::optional<std::string> ruleId);
    Json result() const;
};

struct BarcodeRuleForm {
    static BarcodeRuleForm start(std::string storeId, const std::optional<PosBarcodeGenerationRule>& rule);

    std::string storeId{};
    QString code{}, name{}, prefix{}, suffix{};
    QString sequenceLength = QStringLiteral("8");
    QString startValue = QStringLiteral("1");
    QString step = QStringLiteral("1");
    QString paddingCharacter = QStringLiteral("0");
    QString formatTemplate{}, gs1CompanyPrefix{};
    std::string entityScope = "item";
    std::string barcodeType = "Code128";
    std::string sourceType = "internal_generated";
    std::string purpose = "sale";
    bool numericOnly = true;
    bool includeCheckDigit = false;
    bool isDefault = false;
    bool isActive = true;

    Json result() const;
};

struct BarcodeTemplateForm {
    static BarcodeTemplateForm start(std::string storeId,
                                     const std::optional<PosBarcodeLabelTemplate>& labelTemplate);

    std::string storeId{};
    QString code{}, name{};
    QString renderer = QStringLiteral("pdf");
    QString paperWidth{}, paperHeight{}, dpi{}, columns{}, rows{}, templateBody{};
    bool isDefault = false;
    bool isActive = true;

    Json result() const;
};

struct BulkGenerateForm {
    BulkGenerateForm(std::string storeId, std::vector<PosBarcodeGenerationRule> rules,
                     std::vector<std::string> productIds);

    std::string storeId;
    std::vector<PosBarcodeGenerationRule> rules;
    std::vector<std::string> productIds;
    QString limit = QStringLiteral("250");
    std::optional<std::string> selectedRuleId{};
    std::optional<std::string> contextFilter{};
    bool includeInactive = false;
    bool onlyCurrentFiltered = true;

    // The "only current filtered products" switch shows only with products to restrict to.
    bool offersProductFilter() const { return !productIds.empty(); }
    Json result() const;
};

struct PackagingLevelForm {
    static PackagingLevelForm start(const std::optional<PosPackagingLevel>& level);

    QString code{}, name{}, description{};
    QString quantity = QStringLiteral("1.0");
    QString baseQuantity = QStringLiteral("1.0");
    QString priceOverride{};
    std::optional<std::string> unitCode{};
    std::string packagingType = "pack";
    bool isDefault = false;
    bool isSellable = true;
    bool isActive = true;

    Json result() const;
};

// The rule a list starts on: the first default one, else the first; none for no rules.
std::optional<std::string> preselectedRuleId(const std::vector<PosBarcodeGenerationRule>& rules);

}  // namespace nelvo
