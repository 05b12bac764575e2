#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// Writing: a text as one quoted CSV field, inner quotes doubled. A text a spreadsheet would run as
// a formula (starting with =, +, -, @, tab or carriage return) is kept as text by a leading "'".
std::string csvTextField(std::string_view text);
// The shortest decimal that reads back to the same number, always with a fraction ("12.0").
std::string csvNumber(double value);

// One record of a CSV text: its fields and the line of the text it starts on (from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Reading (RFC 4180): fields split by `delimiter`; a field in double quotes may hold the delimiter,
// line breaks and doubled quotes ("" for one "). Records end at CRLF, LF or the end of the text; a
// UTF-8 byte order mark at the start is skipped and blank lines are no records. A quote inside an
// unquoted field is kept as it is, and an unclosed quote runs to the end of the text.
std::vector<CsvRecord> readCsvRecords(std::string_view text, char delimiter);
// The delimiter a text uses: ';' when its first record has more semicolons than commas outside
// quotes, else ','.
char csvDelimiterOf(std::string_view text);

}  // namespace nelvo
