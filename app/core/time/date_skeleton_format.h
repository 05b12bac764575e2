#pragma once

#include <QDate>
#include <QString>

namespace nelvo {

// A date written by an ICU date skeleton ("yMMMd": abbreviated month, day and year, arranged as the
// language writes them) for a BCP 47 language tag ("en-US", "fr", "ar"). Chichewa ("ny") is
// written as English. An invalid date gives the empty text.
QString formatDateBySkeleton(const QDate& date, const QString& skeleton, const QString& languageTag);

}  // namespace nelvo
