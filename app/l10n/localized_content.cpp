/*
 * Turns loose JSON into lists of texts by language and supplies the language codes used to search
 * them.
 */
#include "l10n/localized_content.h"

#include "l10n/deprecated_language_codes.h"
#include "l10n/locale_controller.h"

namespace nelvo {

namespace {

QString textForm(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    // Strings are taken directly because dump() would keep the JSON quotes; the number 12 becomes
    // "12" and true becomes "true".
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

}  // namespace

QString detail::contentLanguageKey(QStringView code) {
    // Cuts at the first separator, so "zh-Hant-TW" gives "zh". Deprecated codes are not replaced
    // here; contentLocaleCode() does that.
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'-' || code[i] == u'_') {
            return code.left(i).toString().toLower();
        }
    }
    return code.toString().toLower();
}

QString contentLocaleCode(const QObject* context) {
    const LocaleController* scope = LocaleController::nearest(context);
    if (!scope) {
        return {};
    }
    return canonicalLanguageCode(scope->languageCode()).toLower();
}

ContentMap localizedContentMap(const Json& value) {
    ContentMap map;
    if (!value.is_object()) {
        return map;
    }
    for (const auto& [key, entry] : value.items()) {
        QString text = textForm(entry);
        // Trimming only serves the test; JSON null has an empty text form and is dropped here too.
        if (!text.trimmed().isEmpty()) {
            map.emplace_back(QString::fromStdString(key), std::move(text));
        }
    }
    return map;
}

ContentMap localizedDescriptionFromAttributes(const Json& attributes) {
    if (!attributes.is_object()) {
        return {};
    }
    const auto entry = attributes.find("localized_description");
    return entry == attributes.end() ? ContentMap{} : localizedContentMap(*entry);
}

}  // namespace nelvo
