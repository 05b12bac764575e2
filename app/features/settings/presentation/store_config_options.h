#pragma once

#include <QString>

#include <vector>

namespace nelvo {

class AppLocalizations;

// One choice of the store configuration's searchable fields.
struct StoreConfigOption {
    QString code;
    QString label;
};

// The offered countries and currencies with their labels in the current language, in offer order.
std::vector<StoreConfigOption> storeCountryOptions(const AppLocalizations& texts);
std::vector<StoreConfigOption> storeCurrencyOptions(const AppLocalizations& texts);

// The label of a code, or the code itself when it is none of the options.
QString storeConfigLabel(const std::vector<StoreConfigOption>& options, const QString& code);

// The options whose lower-cased label or code contains the lower-cased query (not trimmed); all of
// them for an empty query.
std::vector<StoreConfigOption> filterStoreConfigOptions(const std::vector<StoreConfigOption>& options,
                                                        const QString& query);

}  // namespace nelvo
