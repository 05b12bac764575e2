#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nelvo {

// A JSON value that does not have the shape its reader requires: a required member missing, a value
// of the wrong type, a date that does not parse. `path` names the member ("user.mustChangePassword",
// "roleCodes[2]"); the message reads, for example,
//     JSON member "user.mustChangePassword" is missing
//     JSON member "token" must be text, found number
// An error of a named record also says which record it was:
//     Cannot read PosProduct: units[1].precision: expected a whole number, got the text "2"
class JsonDecodeError : public std::runtime_error {
public:
    JsonDecodeError(std::string path, std::string problem);
    JsonDecodeError(std::string record, std::string path, std::string problem);

    const std::string& record() const { return record_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

    // The same error seen from the value that holds it: `outer` + "." + path (or "[i]" paths
    // joined without a dot).
    JsonDecodeError within(std::string_view outer) const;
    // The same seen from the record `outerRecord`, which holds the failing value under `segment`
    // ("units[1]", "category").
    JsonDecodeError nestedIn(std::string_view outerRecord, std::string_view segment) const;

private:
    std::string record_;
    std::string path_;
    std::string problem_;
};

}  // namespace nelvo
