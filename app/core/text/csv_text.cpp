/*
 * Writes values as CSV fields and splits CSV text back into records. The reader goes over the
 * bytes once, steered by two flags: whether it is inside quotes and whether the current field is
 * still untouched. The delimiter guess skips the same byte order mark, so both start at the same
 * byte. Reading does not take off the apostrophe that writing puts before formula-like text.
 */
#include "core/text/csv_text.h"

#include <charconv>
#include <cmath>

namespace nelvo {

std::string csvTextField(std::string_view text) {
    std::string field;
    field.reserve(text.size() + 3);
    field.push_back('"');
    // The text "-5" becomes "'-5" in quotes, while csvNumber writes a negative number without
    // quotes or apostrophe.
    if (!text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                          text.front() == '@' || text.front() == '\t' || text.front() == '\r')) {
        field.push_back('\'');
    }
    for (const char c : text) {
        if (c == '"') {
            field.push_back('"');
        }
        field.push_back(c);
    }
    field.push_back('"');
    return field;
}

std::string csvNumber(double value) {
    if (!std::isfinite(value)) {
        // NaN is the one value that is unequal to itself.
        return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // 12 prints as "12" and gets ".0"; 100000 prints as "1e+05", where a suffix would spoil the
    // exponent.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

namespace {

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return text.substr(0, bom.size()) == bom ? text.substr(bom.size()) : text;
}

bool blank(const CsvRecord& record) {
    // A line holding just "" also ends up as one empty field and counts as blank.
    return record.fields.size() == 1 && record.fields.front().empty();
}

}  // namespace

std::vector<CsvRecord> readCsvRecords(std::string_view text, char delimiter) {
    text = withoutByteOrderMark(text);
    std::vector<CsvRecord> records;
    CsvRecord record{1, {}};
    std::string field;
    int line = 1;
    bool quoted = false;     // inside a quoted field
    bool fieldStart = true;  // nothing of the field read yet
    const auto endRecord = [&](int nextLine) {
        record.fields.push_back(std::move(field));
        field.clear();
        if (!blank(record)) {
            records.push_back(std::move(record));
        }
        record = CsvRecord{nextLine, {}};
        fieldStart = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote is tested before the closing one, so "a""b" reads as a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                // fieldStart stays false, so text after the closing quote joins the field: "ab"c
                // gives abc.
                quoted = false;
            } else {
                line += c == '\n' ? 1 : 0;
                field.push_back(c);
            }
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == delimiter) {
            record.fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the LF ends the record
        } else if (c == '\n') {
            ++line;
            endRecord(line);
        } else {
            field.push_back(c);
            fieldStart = false;
        }
    }
    // Catches a last record without a line break. After "a," the field is empty but the record
    // already holds one, so a second, empty field is added.
    if (!field.empty() || !record.fields.empty() || !fieldStart) {
        endRecord(line);
    }
    return records;
}

char csvDelimiterOf(std::string_view text) {
    text = withoutByteOrderMark(text);
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote flips the flag twice and leaves it as it was.
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            break;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
        }
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace nelvo
