#pragma once

#include <string>
#include <string_view>

namespace nelvo::db {

// The names a table and its columns are known by, all derived from the database getter and the
// SQL column names so that no table spells them twice.
std::string snakeToLowerCamel(std::string_view snake);  // "gs1_company_prefix" -> "gs1CompanyPrefix"
std::string lowerCamelToSnake(
    std::string_view camel);  // "posBarcodeIndexEntries" -> "pos_barcode_index_entries"
std::string declaredTableName(std::string_view getter);   // "PosBarcodeIndexEntries"
std::string rowClassName(std::string_view getter);        // "PosBarcodeIndexEntry"
std::string companionClassName(std::string_view getter);  // "PosBarcodeIndexEntriesCompanion"
std::string tableClassName(std::string_view getter);      // "PosBarcodeIndexEntriesTable"

// An identifier in double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);
// A text literal in single quotes, inner single quotes doubled.
std::string quoteText(std::string_view text);

}  // namespace nelvo::db
