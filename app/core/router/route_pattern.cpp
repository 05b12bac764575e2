/*
 * Splits a pattern into segments once, then compares paths with it piece by piece, collecting
 * parameters on the way.
 */
#include "core/router/route_pattern.h"

#include "core/router/location.h"

namespace nelvo {

RoutePattern::RoutePattern(const QString& pattern)
    : text_(pattern), segments_(pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {}

// Splitting comes before decoding, so "/staff/a%2Fb" is two segments and fits "/staff/:id" with
// the id "a/b". Literal segments are compared case-sensitively, and one mismatch discards the
// parameters collected so far.
std::optional<QHash<QString, QString>> RoutePattern::match(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != segments_.size()) {
        return std::nullopt;
    }
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& want = segments_[i];
        if (want.startsWith(QLatin1Char(':'))) {
            // A location keeps an encoded "/" inside its segment; the value is the decoded segment.
            params.insert(want.mid(1),
                          parts[i].contains(QLatin1Char('%')) ? decodeUriComponent(parts[i]) : parts[i]);
        } else if (want != parts[i]) {
            return std::nullopt;
        }
    }
    return params;
}

}  // namespace nelvo
