/*
 * Builds the error text, such as "database is locked (SQLite code 5)", and recognises lock errors
 * by that text.
 */
#include "database/core/sql_error.h"

#include <algorithm>
#include <cctype>

namespace nelvo {

SqlError::SqlError(int code, std::string message)
    : std::runtime_error(message + " (SQLite code " + std::to_string(code) + ")"),
      extendedCode_(code),
      message_(std::move(message)) {}

// Matching text rather than a code lets it accept any std::exception.
bool isLockedDatabaseError(const std::exception& error) {
    std::string text = error.what();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("database is locked") != std::string::npos;
}

}  // namespace nelvo
