/*
 * Holds the state behind the barcode sheets and turns it into the JSON maps they hand back. A form
 * starts from defaults or from a stored record, keeps typed values as text, and parses and trims
 * them only in its result method. Forms with a context share BarcodeContextChoice, which clears
 * the references that don't belong to the chosen context. Generation forms pick a starting rule
 * through preselectedRuleId.
 */
#include "features/barcodes/domain/barcode_sheet_forms.h"

#include "core/json/json_text.h"
#include "features/barcodes/domain/barcode_form_values.h"

namespace nelvo {

namespace {

using barcode_forms::nullableDouble;
using barcode_forms::trimOrNull;

// An absent value is written as an explicit null, so the key stays in the map. An empty string
// that is present stays an empty string.
Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

template <class T>
Json numberOrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// BarcodeContextChoice::reference returns by reference, so it needs an empty value that outlives
// the call.
const std::optional<std::string> kNoReference;

// The first character as the user sees it, so one outside the basic plane stays whole.
QString firstCharacter(const QString& text) {
    // The text must not be empty, as at(0) reads its first unit. U+1F600 takes two units and gives
    // left(2), "ab" gives left(1), and a lone high surrogate at the end of the text is taken by
    // itself.
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

}  // namespace

// Each choice pairs the value to store with the label to show: a unit "Box" with code "BX" stores
// "BX" and shows "Box (BX)". Any other context type gives an empty list.
std::vector<BarcodeReferenceChoice> barcodeReferenceChoices(const PosProduct& product,
                                                            const std::string& contextType) {
    std::vector<BarcodeReferenceChoice> choices;
    if (contextType == "item_uom") {
        for (const PosUnit& unit : product.units) {
            choices.push_back({unit.code, QString::fromStdString(unit.name + " (" + unit.code + ")")});
        }
    } else if (contextType == "variant") {
        for (const PosVariant& variant : product.variants) {
            // A variant without a key is offered under its id, so the stored reference can be
            // either of the two.
            choices.push_back(
                {variant.variantKey.value_or(variant.id), QString::fromStdString(variant.name)});
        }
    } else if (contextType == "packaging_level") {
        for (const PosPackagingLevel& level : product.packagingLevels) {
            choices.push_back({level.id, QString::fromStdString(level.name)});
        }
    }
    return choices;
}

// The new type has to be set before the sync, which reads it to decide which reference survives.
void BarcodeContextChoice::setContextType(std::string context) {
    contextType = std::move(context);
    syncContextReferences();
}

// Afterwards at most one of the three references is set, the one of the current context. Without
// this, going from a unit to a variant would still send the old unit code.
void BarcodeContextChoice::syncContextReferences() {
    if (contextType != "item_uom") {
        unitCode.reset();
    }
    if (contextType != "variant") {
        variantKey.reset();
    }
    if (contextType != "packaging_level") {
        packagingLevelId.reset();
    }
}

// The result refers to the live field, so a later change of context or reference shows through it.
// Copy it to keep the value.
const std::optional<std::string>& BarcodeContextChoice::reference() const {
    if (contextType == "item_uom") {
        return unitCode;
    }
    if (contextType == "variant") {
        return variantKey;
    }
    if (contextType == "packaging_level") {
        return packagingLevelId;
    }
    return kNoReference;
}

// In a context that takes no reference the value is dropped, so a late choice can't leave a stray
// one behind.
void BarcodeContextChoice::setReference(std::optional<std::string> value) {
    if (contextType == "item_uom") {
        unitCode = std::move(value);
    } else if (contextType == "variant") {
        variantKey = std::move(value);
    } else if (contextType == "packaging_level") {
        packagingLevelId = std::move(value);
    }
}

// An empty string counts as missing too. Contexts other than these three never miss a reference.
bool BarcodeContextChoice::missingReference() const {
    const bool needsOne =
        contextType == "item_uom" || contextType == "variant" || contextType == "packaging_level";
    return needsOne && (!reference() || reference()->empty());
}

// All three reference keys are sent, those not set as null. Only the barcode is trimmed, being
// typed text.
Json BarcodeCreateForm::result() const {
    Json map = Json::object();
    map["barcode"] = barcode.trimmed().toStdString();
    map["barcode_type"] = barcodeType;
    map["source_type"] = sourceType;
    map["purpose"] = purpose;
    map["context_type"] = context.contextType;
    map["unit_code"] = textOrNull(context.unitCode);
    map["variant_key"] = textOrNull(context.variantKey);
    map["packaging_level_id"] = textOrNull(context.packagingLevelId);
    map["is_primary"] = isPrimary;
    map["is_active"] = isActive;
    return map;
}

// The first default in list order wins, then the first rule of all. An empty list gives no id.
std::optional<std::string> preselectedRuleId(const std::vector<PosBarcodeGenerationRule>& rules) {
    for (const PosBarcodeGenerationRule& rule : rules) {
        if (rule.isDefault) {
            return rule.id;
        }
    }
    return rules.empty() ? std::nullopt : std::optional(rules.front().id);
}

BarcodeGenerateForm::BarcodeGenerateForm(std::vector<PosBarcodeGenerationRule> list)
    : rules(std::move(list)) {
    selectedRuleId = preselectedRuleId(rules);
    // selectedRule needs at least one rule, so an empty list leaves the context as it was.
    if (!rules.empty()) {
        context.contextType = selectedRule().entityScope;
    }
}

// Falls back to the first rule when nothing is selected or the id isn't in the list. The rules
// must not be empty, because front() on an empty vector is undefined.
const PosBarcodeGenerationRule& BarcodeGenerateForm::selectedRule() const {
    for (const PosBarcodeGenerationRule& rule : rules) {
        if (selectedRuleId && rule.id == *selectedRuleId) {
            return rule;
        }
    }
    return rules.front();
}

// The context follows the rule's scope, and setContextType drops references of another scope.
// Moving from a variant rule to an item_uom rule clears the variant key, while a rule of the same
// scope keeps it.
void BarcodeGenerateForm::selectRule(std::optional<std::string> ruleId) {
    selectedRuleId = std::move(ruleId);
    if (!rules.empty()) {
        context.setContextType(selectedRule().entityScope);
    }
}

// Call this only with rules present, as selectedRule requires. The id sent is that of the rule
// actually found, so it agrees with the source, purpose and type beside it even when the selection
// fell back to the first rule.
Json BarcodeGenerateForm::result() const {
    const PosBarcodeGenerationRule& rule = selectedRule();
    Json map = Json::object();
    map["rule_id"] = rule.id;
    map["context_type"] = context.contextType;
    map["unit_code"] = textOrNull(context.unitCode);
    map["variant_key"] = textOrNull(context.variantKey);
    map["packaging_level_id"] = textOrNull(context.packagingLevelId);
    map["source_type"] = rule.sourceType;
    map["purpose"] = rule.purpose;
    map["barcode_type"] = rule.barcodeType;
    map["is_primary"] = isPrimary;
    return map;
}

// Without a rule the form keeps its defaults and only takes the store id. With one, numbers become
// text for the input fields, and result parses them back.
BarcodeRuleForm BarcodeRuleForm::start(std::string storeId,
                                       const std::optional<PosBarcodeGenerationRule>& rule) {
    BarcodeRuleForm form;
    form.storeId = std::move(storeId);
    if (!rule) {
        return form;
    }
    const auto text = [](const std::optional<std::string>& value) {
        return value ? QString::fromStdString(*value) : QString();
    };
    form.code = QString::fromStdString(rule->code);
    form.name = QString::fromStdString(rule->name);
    form.prefix = text(rule->prefix);
    form.suffix = text(rule->suffix);
    form.sequenceLength = QString::number(rule->sequenceLength);
    form.startValue = QString::number(rule->startValue);
    form.step = QString::number(rule->step);
    form.paddingCharacter = QString::fromStdString(rule->paddingCharacter);
    form.formatTemplate = text(rule->formatTemplate);
    form.gs1CompanyPrefix = text(rule->gs1CompanyPrefix);
    form.entityScope = rule->entityScope;
    form.barcodeType = rule->barcodeType;
    form.sourceType = rule->sourceType;
    form.purpose = rule->purpose;
    form.numericOnly = rule->numericOnly;
    form.includeCheckDigit = rule->includeCheckDigit;
    form.isDefault = rule->isDefault;
    form.isActive = rule->isActive;
    return form;
}

Json BarcodeRuleForm::result() const {
    const QString padding = paddingCharacter.trimmed();
    Json map = Json::object();
    map["store_id"] = storeId;
    map["code"] = code.trimmed().toStdString();
    map["name"] = name.trimmed().toStdString();
    map["entity_scope"] = entityScope;
    map["barcode_type"] = barcodeType;
    map["source_type"] = sourceType;
    map["purpose"] = purpose;
    map["prefix"] = textOrNull(trimOrNull(prefix));
    map["suffix"] = textOrNull(trimOrNull(suffix));
    // Text that gives no whole number falls back here to 8, and to 1 for the start value and the
    // step, so these keys carry a number and not null.
    map["sequence_length"] = barcode_forms::wholeInt(sequenceLength).value_or(8);
    map["start_value"] = barcode_forms::wholeInt64(startValue).value_or(1);
    map["step"] = barcode_forms::wholeInt64(step).value_or(1);
    // The emptiness check guards firstCharacter, which reads the first unit. Padding "xy" is sent
    // as "x", and blanks alone become "0".
    map["padding_character"] = padding.isEmpty() ? std::string("0") : firstCharacter(padding).toStdString();
    map["numeric_only"] = numericOnly;
    map["include_check_digit"] = includeCheckDigit;
    map["format_template"] = textOrNull(trimOrNull(formatTemplate));
    map["gs1_company_prefix"] = textOrNull(trimOrNull(gs1CompanyPrefix));
    map["is_default"] = isDefault;
    map["is_active"] = isActive;
    return map;
}

BarcodeTemplateForm BarcodeTemplateForm::start(std::string storeId,
                                               const std::optional<PosBarcodeLabelTemplate>& labelTemplate) {
    BarcodeTemplateForm form;
    form.storeId = std::move(storeId);
    if (!labelTemplate) {
        return form;
    }
    // A missing measure becomes an empty field instead of "0", so it can go back to null in
    // result.
    const auto real = [](const std::optional<double>& value) {
        return value ? barcode_forms::realText(*value) : QString();
    };
    const auto whole = [](const std::optional<int>& value) {
        return value ? QString::number(*value) : QString();
    };
    form.code = QString::fromStdString(labelTemplate->code);
    form.name = QString::fromStdString(labelTemplate->name);
    form.renderer = QString::fromStdString(labelTemplate->renderer);
    form.paperWidth = real(labelTemplate->paperWidthMm);
    form.paperHeight = real(labelTemplate->paperHeightMm);
    form.dpi = whole(labelTemplate->dpi);
    form.columns = whole(labelTemplate->columns);
    form.rows = whole(labelTemplate->rows);
    form.templateBody =
        labelTemplate->templateBody ? QString::fromStdString(*labelTemplate->templateBody) : QString();
    form.isDefault = labelTemplate->isDefault;
    form.isActive = labelTemplate->isActive;
    return form;
}

// Sizes, dpi, columns and rows have no fallback number: a field that yields none is sent as null.
// Only the renderer gets a default, "pdf".
Json BarcodeTemplateForm::result() const {
    Json map = Json::object();
    map["store_id"] = storeId;
    map["code"] = code.trimmed().toStdString();
    map["name"] = name.trimmed().toStdString();
    map["renderer"] = trimOrNull(renderer).value_or("pdf");
    map["paper_width_mm"] = numberOrNull(nullableDouble(paperWidth));
    map["paper_height_mm"] = numberOrNull(nullableDouble(paperHeight));
    map["dpi"] = numberOrNull(barcode_forms::wholeInt(dpi));
    map["columns"] = numberOrNull(barcode_forms::wholeInt(columns));
    map["rows"] = numberOrNull(barcode_forms::wholeInt(rows));
    map["template_body"] = textOrNull(trimOrNull(templateBody));
    map["is_default"] = isDefault;
    map["is_active"] = isActive;
    return map;
}

BulkGenerateForm::BulkGenerateForm(std::string store, std::vector<PosBarcodeGenerationRule> list,
                                   std::vector<std::string> ids)
    : storeId(std::move(store)), rules(std::move(list)), productIds(std::move(ids)) {
    // This reads the member, since the parameter list was already moved from in the initializer
    // above.
    selectedRuleId = preselectedRuleId(rules);
}

Json BulkGenerateForm::result() const {
    Json map = Json::object();
    map["store_id"] = storeId;
    // The id goes out as selected, without looking up the rule, so an empty rule list gives null
    // here and not an invalid access.
    map["rule_id"] = textOrNull(selectedRuleId);
    // The filter becomes an array of one context. With no filter the key is left out altogether,
    // unlike rule_id, which is sent as null.
    if (contextFilter) {
        map["contexts"] = Json::array({*contextFilter});
    }
    map["include_inactive"] = includeInactive;
    map["limit"] = barcode_forms::wholeInt64(limit).value_or(250);
    if (onlyCurrentFiltered && !productIds.empty()) {
        map["product_ids"] = productIds;
    }
    return map;
}

PackagingLevelForm PackagingLevelForm::start(const std::optional<PosPackagingLevel>& level) {
    PackagingLevelForm form;
    if (!level) {
        return form;
    }
    form.code = QString::fromStdString(level->code);
    form.name = QString::fromStdString(level->name);
    form.description = level->description ? QString::fromStdString(*level->description) : QString();
    form.quantity = barcode_forms::realText(level->quantity);
    form.baseQuantity = barcode_forms::realText(level->baseQuantity);
    // The stored override is in minor units and is shown as money text. result reads that text
    // back as a plain number, so price_override isn't a minor amount.
    form.priceOverride =
        level->priceOverrideMinor ? barcode_forms::moneyTextFromMinor(*level->priceOverrideMinor) : QString();
    form.unitCode = level->unitCode;
    // A missing entry and an explicit null both give "pack". The pointer has to be tested before
    // is_null is called on it.
    const Json* type = level->metadata.find("packaging_type");
    form.packagingType = type && !type->is_null() ? jsonValueText(*type) : std::string("pack");
    form.isDefault = level->isDefault;
    form.isSellable = level->isSellable;
    form.isActive = level->isActive;
    return form;
}

Json PackagingLevelForm::result() const {
    Json map = Json::object();
    map["code"] = code.trimmed().toStdString();
    map["name"] = name.trimmed().toStdString();
    map["description"] = textOrNull(trimOrNull(description));
    map["unit_code"] = textOrNull(unitCode);
    map["quantity"] = barcode_forms::doubleValue(quantity);
    map["base_quantity"] = barcode_forms::doubleValue(baseQuantity);
    map["price_override"] = numberOrNull(nullableDouble(priceOverride));
    map["is_default"] = isDefault;
    map["is_sellable"] = isSellable;
    map["is_active"] = isActive;
    Json metadata = Json::object();
    metadata["packaging_type"] = packagingType;
    map["metadata"] = metadata;
    return map;
}

}  // namespace nelvo
