#pragma once

#include "core/access/session_ref.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace nelvo {

class AppLocalizations;

// A feature of the navigation: its route is "/" followed by the id.
struct NelvoFeature {
    QString id;
    QString icon;  // icon name of the design system
    QStringList roles;
    bool (*predicate)(SessionRef) = nullptr;

    // Offered to the session: the predicate when there is one, else any of the roles when there are
    // some, else to everybody.
    bool isVisible(SessionRef session) const;
    // The display name in the catalogue's language.
    QString label(const AppLocalizations& texts) const;
    // The catalogue key of the label, or empty when the label is a literal (see labelLiteral).
    QString labelKey() const;
    // The literal label for ids whose label is fixed in every language ("Account", "Security"),
    // or the id itself for ids without a label.
    QString labelLiteral() const;
};

struct NelvoAppConfig {
    static constexpr QRgb kBrandColor = 0xFF2F5BFF;
    static const std::vector<NelvoFeature>& features();
};

}  // namespace nelvo
