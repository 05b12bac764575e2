#pragma once

#include <QString>
#include <QStringView>

class QLocale;

namespace nelvo {

// A locale as the screens see it: a language code and optional script and country codes. Unlike
// QLocale it keeps codes Qt does not know (and deprecated ones such as "iw") as they were given.
struct AppLocale {
    QString languageCode;
    QString scriptCode;
    QString countryCode;

    // "pt_BR", "pt-BR", "zh_Hans_TW", "ar": language in lower case, a four-letter script in title
    // case, a country (two letters or three digits) in upper case; other parts are ignored.
    static AppLocale parse(QStringView tag);
    static AppLocale fromQLocale(const QLocale& locale);
    // The platform's current locale.
    static AppLocale system();

    // The codes that are present, joined by underscores: "pt_BR".
    QString toString() const;

    bool operator==(const AppLocale&) const = default;
};

}  // namespace nelvo
