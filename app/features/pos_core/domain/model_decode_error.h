#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nelvo {

// A record that cannot be read: a stored (camelCase) form with a missing or mistyped field, or a
// service answer whose whole-number field is not a number. Carries the outermost model and the path
// of the field inside it ("units[1].precision") so that the log line points at the bad value.
class ModelDecodeError : public std::runtime_error {
public:
    ModelDecodeError(std::string model, std::string path, std::string problem);

    const std::string& model() const { return model_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

    // The same failure seen from a record that holds the failing one under `segment`
    // ("units[1]", "category").
    ModelDecodeError nestedIn(std::string_view outerModel, std::string_view segment) const;

private:
    std::string model_;
    std::string path_;
    std::string problem_;
};

}  // namespace nelvo
