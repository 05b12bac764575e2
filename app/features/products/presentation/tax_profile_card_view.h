#pragma once

#include "features/products/domain/pos_tax_profile.h"
#include "l10n/app_localizations.h"

#include <QRgb>
#include <QString>

#include <array>
#include <utility>

namespace nelvo {

// What one tax profile card shows and offers.
struct TaxProfileCardView {
    QString rateSquare;
    QString name;
    QString code;  // upper case, as the badge shows it
    QString typeLabel;
    QRgb typeColour = 0;
    bool inclusive = false;
    bool global = false;
    // Rate, calculation and code, each as (caption, value).
    std::array<std::pair<QString, QString>, 3> details;
    QString statusLabel;
    bool offersSetDefault = false;
    bool deletable = false;
};

// The card of `profile`; VAT badges take `primary`, a custom type `outline`.
TaxProfileCardView taxProfileCardView(const AppLocalizations& t, const PosTaxProfile& profile, bool isDefault,
                                      QRgb primary, QRgb outline);

}  // namespace nelvo
