/*
 * Puts failed field checks into words, from the single failure up to the message of the exception
 * that carries them.
 */
#include "database/schema/verification_result.h"

namespace nelvo::db {

const char* fieldFailureText(FieldFailure failure) {
    switch (failure) {
        case FieldFailure::notNullable:
            return "not nullable";
        case FieldFailure::missing:
            return "missing";
    }
    return "invalid";
}

// Gives an empty text when there are no failures.
std::string VerificationResult::describe() const {
    std::string text;
    for (const FieldVerification& failure : failures_) {
        if (!text.empty()) {
            text += ", ";
        }
        text += failure.field;
        text += ": ";
        text += fieldFailureText(failure.failure);
    }
    return text;
}

// The base class is initialized first, so describe() reads `result` before the last initializer
// moves it away.
InvalidDataException::InvalidDataException(std::string insertable, VerificationResult result)
    : std::runtime_error("Invalid data for " + insertable + ": " + result.describe()),
      insertable_(std::move(insertable)),
      result_(std::move(result)) {}

}  // namespace nelvo::db
