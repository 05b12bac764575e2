/*
 * Composes the log line once, on construction; nestedIn makes a fresh error, so its line names the
 * outer model.
 */
#include "features/pos_core/domain/model_decode_error.h"

namespace nelvo {

ModelDecodeError::ModelDecodeError(std::string model, std::string path, std::string problem)
    : JsonDecodeError(std::move(path), std::move(problem)), model_(std::move(model)) {
    message_ = "Cannot read " + model_;
    // The parameters were moved from above, so the accessors supply the text.
    if (!this->path().empty()) {
        message_ += ": " + this->path();
    }
    message_ += ": " + this->problem();
}

ModelDecodeError ModelDecodeError::nestedIn(std::string_view outerModel, std::string_view segment) const {
    return ModelDecodeError(std::string(outerModel), within(segment).path(), problem());
}

}  // namespace nelvo
