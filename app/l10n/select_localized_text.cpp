/*
 * Picks one of five literals by the language part of the catalogue's locale name, after first
 * trying to replace the English literal with a catalogue text. The English literal is therefore
 * both the lookup key and the fallback.
 */
#include "l10n/select_localized_text.h"

#include "l10n/inline_translation_map.h"

namespace nelvo {

QString selectLocalizedText(const AppLocalizations& catalogue, const QString& arabic, const QString& english,
                            const QString& french, const QString& chichewa, const QString& portuguese,
                            bool useGeneratedMap) {
    if (useGeneratedMap) {
        const auto& map = inlineTranslationMap();
        // The mapped value is a pointer to a member function, called on the catalogue passed in.
        // Only the exact English text matches.
        if (const auto found = map.constFind(QStringView(english)); found != map.constEnd()) {
            return (catalogue.*(found.value()))();
        }
    }
    // "pt_PT" gives underscore 2 and language "pt"; a name without an underscore is compared
    // whole.
    const qsizetype underscore = catalogue.localeName.indexOf(u'_');
    const QStringView language = underscore < 0 ? QStringView(catalogue.localeName)
                                                : QStringView(catalogue.localeName).left(underscore);
    if (language == u"ar") {
        return arabic;
    }
    if (language == u"pt") {
        return portuguese;
    }
    if (language == u"fr") {
        return french;
    }
    if (language == u"ny") {
        return chichewa;
    }
    return english;
}

}  // namespace nelvo
