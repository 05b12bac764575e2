#include "features/shortcuts/domain/shortcut_action_definition.h"

#include <memory>

#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "l10n/select_localized_text.h"

namespace nelvo {

namespace {

// The catalogue of the screen language; a code without a catalogue reads as English.
std::shared_ptr<const AppLocalizations> catalogueFor(std::string_view languageCode) {
    const AppLocale wanted =
        AppLocale::parse(QString::fromUtf8(languageCode.data(), static_cast<qsizetype>(languageCode.size())));
    return lookupAppLocalizations(isSupportedLocale(wanted) ? wanted
                                                            : AppLocale::parse(QStringLiteral("en")));
}

// The English literal stands for every language but Arabic; a literal the inline translation map
// knows follows the catalogue instead.
QString shortcutText(std::string_view languageCode, const QString& arabic, const QString& english) {
    return selectLocalizedText(*catalogueFor(languageCode), arabic, english, english, english, english);
}

}  // namespace

ShortcutBinding ShortcutActionDefinition::primaryBinding(const UserShortcutsPreferences& prefs) const {
    if (const auto it = prefs.overrides.find(id); it != prefs.overrides.end()) {
        return it->second;
    }
    return defaultBinding;
}

std::vector<ShortcutBinding> ShortcutActionDefinition::bindings(const UserShortcutsPreferences& prefs) const {
    std::vector<ShortcutBinding> out;
    out.reserve(alternativeBindings.size() + 1);
    out.push_back(primaryBinding(prefs));
    out.insert(out.end(), alternativeBindings.begin(), alternativeBindings.end());
    return out;
}

QString ShortcutActionDefinition::title(std::string_view languageCode) const {
    return shortcutText(languageCode, titleAr, titleEn);
}

QString ShortcutActionDefinition::description(std::string_view languageCode) const {
    return shortcutText(languageCode, descriptionAr, descriptionEn);
}

}  // namespace nelvo
