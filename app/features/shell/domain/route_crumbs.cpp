/*
 * Builds the crumb trail by walking the path's segments and growing the link path with each one,
 * so "/staff/42" links to "/staff" and then "/staff/42".
 */
#include "features/shell/domain/route_crumbs.h"

#include "features/shell/domain/route_words.h"

#include <QStringList>

namespace nelvo {

namespace {

// These words after "/staff" name pages, so they must not be looked up as member ids.
bool isStaffSubpage(const QString& segment) {
    return segment == QLatin1String("roles") || segment == QLatin1String("permissions") ||
           segment == QLatin1String("activity");
}

}  // namespace

std::vector<RouteCrumb> buildCrumbs(const QString& location, const CrumbLabels& labels) {
    const QString path = location.isEmpty() ? QStringLiteral("/dashboard") : location;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::vector<RouteCrumb> crumbs{{labels.appTitle, QStringLiteral("/dashboard")}};
    QString running;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        running += QLatin1Char('/') + segment;
        std::optional<QString> label = labels.feature ? labels.feature(segment) : std::nullopt;
        // Tried only for the second segment under "staff" and only when no feature has that id. A
        // name not yet known falls through to the segment's words.
        if (!label && i == 1 && segments.at(0) == QLatin1String("staff") && !isStaffSubpage(segment) &&
            labels.staffMember) {
            label = labels.staffMember(segment);
        }
        crumbs.push_back({label.value_or(segmentTitle(segment)), running});
    }
    return crumbs;
}

}  // namespace nelvo
