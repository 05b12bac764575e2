/*
 * Folds the service's field errors into one message per form key, picks a single message for a
 * general notice, and checks typed precisions and factors.
 */
#include "features/products/presentation/product_editor/product_editor_validation.h"

#include "features/products/domain/product_editor_text.h"
#include "l10n/app_localizations.h"

namespace nelvo::product_editor {

// The prefixes end in a dot, so only members match: "units.0.code" becomes "units", while a plain
// "units" or "price" falls through and is returned unchanged.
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

std::map<std::string, std::string> validationErrorsByField(const NelvoApiException& error) {
    std::map<std::string, std::string> errors;
    for (const auto& [key, messages] : error.errors()) {
        const QString message = messages.isEmpty() ? error.message() : messages.front();
        // Keys "variants.0.sku" and "variants.1.sku" both land on "variants", so assignment leaves
        // one message there.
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
    // Trimming serves the blank test only; the message is returned with its spaces.
    if (!error.message().trimmed().isEmpty()) {
        return error.message();
    }
    return std::nullopt;
}

bool isPrecisionInRange(const QString& text) {
    const std::optional<int> value = parseWholeNumber(text.toStdString());
    // The empty optional is tested first, so unreadable text fails before it is dereferenced.
    return value && *value >= 0 && *value <= 3;
}

bool isPositiveFactor(const QString& text) {
    const std::optional<double> value = parsePlainDecimal(text.toStdString());
    return value && *value > 0;
}

}  // namespace nelvo::product_editor
