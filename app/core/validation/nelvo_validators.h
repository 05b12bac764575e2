#pragma once

#include "core/validation/validator_messages.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// A form field check: the field's text (or none) to an error message, or none when it is valid.
// Never throws.
using Validator = std::function<std::optional<QString>(const std::optional<QString>& text)>;

// The form validators. Every check but `required` lets an empty field pass; texts are examined
// trimmed, and lengths count UTF-16 units as the text fields do.
class NelvoValidators {
public:
    explicit NelvoValidators(ValidatorMessages messages = ValidatorMessages::english());

    // Fails on none or a blank text.
    Validator required() const;
    // Fails on a single character (the minimum is 2; an empty text passes).
    Validator minLength() const;
    // Fails on more than `maximum` characters.
    Validator maxLength(int maximum) const;
    Validator email() const;
    // Fails when the number of digits is below 7 or above 15, then when the text holds anything but
    // digits, blanks, "-", "(", ")", "." and one leading "+".
    Validator phone() const;
    // A number of at least 0 with at most 4 decimal places; no upper bound.
    Validator decimalRange() const;

    // The message of the first validator that fails, in order; none when all pass.
    static Validator combine(std::vector<Validator> validators);

private:
    std::shared_ptr<const ValidatorMessages> messages_;
};

}  // namespace nelvo
