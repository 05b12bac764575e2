/*
 * Reads locale names into language, script and country, and picks the locales the application runs
 * in, formats with and shows toolkit texts in. Languages are compared by their canonical codes, so
 * a deprecated code matches its replacement, while the stored fields keep what was read apart from
 * letter case. The table lookups are case-sensitive and rely on the casing that parse applies; a
 * locale built field by field must already have it.
 */
#include "core/locale/nelvo_locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace nelvo {

namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// Deprecated language subtags of the IANA registry with a preferred value.
constexpr std::array kDeprecatedLanguages = {
    Replacement{"in", "id"}, Replacement{"iw", "he"}, Replacement{"ji", "yi"},
    Replacement{"jw", "jv"}, Replacement{"mo", "ro"},
};

// Deprecated region subtags with a preferred value.
constexpr std::array kDeprecatedRegions = {
    Replacement{"BU", "MM"}, Replacement{"DD", "DE"}, Replacement{"FX", "FR"},
    Replacement{"TP", "TL"}, Replacement{"YD", "YE"}, Replacement{"ZR", "CD"},
};

// Formatting locales that differ from the language.
constexpr std::array kFormattingOverrides = {Replacement{"ny", "en"}};

// A code that is not in the table comes back unchanged, an empty one included.
template <std::size_t N>
std::string replace(const std::array<Replacement, N>& table, std::string_view code) {
    for (const auto& [from, to] : table) {
        if (from == code) {
            return std::string(to);
        }
    }
    return std::string(code);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char matters: std::tolower is undefined for most negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool allLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Built on first use and kept for the rest of the run, so the span handed out stays valid. The
// order counts: the first entry is the answer when there is no preference.
const std::array<NelvoLocale, 5>& supportedTable() {
    static const std::array<NelvoLocale, 5> locales = {
        NelvoLocale{"ar"}, NelvoLocale{"en"}, NelvoLocale{"fr"}, NelvoLocale{"ny"}, NelvoLocale{"pt"}};
    return locales;
}

}  // namespace

// Walks the subtags from left to right and stops at the first country or unknown part.
// "ZH-hant-tw" gives zh, Hant and TW; "de-1996-DE" stops at 1996 and has no country.
NelvoLocale NelvoLocale::parse(std::string_view name) {
    // POSIX names carry an encoding and a modifier after the country: "pt_BR.UTF-8@euro".
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    NelvoLocale locale;
    std::size_t index = 0;
    std::size_t start = 0;
    // A start equal to the size still runs the body, so an empty name yields one empty part; after
    // the last part start is size + 1 and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("-_", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        std::string_view trimmed = part;
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) {
            trimmed.remove_prefix(1);
        }
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) {
            trimmed.remove_suffix(1);
        }
        if (index == 0) {
            locale.languageCode = lower(trimmed);
        } else if (index == 1 && trimmed.size() == 4 && allLetters(trimmed)) {
            // Four letters count as a script only right after the language; later on they end the
            // walk.
            locale.scriptCode = upper(trimmed.substr(0, 1)) + lower(trimmed.substr(1));
        } else if ((trimmed.size() == 2 && allLetters(trimmed)) ||
                   (trimmed.size() == 3 && allDigits(trimmed))) {
            if (locale.countryCode.empty()) {
                locale.countryCode = upper(trimmed);
            }
            break;
        } else if (index > 0) {
            break;  // a variant or an extension: nothing more that matters here
        }
        ++index;
        start = end + 1;
    }
    return locale;
}

std::string NelvoLocale::canonicalLanguageCode() const {
    // Qualified, as the member's own name would otherwise hide the free function.
    return nelvo::canonicalLanguageCode(languageCode);
}

std::string NelvoLocale::canonicalCountryCode() const {
    return nelvo::canonicalCountryCode(countryCode);
}

std::string NelvoLocale::toLanguageTag() const {
    std::string tag = canonicalLanguageCode();
    if (!scriptCode.empty()) {
        tag += '-';
        tag += scriptCode;
    }
    if (!countryCode.empty()) {
        tag += '-';
        tag += canonicalCountryCode();
    }
    return tag;
}

std::string canonicalLanguageCode(std::string_view code) {
    return replace(kDeprecatedLanguages, code);
}

std::string canonicalCountryCode(std::string_view code) {
    return replace(kDeprecatedRegions, code);
}

std::span<const NelvoLocale> nelvoSupportedLocales() {
    return supportedTable();
}

NelvoLocale resolveNelvoLocale(const std::optional<NelvoLocale>& preferred,
                               std::span<const NelvoLocale> supported) {
    if (!preferred) {
        return supported.empty() ? NelvoLocale{"en"} : supported.front();
    }
    const std::string language = preferred->canonicalLanguageCode();
    // The supported entry is returned, not the preferred one, so "fr-CA" gives plain "fr" with the
    // default list.
    for (const NelvoLocale& candidate : supported) {
        if (candidate.canonicalLanguageCode() == language) {
            return candidate;
        }
    }
    // English is returned even when `supported` does not list it.
    return NelvoLocale{"en"};
}

std::string resolveNelvoFormattingLocale(const NelvoLocale& locale) {
    const std::string language = locale.canonicalLanguageCode();
    // Checked before country and script, so "ny-MW" formats as "en", not "en-MW".
    for (const auto& [from, to] : kFormattingOverrides) {
        if (from == language) {
            return std::string(to);
        }
    }
    if (locale.countryCode.empty() && locale.scriptCode.empty()) {
        return language;
    }
    return locale.toLanguageTag();
}

NelvoLocale nelvoToolkitTextsLocale(const NelvoLocale& locale) {
    // Only the language is compared, so "ny-MW" becomes plain "en" too.
    return locale.canonicalLanguageCode() == "ny" ? NelvoLocale{"en"} : locale;
}

}  // namespace nelvo
