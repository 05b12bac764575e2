#pragma once

#include "features/fiscalization/fiscalization.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nelvo {

// The lines of the fiscal compliance card that depend on the data; they read the same English
// words in every language.

// "1 transaction waiting for automatic synchronization.", "2 transactions …", or the all-clear.
std::string fiscalPendingLine(std::int64_t pending);

// "TIN: …", "Terminal ID: …", "Site ID: …", "Last config sync: …" in that order, each left out
// when missing or blank; the sync time in local time with milliseconds (and microseconds when set).
std::vector<std::string> fiscalTerminalFacts(const FiscalTerminal& terminal);

// "Invoice INV-1 · MRA number 77", a dash for a missing number.
std::string fiscalReconciliationLine(const FiscalReconciliationItem& item);

// A reconciliation note can be recorded once its trimmed text has five characters.
bool fiscalNoteIsRecordable(const std::string& note);

}  // namespace nelvo
