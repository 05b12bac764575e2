#pragma once

#include "core/errors/nelvo_api_exception.h"

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace nelvo {
class AppLocalizations;
}

// The product editor's own field checks and the routing of the service's validation messages onto
// its fields.
namespace nelvo::product_editor {

// The form key a server field key is shown under: "localized_name.fr" on the name, the members of
// a list ("variants.1.sku") on the list; any other key as it stands.
std::string normalizeValidationField(const QString& serverKey);
// Form key to message, the first message of each entry (the error's message for an empty list); a
// later entry for the same form key wins.
std::map<std::string, std::string> validationErrorsByField(const NelvoApiException& error);
// The first message of the first entry that has one, else the error's message; none when blank.
std::optional<QString> firstValidationMessage(const NelvoApiException& error);

// 0 to 3, as the quantity precision and unit precision fields accept; blank fails.
bool isPrecisionInRange(const QString& text);
// A number above zero; blank fails.
bool isPositiveFactor(const QString& text);

}  // namespace nelvo::product_editor
