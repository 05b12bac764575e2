#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo::db {

// Why a field of an insertable fails its table's integrity check.
enum class FieldFailure { notNullable, missing };

struct FieldVerification {
    std::string field;  // the field name (lower camel case)
    FieldFailure failure = FieldFailure::missing;

    bool operator==(const FieldVerification&) const = default;
};

// The failures of one insertable, in column order; valid when there are none.
class VerificationResult {
public:
    void add(std::string field, FieldFailure failure) { failures_.push_back({std::move(field), failure}); }
    bool isValid() const { return failures_.empty(); }
    const std::vector<FieldVerification>& failures() const { return failures_; }
    // "id: missing, name: not nullable"
    std::string describe() const;

private:
    std::vector<FieldVerification> failures_;
};

const char* fieldFailureText(FieldFailure failure);

// A write refused before any statement ran, because its insertable failed the integrity check.
class InvalidDataException : public std::runtime_error {
public:
    InvalidDataException(std::string insertable, VerificationResult result);

    const std::string& insertable() const { return insertable_; }
    const VerificationResult& result() const { return result_; }

private:
    std::string insertable_;
    VerificationResult result_;
};

// A read that met NULL in a NOT NULL column or a stored value of the wrong kind; the whole query
// fails with it.
class TableReadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nelvo::db
