#pragma once

#include "core/json/json_decode_error.h"

#include <string>
#include <string_view>

namespace nelvo {

// A sale or catalogue record that cannot be read: a stored (camelCase) form with a missing or
// mistyped field, or a service answer whose whole-number field is not a number. A JsonDecodeError
// that also names the outermost model, so the log line says which record and which field
// ("Cannot read PosProduct: units[1].precision: expected a whole number, got the text \"2\"").
class ModelDecodeError : public JsonDecodeError {
public:
    ModelDecodeError(std::string model, std::string path, std::string problem);

    const std::string& model() const { return model_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The same failure seen from a record that holds the failing one under `segment`
    // ("units[1]", "category").
    ModelDecodeError nestedIn(std::string_view outerModel, std::string_view segment) const;

private:
    std::string model_;
    std::string message_;
};

}  // namespace nelvo
