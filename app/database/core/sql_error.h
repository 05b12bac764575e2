#pragma once

#include <stdexcept>
#include <string>

namespace nelvo {

// A failure reported by SQLite, or a misuse of the connection layer. The text carries SQLite's own
// message and never the statement or its parameters (a statement may hold the database key).
class SqlError : public std::runtime_error {
public:
    // `code` is SQLite's result code, extended or primary.
    SqlError(int code, std::string message);

    // The primary result code (SQLITE_BUSY, SQLITE_CONSTRAINT, ...).
    int code() const { return extendedCode_ & 0xff; }
    // The extended result code (SQLITE_CONSTRAINT_UNIQUE, ...), or the primary one when SQLite gave
    // no more detail.
    int extendedCode() const { return extendedCode_; }
    // SQLite's message alone ("database is locked", "UNIQUE constraint failed: t.c").
    const std::string& message() const { return message_; }

private:
    int extendedCode_;
    std::string message_;
};

// Whether an error's text says that SQLite met a lock ("database is locked", in any case). The
// write queue retries exactly these.
bool isLockedDatabaseError(const std::exception& error);

}  // namespace nelvo
