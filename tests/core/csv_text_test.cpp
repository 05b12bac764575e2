/*
 * Checks the CSV reader, the delimiter guess and the field writers against short literal texts.
 * The last test joins both directions by reading back a row the writers produced.
 */
#include "core/text/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

using Fields = std::vector<std::string>;

// Drops the line numbers, so the tests on field content need not state them.
std::vector<Fields> fieldsOf(const std::vector<CsvRecord>& records) {
    std::vector<Fields> out;
    for (const CsvRecord& record : records) {
        out.push_back(record.fields);
    }
    return out;
}

TEST(CsvText, ReadsQuotedDelimitersQuotesAndLineBreaksAsOneField) {
    // Quotes have meaning only at the start of a field: 5" nails keeps its quote, while "open,1
    // without a closing quote takes in the rest of the text, delimiter and line break included.
    const struct {
        const char* name;
        std::string text;
        char delimiter;
        std::vector<Fields> records;
    } cases[] = {
        {"plain", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"quoted delimiter",
         "\"Bolachas, sortidas\",6007000000034\n",
         ',',
         {{"Bolachas, sortidas", "6007000000034"}}},
        {"doubled quote", "\"Tomate \"\"extra\"\"\",5\n", ',', {{"Tomate \"extra\"", "5"}}},
        {"line break inside quotes", "\"two\nlines\",1\r\nnext,2", ',', {{"two\nlines", "1"}, {"next", "2"}}},
        {"byte order mark", "\xEF\xBB\xBFname,price\n", ',', {{"name", "price"}}},
        {"empty fields kept", "a,,\n,b,\n", ',', {{"a", "", ""}, {"", "b", ""}}},
        {"blank lines skipped", "a\n\n\r\nb\n", ',', {{"a"}, {"b"}}},
        {"semicolons",
         "nome;preço\n\"Pão; fresco\";1,50\n",
         ';',
         {{"nome", "preço"}, {"Pão; fresco", "1,50"}}},
        {"quote inside an unquoted field kept", "5\" nails,3\n", ',', {{"5\" nails", "3"}}},
        {"unclosed quote runs to the end", "\"open,1\n2", ',', {{"open,1\n2"}}},
        {"empty text", "", ',', {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldsOf(readCsvRecords(c.text, c.delimiter)), c.records) << c.name;
    }
}

TEST(CsvText, ARecordKnowsTheLineItStartsOn) {
    const std::vector<CsvRecord> records = readCsvRecords("h\n\"a\nb\"\n\nc\n", ',');
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].line, 5) << "after a record of two lines and a blank one";
}

TEST(CsvText, TheDelimiterIsTheOneTheFirstRecordUses) {
    EXPECT_EQ(csvDelimiterOf("name,price\n"), ',');
    // Only the first record decides; the decimal commas in 1,5;2,5;3 must not sway the choice.
    EXPECT_EQ(csvDelimiterOf("\xEF\xBB\xBFnome;preço;custo\n1,5;2,5;3\n"), ';');
    EXPECT_EQ(csvDelimiterOf("\"a;b;c\",d\n"), ',') << "semicolons inside quotes do not count";
    EXPECT_EQ(csvDelimiterOf(""), ',');
}

TEST(CsvText, WrittenFieldsReadBack) {
    // The text holds a comma, quotes and a line break, each of which would split or alter the
    // field if written bare.
    const std::string row = csvTextField("Bolachas, \"sortidas\"\nnovas") + "," + csvNumber(12.5) + "\n";
    EXPECT_EQ(fieldsOf(readCsvRecords(row, ',')),
              (std::vector<Fields>{{"Bolachas, \"sortidas\"\nnovas", "12.5"}}));
}

}  // namespace
}  // namespace nelvo
