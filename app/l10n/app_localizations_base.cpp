// The parts of the generated AppLocalizations class that do not depend on the message keys.
#include <QObject>

#include <span>

#include "core/errors/framework_error.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/catalogue_table.h"
#include "l10n/deprecated_language_codes.h"
#include "l10n/locale_controller.h"
#include "l10n/toolkit_translations_delegate.h"

namespace nelvo {

const AppLocalizationsDelegate AppLocalizations::delegate;

// The name is normalised by parsing it and writing it back, so "pt-br" is kept as "pt_BR". The
// table is held by pointer and must outlive this object.
AppLocalizations::AppLocalizations(const QString& locale, const catalogue_detail::CatalogueTable& table)
    : localeName(AppLocale::parse(locale).toString()), table_(&table) {}

AppLocalizations::~AppLocalizations() = default;

QString AppLocalizations::message(int key) const {
    return catalogue_detail::catalogueText(*table_, localeName, key);
}

QString AppLocalizations::formatMessage(int key, std::initializer_list<MessageArg> args) const {
    // The span only views the caller's argument list, which ends with the call expression, so it
    // must not be kept.
    return catalogue_detail::catalogueFormat(*table_, localeName, key, std::span(args.begin(), args.size()));
}

const AppLocalizations* AppLocalizations::of(const QObject* context) {
    const LocaleController* scope = LocaleController::nearest(context);
    // Null when no controller is found for the context, so callers have to check.
    return scope ? &scope->localizations() : nullptr;
}

const QList<AppLocale>& AppLocalizations::supportedLocales() {
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QList<AppLocale> locales = [] {
        QList<AppLocale> out;
        for (const QString& code : catalogue_detail::catalogueLanguageCodes()) {
            // Entries carry a language only; a full locale such as "pt_BR" equals none of them.
            out.append(AppLocale{code, {}, {}});
        }
        return out;
    }();
    return locales;
}

QList<const LocalizationsDelegate*> AppLocalizations::localizationsDelegates() {
    // Pointers to static objects: the caller must not delete them.
    return {&delegate, &ToolkitTranslationsDelegate::instance};
}

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const AppLocale& locale) {
    // Only the language chooses the catalogue, after deprecated codes are replaced; script and
    // country play no part. A null result leads to the exception below.
    if (auto catalogue = catalogue_detail::createCatalogue(canonicalLanguageCode(locale.languageCode))) {
        return catalogue;
    }
    throw FrameworkError("AppLocalizations.delegate failed to load unsupported locale \"" +
                         locale.toString().toStdString() +
                         "\". This is a fault of the generated message catalogue: please report it with the "
                         "steps that led to it.");
}

}  // namespace nelvo
