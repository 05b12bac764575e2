/*
 * Turns server validation errors into messages for the editor's fields, and checks typed numbers
 * before they are sent. In the optional results nullopt means there is nothing to report, while
 * the two yes-or-no checks return false for text that does not parse.
 */
#include "features/pos_core/presentation/product_editor/product_editor_validation.h"

#include "design_system/texts/design_system_texts.h"
#include "features/pos_core/presentation/product_editor/product_editor_text.h"
#include "l10n/app_localizations.h"

namespace nelvo::product_editor {

// Folds a nested key into the field that shows it: "units.0.factor" becomes "units" and
// "localized_name.en" becomes "name". Other keys pass through unchanged.
std::string normalizeValidationField(const QString& serverKey) {
    static const std::pair<const char*, const char*> kPrefixes[] = {
        {"localized_name.", "name"},
        {"media.", "media"},
        {"units.", "units"},
        {"variants.", "variants"},
        {"modifier_groups.", "modifier_groups"},
        {"barcodes.", "barcodes"},
    };
    for (const auto& [prefix, key] : kPrefixes) {
        if (serverKey.startsWith(QLatin1String(prefix))) {
            return key;
        }
    }
    return serverKey.toStdString();
}

// A key without messages of its own gets the error's general message. When several keys fold into
// one field, the one visited last supplies the text.
std::map<std::string, std::string> validationErrorsByField(const NelvoApiException& error) {
    std::map<std::string, std::string> errors;
    for (const auto& [key, messages] : error.errors()) {
        const QString message = messages.isEmpty() ? error.message() : messages.front();
        errors[normalizeValidationField(key)] = message.toStdString();
    }
    return errors;
}

std::optional<QString> firstValidationMessage(const NelvoApiException& error) {
    for (const auto& [key, messages] : error.errors()) {
        if (!messages.isEmpty()) {
            return messages.front();
        }
    }
    if (!error.message().trimmed().isEmpty()) {
        return error.message();
    }
    return std::nullopt;
}

// Commas are dropped as group separators, so "1,250.5" is read as 1250.5. Blank text passes, which
// leaves required fields to be checked elsewhere.
std::optional<QString> validateProductEditorDecimal(const AppLocalizations& l10n, const QString& text,
                                                    int decimalPlaces, double maximum,
                                                    std::optional<double> minValue) {
    QString plain = text;
    plain.remove(u',');
    plain = plain.trimmed();
    if (plain.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> value = parsePlainDecimal(plain.toStdString());
    const DesignSystemTexts texts = DesignSystemTexts::from(l10n);
    if (!value) {
        return texts.validatorNumber;
    }
    if (minValue && *value < *minValue) {
        return texts.minValueText(*minValue);
    }
    if (*value > maximum) {
        return texts.maxValueText(maximum);
    }
    // Counts the digits as typed, trailing zeros included: "1.500" has three and fails a limit of
    // two, although its value would fit.
    const qsizetype point = plain.indexOf(u'.');
    if (point >= 0 && plain.size() - point - 1 > decimalPlaces) {
        return l10n.validatorDecimalPlaces(decimalPlaces);
    }
    return std::nullopt;
}

bool isPrecisionInRange(const QString& text) {
    const std::optional<int> value = parseWholeNumber(text.toStdString());
    return value && *value >= 0 && *value <= 3;
}

// Zero is refused as well as negative numbers.
bool isPositiveFactor(const QString& text) {
    const std::optional<double> value = parseDoubleText(text.toStdString());
    return value && *value > 0;
}

}  // namespace nelvo::product_editor
