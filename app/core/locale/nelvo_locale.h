#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A locale as the application chooses and compares it: a language code with an optional script and
// country. Codes are kept in their usual letter case (language lower, script title, country upper).
struct NelvoLocale {
    std::string languageCode{};
    std::string scriptCode{};
    std::string countryCode{};

    // Reads "fr", "fr-CA", "fr_CA", "pt-Latn-BR", "pt_BR.UTF-8" or "sr_RS@latin"; further subtags
    // (variants, extensions) are ignored. A blank text gives an empty language code.
    static NelvoLocale parse(std::string_view name);

    // The canonical language and country codes (deprecated codes replaced).
    std::string canonicalLanguageCode() const;
    std::string canonicalCountryCode() const;
    // Canonical language, then script, then country, joined by "-": "pt-Latn-BR".
    std::string toLanguageTag() const;

    bool operator==(const NelvoLocale&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const NelvoLocale& locale) {
        return out << locale.toLanguageTag();
    }
};

// A language code in canonical form: deprecated codes of the IANA language subtag registry replaced
// by their preferred values ("iw" -> "he", "in" -> "id", "ji" -> "yi", "jw" -> "jv", "mo" -> "ro").
std::string canonicalLanguageCode(std::string_view code);
// A country code in canonical form ("BU" -> "MM", "DD" -> "DE", "FX" -> "FR", "TP" -> "TL",
// "YD" -> "YE", "ZR" -> "CD").
std::string canonicalCountryCode(std::string_view code);

// The application's languages, in this order: "ar", "en", "fr", "ny", "pt".
std::span<const NelvoLocale> nelvoSupportedLocales();

// The locale the application runs in, given the first preferred locale (the language chosen in the
// settings, else the system's) or none: none gives the first supported locale; else the first
// supported locale with the same canonical language, whatever the country and script; else "en".
NelvoLocale resolveNelvoLocale(const std::optional<NelvoLocale>& preferred,
                               std::span<const NelvoLocale> supported = nelvoSupportedLocales());

// The locale name for number and date formatting: Chichewa ("ny") formats as "en"; a locale with
// neither country nor script gives its canonical language code alone, any other its language tag.
std::string resolveNelvoFormattingLocale(const NelvoLocale& locale);

// The locale whose texts the UI toolkit's own components (dialog buttons, pickers, standard
// tooltips) use: the toolkit has no Chichewa, so "ny" gets English; other locales are unchanged.
NelvoLocale nelvoToolkitTextsLocale(const NelvoLocale& locale);

}  // namespace nelvo

template <>
struct std::hash<nelvo::NelvoLocale> {
    std::size_t operator()(const nelvo::NelvoLocale& locale) const noexcept {
        return std::hash<std::string>{}(locale.languageCode + '-' + locale.scriptCode + '-' +
                                        locale.countryCode);
    }
};
