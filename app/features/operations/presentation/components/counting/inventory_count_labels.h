#pragma once

#include "design_system/icons/nelvo_icons.h"
#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "features/operations/presentation/components/operations_page_kit.h"

#include <QString>

#include <cstdint>
#include <string>

namespace nelvo {

class AppLocalizations;

// The words and tones every stock-take screen shares, so a status reads the same on the
// workspace, the session page and the report.
QString sessionStatusLabel(const AppLocalizations& texts, const std::string& status);
OperationsTone sessionStatusTone(const std::string& status);
QString scopeTypeLabel(const AppLocalizations& texts, const std::string& scopeType);
QString lineStateLabel(const AppLocalizations& texts, const std::string& countState);
OperationsTone lineStateTone(const std::string& countState);
OperationsTone alertSeverityTone(const std::string& severity);
QString eventLabel(const AppLocalizations& texts, const InventoryCountEventRecord& event);
// An action's icon, and an event's: the icon of the action that makes it, so the activity reads
// like the buttons that caused it.
NelvoIconName countActionIcon(CountSessionAction action);
NelvoIconName eventIcon(const std::string& eventType);
// The create-session action's icon; the fast scan's; the empty activity's.
inline constexpr NelvoIconName kCountCreateIcon = NelvoIconName::add;
inline constexpr NelvoIconName kCountFastScanIcon = NelvoIconName::barcode;
inline constexpr NelvoIconName kCountNoActivityIcon = NelvoIconName::inbox;

// "0m" for none; "25m", "1h 30m": whole hours and minutes, never zero-filled.
QString formatDuration(std::int64_t seconds);
// The metric cards' width at a window width: four, three, two or one per row.
double metricCardWidth(int windowWidth);
// A percentage rounded to a whole number, halves away from zero, with "%".
QString wholePercentText(double percentage);
// The share of a bar that `value` fills against `fullAt`, in 0..1; none when fullAt is not positive.
double barFill(double value, double fullAt);
// `text` with every "_" made a blank.
QString underscoresAsBlanks(const std::string& text);

}  // namespace nelvo
