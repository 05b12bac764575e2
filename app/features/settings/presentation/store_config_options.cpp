/*
 * Builds the country and currency choices for the store configuration from two fixed tables that
 * pair a code with the text getter of its label. A call for options goes through one shared
 * helper, which asks the given AppLocalizations for each label at that moment, so the tables hold
 * no text in any language. The lookup and the filter work only on the option list they are handed,
 * and thus serve countries and currencies alike. Nothing is cached or changed between calls.
 */
#include "features/settings/presentation/store_config_options.h"

#include "l10n/app_localizations.h"

namespace nelvo {

namespace {

// Pairs a code with a pointer to the AppLocalizations member function that returns its label.
// Storing the function instead of the text lets the table be constant while the label still
// follows the current language.
struct LabelledCode {
    const char* code;
    QString (AppLocalizations::*label)() const;
};

// The order here is the order offered. It is alphabetical by the English country names, so a new
// entry belongs at its English place; translated labels are not sorted again and may look
// unordered in other languages.
const LabelledCode kCountries[] = {
    {"DZ", &AppLocalizations::settingsAlgeria},       {"AO", &AppLocalizations::settingsAngola},
    {"BH", &AppLocalizations::settingsBahrain},       {"BR", &AppLocalizations::settingsBrazil},
    {"CM", &AppLocalizations::settingsCameroon},      {"CN", &AppLocalizations::settingsChina},
    {"CD", &AppLocalizations::settingsCongoDrc},      {"CI", &AppLocalizations::settingsCoteDIvoire},
    {"EG", &AppLocalizations::settingsEgypt},         {"ET", &AppLocalizations::settingsEthiopia},
    {"FR", &AppLocalizations::settingsFrance},        {"DE", &AppLocalizations::settingsGermany},
    {"GH", &AppLocalizations::settingsGhana},         {"IN", &AppLocalizations::settingsIndia},
    {"IQ", &AppLocalizations::settingsIraq},          {"JO", &AppLocalizations::settingsJordan},
    {"KE", &AppLocalizations::settingsKenya},         {"KW", &AppLocalizations::settingsKuwait},
    {"LB", &AppLocalizations::settingsLebanon},       {"LY", &AppLocalizations::settingsLibya},
    {"MW", &AppLocalizations::settingsMalawi},        {"MY", &AppLocalizations::settingsMalaysia},
    {"MA", &AppLocalizations::settingsMorocco},       {"MZ", &AppLocalizations::settingsMozambique},
    {"NG", &AppLocalizations::settingsNigeria},       {"OM", &AppLocalizations::settingsOman},
    {"PT", &AppLocalizations::settingsPortugal},      {"QA", &AppLocalizations::settingsQatar},
    {"SA", &AppLocalizations::settingsSaudiArabia},   {"SN", &AppLocalizations::settingsSenegal},
    {"ZA", &AppLocalizations::settingsSouthAfrica},   {"SS", &AppLocalizations::settingsSouthSudan},
    {"SD", &AppLocalizations::settingsSudan},         {"TZ", &AppLocalizations::settingsTanzania},
    {"TN", &AppLocalizations::settingsTunisia},       {"TR", &AppLocalizations::settingsTurkey},
    {"UG", &AppLocalizations::settingsUganda},        {"AE", &AppLocalizations::settingsUnitedArabEmirates},
    {"GB", &AppLocalizations::settingsUnitedKingdom}, {"US", &AppLocalizations::settingsUnitedStates},
    {"ZM", &AppLocalizations::settingsZambia},        {"ZW", &AppLocalizations::settingsZimbabwe},
};

// Rows do not line up with the country table, since a currency shared by several countries stands
// once: the sixth country is CN, while the sixth currency is XOF. Never match the two tables by
// index.
const LabelledCode kCurrencies[] = {
    {"DZD", &AppLocalizations::settingsDzdAlgerianDinar},
    {"AOA", &AppLocalizations::settingsAoaAngolanKwanza},
    {"BHD", &AppLocalizations::settingsBhdBahrainiDinar},
    {"BRL", &AppLocalizations::settingsBrlBrazilianReal},
    {"XAF", &AppLocalizations::settingsXafCfaFrancBeac},
    {"XOF", &AppLocalizations::settingsXofCfaFrancBceao},
    {"CNY", &AppLocalizations::settingsCnyChineseYuan},
    {"EGP", &AppLocalizations::settingsEgpEgyptianPound},
    {"ETB", &AppLocalizations::settingsEtbEthiopianBirr},
    {"EUR", &AppLocalizations::settingsEurEuro},
    {"GHS", &AppLocalizations::settingsGhsGhanaianCedi},
    {"INR", &AppLocalizations::settingsInrIndianRupee},
    {"IQD", &AppLocalizations::settingsIqdIraqiDinar},
    {"JOD", &AppLocalizations::settingsJodJordanianDinar},
    {"KES", &AppLocalizations::settingsKesKenyanShilling},
    {"KWD", &AppLocalizations::settingsKwdKuwaitiDinar},
    {"LBP", &AppLocalizations::settingsLbpLebanesePound},
    {"LYD", &AppLocalizations::settingsLydLibyanDinar},
    {"MWK", &AppLocalizations::settingsMwkMalawianKwacha},
    {"MYR", &AppLocalizations::settingsMyrMalaysianRinggit},
    {"MAD", &AppLocalizations::settingsMadMoroccanDirham},
    {"MZN", &AppLocalizations::settingsMznMozambicanMetical},
    {"NGN", &AppLocalizations::settingsNgnNigerianNaira},
    {"OMR", &AppLocalizations::settingsOmrOmaniRial},
    {"QAR", &AppLocalizations::settingsQarQatariRiyal},
    {"SAR", &AppLocalizations::settingsSarSaudiRiyal},
    {"SDG", &AppLocalizations::settingsSdgSudanesePound},
    {"SSP", &AppLocalizations::settingsSspSouthSudanesePound},
    {"ZAR", &AppLocalizations::settingsZarSouthAfricanRand},
    {"TZS", &AppLocalizations::settingsTzsTanzanianShilling},
    {"TND", &AppLocalizations::settingsTndTunisianDinar},
    {"TRY", &AppLocalizations::settingsTryTurkishLira},
    {"UGX", &AppLocalizations::settingsUgxUgandanShilling},
    {"AED", &AppLocalizations::settingsAedUaeDirham},
    {"GBP", &AppLocalizations::settingsGbpBritishPound},
    {"USD", &AppLocalizations::settingsUsdUsDollar},
    {"ZMW", &AppLocalizations::settingsZmwZambianKwacha},
    {"ZWL", &AppLocalizations::settingsZwlZimbabweanDollar},
};

// Taking the array by reference lets the compiler deduce N from the table, so adding a row needs
// no count to be updated.
template <std::size_t N>
std::vector<StoreConfigOption> labelled(const LabelledCode (&codes)[N], const AppLocalizations& texts) {
    std::vector<StoreConfigOption> options;
    options.reserve(N);
    for (const LabelledCode& entry : codes) {
        // The parentheses around texts.*entry.label are required, because a call binds tighter
        // than the .* operator. For the row DZ this calls texts.settingsAlgeria(). Latin-1 is
        // enough for the codes, which are plain ASCII.
        options.push_back({QString::fromLatin1(entry.code), (texts.*entry.label)()});
    }
    return options;
}

}  // namespace

// The labels are fixed in the returned list, so after a change of language the list has to be
// requested again.
std::vector<StoreConfigOption> storeCountryOptions(const AppLocalizations& texts) {
    return labelled(kCountries, texts);
}

std::vector<StoreConfigOption> storeCurrencyOptions(const AppLocalizations& texts) {
    return labelled(kCurrencies, texts);
}

// A linear search that compares codes with case: "MW" finds its label, while "mw" falls through
// and comes back unchanged.
QString storeConfigLabel(const std::vector<StoreConfigOption>& options, const QString& code) {
    for (const StoreConfigOption& option : options) {
        if (option.code == code) {
            return option.label;
        }
    }
    // Falling back to the code keeps a stored value that is no longer offered readable instead of
    // showing a blank.
    return code;
}

std::vector<StoreConfigOption> filterStoreConfigOptions(const std::vector<StoreConfigOption>& options,
                                                        const QString& query) {
    if (query.isEmpty()) {
        return options;
    }
    // Lowering the query once here and both texts in the loop makes the match ignore case: "MW"
    // becomes "mw" and meets the lowered code "mw". A trailing space stays in the needle, so "mw "
    // does not match that code.
    const QString needle = query.toLower();
    std::vector<StoreConfigOption> matches;
    for (const StoreConfigOption& option : options) {
        // One condition covers label and code, so an option that matches on both is still added
        // once, and the matches keep the order of the input.
        if (option.label.toLower().contains(needle) || option.code.toLower().contains(needle)) {
            matches.push_back(option);
        }
    }
    return matches;
}

}  // namespace nelvo
