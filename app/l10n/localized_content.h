#pragma once

#include <QString>
#include <QStringView>

#include <string>

#include <utility>
#include <vector>

#include "core/json/json.h"

class QObject;

namespace nelvo {

// Texts of catalogue data by language code ("fr" -> the French name), in the order the service
// sent them. Codes are compared exactly as stored; an empty or blank text counts as absent.
using ContentMap = std::vector<std::pair<QString, QString>>;

// The language code of the screens at the context (the language that chose the message
// catalogue), after the deprecated code table, in lower case; empty outside every scope.
QString contentLocaleCode(const QObject* context);

namespace detail {
QString contentLanguageKey(QStringView code);
inline QString contentText(const QString& text) {
    return text;
}
inline QString contentText(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace detail

// The map's text for the language of `code` ("pt_BR" and "pt-BR" look up "pt"), trimmed; else its
// trimmed "en" text; else the fallback exactly as given. The one rule for every catalogue name:
// `Map` is any list of (language, text) pairs, of QString or std::string.
template <typename Map>
QString localizedContentText(const Map& map, const QString& fallback, QStringView code) {
    for (const QString& key : {detail::contentLanguageKey(code), QStringLiteral("en")}) {
        for (const auto& [language, text] : map) {
            if (detail::contentText(language) == key) {
                const QString trimmed = detail::contentText(text).trimmed();
                if (!trimmed.isEmpty()) {
                    return trimmed;
                }
                break;
            }
        }
    }
    return fallback;
}

// A content map from loose JSON: an object's entries in order, with text forms of numbers and
// other values, without the entries whose text is empty or blank (the others stay untrimmed);
// anything but an object gives an empty map.
ContentMap localizedContentMap(const Json& value);

// The content map of the "localized_description" entry of a product's attributes.
ContentMap localizedDescriptionFromAttributes(const Json& attributes);

// The name of a catalogue model (product, variant, category, modifier group or option: anything
// with `localizedName` and `name`) in the language of the screens at the context.
template <typename Model>
QString displayName(const Model& model, const QObject* context) {
    return localizedContentText(model.localizedName, detail::contentText(model.name),
                                contentLocaleCode(context));
}

}  // namespace nelvo
