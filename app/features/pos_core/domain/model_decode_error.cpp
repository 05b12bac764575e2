#include "features/pos_core/domain/model_decode_error.h"

namespace nelvo {
namespace {

std::string describe(const std::string& model, const std::string& path, const std::string& problem) {
    std::string text = "Cannot read " + model;
    if (!path.empty()) {
        text += ": " + path;
    }
    text += ": " + problem;
    return text;
}

}  // namespace

ModelDecodeError::ModelDecodeError(std::string model, std::string path, std::string problem)
    : std::runtime_error(describe(model, path, problem)),
      model_(std::move(model)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

ModelDecodeError ModelDecodeError::nestedIn(std::string_view outerModel, std::string_view segment) const {
    std::string path(segment);
    if (!path_.empty()) {
        path += path_.front() == '[' ? "" : ".";
        path += path_;
    }
    return ModelDecodeError(std::string(outerModel), std::move(path), problem_);
}

}  // namespace nelvo
