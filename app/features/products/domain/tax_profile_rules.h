#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_tax_profile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The rate as the editor's field starts: two decimals when it has a fraction (16.5 gives "16.50",
// 16.125 gives "16.13"), else whole ("16").
QString taxRateFieldText(double rate);
// The rate in a card's square: "15%", "16.5%".
QString taxRateSquareText(double rate);
// The rate in a card's detail row: "15%", "16.50%".
QString taxRateDetailText(double rate);

// A typed code: only A-Z, a-z, 0-9 and "_" are kept, in upper case ("st-d 2" gives "STD2").
QString sanitizeTaxCode(const QString& typed);
// The codes offered: all while the field is empty, else those starting with its text.
QStringList taxCodeSuggestions(const QString& fieldText);

enum class TaxRateProblem { required, invalid };
// Empty after trimming, or not a decimal number from 0 to 100 (both included).
std::optional<TaxRateProblem> validateTaxRate(const QString& text);
// The trimmed text as a number; 0 when it is not one.
double taxRateValue(const QString& text);

// What the preview card shows for an item priced at 100.00.
struct TaxPreview {
    QString basePrice;
    QString taxLabel;  // "VAT 15%", "??? 16.50%"
    QString tax;       // "+13.04"
    QString total;
};
TaxPreview taxPreview(const QString& rateText, bool inclusive, const QString& code);

// What the editor sends; "eis_tax_rate_id" only when one is set.
struct TaxProfileDraft {
    std::string storeId;
    QString code;
    QString name;
    std::string taxType = "vat";
    QString rateText;
    bool isInclusive = false;
    bool isDefault = false;
    bool isActive = true;
    std::optional<std::string> eisTaxRateId;
};
Json taxProfilePayload(const TaxProfileDraft& draft);

// The page's quick changes of one profile: made default, or its active flag turned over. Both send
// the profile's fiscal rate id when it has one, so a quick change never clears that mapping.
Json taxProfileDefaultPayload(const PosTaxProfile& profile, const std::string& storeId);
Json taxProfileToggleActivePayload(const PosTaxProfile& profile, const std::string& storeId);

// The page's list and figures for its search text and inactive switch.
struct TaxProfilesView {
    std::vector<PosTaxProfile> visible;
    std::size_t total = 0;
    std::size_t active = 0;
    // The first loaded profile that is both default and active.
    std::optional<PosTaxProfile> defaultProfile;
};
TaxProfilesView taxProfilesView(const std::vector<PosTaxProfile>& profiles, const QString& search,
                                bool showInactive);

enum class TaxTypeKind { vat, gst, salesTax, excise, custom };
TaxTypeKind taxTypeKind(const std::string& wireValue);
// A profile of no store, or of an empty store id.
bool isGlobalTaxProfile(const PosTaxProfile& profile);

// The editor's tax types, value then fixed label.
struct TaxTypeOption {
    const char* value;
    const char* label;
};
const std::vector<TaxTypeOption>& taxTypeOptions();

}  // namespace nelvo
