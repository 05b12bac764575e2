/*
 * Matches locations against feature routes and turns path segments into readable titles.
 */
#include "features/shell/domain/route_words.h"

#include <QStringList>

namespace nelvo {

bool isFeatureRouteActive(const QString& id, const QString& location) {
    const QString path = location.isEmpty() ? QStringLiteral("/dashboard") : location;
    const QString route = QLatin1Char('/') + id;
    // The added slash keeps feature "sales" from matching "/sales-report".
    return path == route || path.startsWith(route + QLatin1Char('/'));
}

QString titleCase(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        // Taking the first character is valid because the split leaves no empty words.
        word[0] = word.at(0).toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QString segmentTitle(const QString& segment) {
    QString spaced = segment;
    spaced.replace(QLatin1Char('-'), QLatin1Char(' '));
    return titleCase(spaced);
}

}  // namespace nelvo
