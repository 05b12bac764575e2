/*
 * Turns tax profiles into the texts, request payloads and filtered list that their page and editor
 * use, and typed text back into rates. Nothing is remembered between calls; the statics are
 * constant tables. validateTaxRate gives the strict verdict on a typed rate, while taxRateValue,
 * which feeds both the preview and the draft's payload, reads leniently and applies no 0 to 100
 * range, so validation has to come before a payload is built.
 */
#include "features/products/domain/tax_profile_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace nelvo {
namespace {

bool isWhole(double rate) {
    return std::fmod(rate, 1.0) == 0.0;
}

QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace

QString taxRateFieldText(double rate) {
    return isWhole(rate) ? fixed(rate, 0) : fixed(rate, 2);
}

// One decimal at most, so 12.34 reads "12.3%" here and "12.34%" in taxRateDetailText.
QString taxRateSquareText(double rate) {
    return (isWhole(rate) ? fixed(rate, 0) : fixed(rate, 1)) + QLatin1Char('%');
}

QString taxRateDetailText(double rate) {
    return (isWhole(rate) ? fixed(rate, 0) : fixed(rate, 2)) + QLatin1Char('%');
}

QString sanitizeTaxCode(const QString& typed) {
    QString kept;
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        // Explicit ASCII ranges keep out accented letters and other scripts' digits. Filtering has
        // to precede the upper-casing below, since "ß" upper-cased first would become "SS" and
        // pass.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_') {
            kept.append(c);
        }
    }
    return kept.toUpper();
}

QStringList taxCodeSuggestions(const QString& fieldText) {
    static const QStringList codes{"VAT", "GST", "TAX", "ZERO", "EXEMPT", "STD", "RED"};
    if (fieldText.isEmpty()) {
        return codes;
    }
    // The codes are upper case, so the text is raised to match: "e" finds "EXEMPT". It is not
    // trimmed, so a leading space finds nothing.
    const QString prefix = fieldText.toUpper();
    QStringList out;
    for (const QString& code : codes) {
        if (code.startsWith(prefix)) {
            out.append(code);
        }
    }
    return out;
}

std::optional<TaxRateProblem> validateTaxRate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return TaxRateProblem::required;
    }
    // Digits with an optional point and decimals, or a point followed by digits: "16", "16." and
    // ".5" match, while "-5", "1e2" and "16,5" do not.
    static const QRegularExpression decimal(QStringLiteral("^(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!decimal.match(trimmed).hasMatch()) {
        return TaxRateProblem::invalid;
    }
    const double rate = trimmed.toDouble();
    // The pattern admits no minus sign, so the upper bound is the one that decides: 100 passes,
    // 100.5 does not.
    if (rate < 0 || rate > 100) {
        return TaxRateProblem::invalid;
    }
    return std::nullopt;
}

double taxRateValue(const QString& text) {
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(rate) ? rate : 0;
}

TaxPreview taxPreview(const QString& rateText, bool inclusive, const QString& code) {
    const double r = taxRateValue(rateText);
    const double amount = 100.0;
    // An inclusive price already contains the tax, so it is divided out: at 15, 100 - 100 / 1.15
    // gives 13.04 and a base of 86.96. Exclusive tax is added on top: 15.00, for a total of
    // 115.00. Rounding happens only when the texts are made.
    const double tax = inclusive ? amount - amount / (1 + r / 100) : r * amount / 100;
    const double base = inclusive ? amount - tax : amount;
    const double total = inclusive ? amount : amount + tax;
    const QString label = code.isEmpty() ? QStringLiteral("???") : code.toUpper();
    return TaxPreview{fixed(base, 2),
                      label + QLatin1Char(' ') + (isWhole(r) ? fixed(r, 0) : fixed(r, 2)) + QLatin1Char('%'),
                      QLatin1Char('+') + fixed(tax, 2), fixed(total, 2)};
}

