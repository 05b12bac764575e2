/*
 * Builds the message, record name and path of a JSON decode error. An error starts at the
 * innermost value, and each holder passing it on makes a new one with a longer path, so the path
 * grows from the inside out.
 */
#include "core/json/json_decode_error.h"

namespace nelvo {

namespace {

std::string messageFor(const std::string& record, const std::string& path, const std::string& problem) {
    if (!record.empty()) {
        return "Cannot read " + record + (path.empty() ? "" : ": " + path) + ": " + problem;
    }
    if (path.empty()) {
        return "JSON value " + problem;
    }
    return "JSON member \"" + path + "\" " + problem;
}

}  // namespace

JsonDecodeError::JsonDecodeError(std::string path, std::string problem)
    : JsonDecodeError(std::string(), std::move(path), std::move(problem)) {}

JsonDecodeError::JsonDecodeError(std::string record, std::string path, std::string problem)
    : std::runtime_error(messageFor(record, path, problem)),
      record_(std::move(record)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

JsonDecodeError JsonDecodeError::within(std::string_view outer) const {
    std::string joined(outer);
    if (!path_.empty()) {
        // "user" and "name" join as "user.name", "roles" and "[1]" as "roles[1]".
        if (path_.front() != '[' && !joined.empty()) {
            joined += '.';
        }
        joined += path_;
    }
    return JsonDecodeError(record_, std::move(joined), problem_);
}

JsonDecodeError JsonDecodeError::nestedIn(std::string_view outerRecord, std::string_view segment) const {
    return JsonDecodeError(std::string(outerRecord), within(segment).path(), problem_);
}

}  // namespace nelvo
