/*
 * Builds the English lines of the fiscal card from counts, terminal data and reconciliation items,
 * and decides whether a note is long enough to record. Optional texts pass through present first,
 * so missing and blank values are treated alike.
 */
#include "features/settings/domain/fiscal_card_lines.h"

#include "core/text/unicode_trim.h"

#include <optional>

namespace nelvo {

namespace {

// Returns a trimmed copy: " 77 " gives "77", spaces alone give none.
std::optional<std::string> present(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string trimmed(trimUnicodeWhitespace(*text));
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace

std::string fiscalPendingLine(std::int64_t pending) {
    // A negative count reads like zero.
    if (pending <= 0) {
        return "All submitted transactions are up to date.";
    }
    return std::to_string(pending) + (pending == 1 ? " transaction" : " transactions") +
           " waiting for automatic synchronization.";
}

std::vector<std::string> fiscalTerminalFacts(const FiscalTerminal& terminal) {
    std::vector<std::string> facts;
    const auto add = [&facts](const char* name, const std::optional<std::string>& value) {
        if (auto shown = present(value)) {
            facts.push_back(std::string(name) + ": " + *shown);
        }
    };
    add("TIN", terminal.tin);
    add("Terminal ID", terminal.terminalId);
    add("Site ID", terminal.siteId);
    if (terminal.lastConfigSyncedAt) {
        std::string local = terminal.lastConfigSyncedAt->toLocal().toIso8601String();
        // In "2026-12-14T05:30" the date fills positions 0 to 9 and the T is at 10; the size test
        // keeps the access in range.
        if (local.size() > 10 && local[10] == 'T') {
            local[10] = ' ';
        }
        facts.push_back("Last config sync: " + local);
    }
    return facts;
}

std::string fiscalReconciliationLine(const FiscalReconciliationItem& item) {
    return "Invoice " + present(item.invoiceNumber).value_or("-") + " \u00B7 MRA number " +
           present(item.eisInvoiceNumber).value_or("-");
}

bool fiscalNoteIsRecordable(const std::string& note) {
    const std::string_view trimmed = trimUnicodeWhitespace(note);
    // Characters, not bytes: a note in Arabic counts its letters.
    std::size_t characters = 0;
    for (const unsigned char byte : trimmed) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so five two-byte
        // letters count as 5, not 10. Spaces inside the note do count.
        characters += (byte & 0xC0) != 0x80;
    }
    return characters >= 5;
}

}  // namespace nelvo