Json taxProfilePayload(const TaxProfileDraft& draft) {
    Json payload = Json::object();
    payload["store_id"] = draft.storeId;
    payload["code"] = draft.code.trimmed().toUpper().toStdString();
    payload["name"] = draft.name.trimmed().toStdString();
    payload["tax_type"] = draft.taxType;
    payload["rate"] = taxRateValue(draft.rateText);
    payload["is_inclusive"] = draft.isInclusive;
    payload["is_default"] = draft.isDefault;
    payload["is_active"] = draft.isActive;
    // An id that is present but empty is still sent, whereas quickChangePayload leaves such an id
    // out.
    if (draft.eisTaxRateId) {
        payload["eis_tax_rate_id"] = *draft.eisTaxRateId;
    }
    return payload;
}

namespace {

// Resends the whole profile with the two flags given by the caller. The store id is the caller's
// too; the profile's own is not consulted.
Json quickChangePayload(const PosTaxProfile& profile, const std::string& storeId, bool isDefault,
                        bool isActive) {
    Json payload = Json::object();
    payload["store_id"] = storeId;
    payload["code"] = profile.code;
    payload["name"] = profile.name;
    payload["tax_type"] = profile.taxType;
    payload["rate"] = profile.rate;
    payload["is_inclusive"] = profile.isInclusive;
    payload["is_default"] = isDefault;
    payload["is_active"] = isActive;
    if (profile.eisTaxRateId && !profile.eisTaxRateId->empty()) {
        payload["eis_tax_rate_id"] = *profile.eisTaxRateId;
    }
    return payload;
}

}  // namespace

// The active flag is passed on unchanged, so making an inactive profile the default does not
// activate it.
Json taxProfileDefaultPayload(const PosTaxProfile& profile, const std::string& storeId) {
    return quickChangePayload(profile, storeId, true, profile.isActive);
}

Json taxProfileToggleActivePayload(const PosTaxProfile& profile, const std::string& storeId) {
    return quickChangePayload(profile, storeId, profile.isDefault, !profile.isActive);
}

TaxProfilesView taxProfilesView(const std::vector<PosTaxProfile>& profiles, const QString& search,
                                bool showInactive) {
    TaxProfilesView view;
    const QString query = search.toLower().trimmed();
    view.total = profiles.size();
    for (const PosTaxProfile& profile : profiles) {
        if (profile.isActive) {
            ++view.active;
        }
        // Taken before the visibility tests below, as are the counts, so a search that hides the
        // default profile still reports it.
        if (!view.defaultProfile && profile.isDefault && profile.isActive) {
            view.defaultProfile = profile;
        }
        if (!profile.isActive && !showInactive) {
            continue;
        }
        const auto has = [&](const std::string& text) {
            return QString::fromStdString(text).toLower().contains(query);
        };
        if (query.isEmpty() || has(profile.name) || has(profile.code) || has(profile.taxType)) {
            view.visible.push_back(profile);
        }
    }
    return view;
}

// The match ignores case. "custom", an empty value and unknown values all end up as custom.
TaxTypeKind taxTypeKind(const std::string& wireValue) {
    const QString type = QString::fromStdString(wireValue).toLower();
    if (type == QLatin1String("vat")) {
        return TaxTypeKind::vat;
    }
    if (type == QLatin1String("gst")) {
        return TaxTypeKind::gst;
    }
    if (type == QLatin1String("sales_tax")) {
        return TaxTypeKind::salesTax;
    }
    return type == QLatin1String("excise") ? TaxTypeKind::excise : TaxTypeKind::custom;
}

// The same test by which resolveDefaultTaxProfile recognises a store-less profile; the two should
// stay in step.
bool isGlobalTaxProfile(const PosTaxProfile& profile) {
    return !profile.storeId || profile.storeId->empty();
}

// The values are the lower-case words taxTypeKind compares with, so a new type needs an entry in
// both. The list is static, which keeps the returned reference valid.
const std::vector<TaxTypeOption>& taxTypeOptions() {
    static const std::vector<TaxTypeOption> options{
        {"vat", "VAT \u2013 Value Added Tax"},
        {"gst", "GST \u2013 Goods & Services Tax"},
        {"sales_tax", "Sales Tax"},
        {"excise", "Excise Tax"},
        {"custom", "Custom / Other"},
    };
    return options;
}

}  // namespace nelvo
