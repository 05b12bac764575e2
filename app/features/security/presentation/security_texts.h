#pragma once

#include "core/time/date_time.h"

#include <QString>

#include <optional>

class QObject;

namespace nelvo {

class AppLocalizations;

// A security time as the screens show it: the local time in the language's medium date and
// hours:minutes ("Dec 14, 2026 05:30"), or "Not available" in that language.
QString formatSecurityDateTime(const QObject* context, const std::optional<DateTime>& value);
QString formatSecurityDateTime(const AppLocalizations& texts, const std::optional<DateTime>& value);

}  // namespace nelvo
