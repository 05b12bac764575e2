#pragma once

#include "core/errors/nelvo_api_exception.h"

#include <string>
#include <utility>

namespace nelvo {

// The service refused a document change that is already stored on this device: the caller
// learns which document holds it, so a second save edits that one instead of adding another.
class DocumentRefusedError : public NelvoApiException {
public:
    DocumentRefusedError(Details details, std::string documentId)
        : NelvoApiException(std::move(details)), documentId_(std::move(documentId)) {}

    const std::string& documentId() const { return documentId_; }

private:
    std::string documentId_;
};

}  // namespace nelvo
