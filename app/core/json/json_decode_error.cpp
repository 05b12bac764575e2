#include "core/json/json_decode_error.h"

namespace nelvo {

namespace {

std::string messageFor(const std::string& path, const std::string& problem) {
    if (path.empty()) {
        return "JSON value " + problem;
    }
    return "JSON member \"" + path + "\" " + problem;
}

}  // namespace

JsonDecodeError::JsonDecodeError(std::string path, std::string problem)
    : std::runtime_error(messageFor(path, problem)), path_(std::move(path)), problem_(std::move(problem)) {}

JsonDecodeError JsonDecodeError::within(std::string_view outer) const {
    std::string joined(outer);
    if (!path_.empty()) {
        if (path_.front() != '[' && !joined.empty()) {
            joined += '.';
        }
        joined += path_;
    }
    return JsonDecodeError(std::move(joined), problem_);
}

}  // namespace nelvo
