#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace nelvo {

inline const QString kShortcutConflictMessage = QStringLiteral("Shortcut conflict detected.");
inline const QString kExpectedJsonObjectMessage = QStringLiteral("Expected a JSON object.");
inline const QString kInvalidBindingMessage = QStringLiteral("Invalid shortcut binding.");

// The preference errors in the user's language ("ar", "fr", "pt", "ny"; English otherwise). A text
// this table does not know comes back unchanged.
QString localizedShortcutMessage(const QString& english, std::string_view languageCode);
// A validation message in the user's language; none reads as "Invalid shortcut binding.".
QString localizedValidationMessage(const std::optional<QString>& english, std::string_view languageCode);

}  // namespace nelvo
