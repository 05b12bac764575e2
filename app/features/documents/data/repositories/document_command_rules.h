#pragma once

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json.h"

#include <string>
#include <string_view>

namespace nelvo {

// The command a change of a document is sent as; values are compared case-sensitively.
std::string documentCreateCommandType(std::string_view documentType);
std::string documentUpdateCommandType(std::string_view storedType);
std::string documentTransitionCommandType(std::string_view action, std::string_view storedType);
std::string documentConvertCommandType(std::string_view targetType);

// The payload without the keys only the device's staging reads ("_local_number_prefix").
Json withoutLocalOnlyKeys(Json payload);

// The field errors of an acknowledgement's response ("errors": each list under its key's text).
FieldErrors documentAckValidationErrors(const Json& response);
// The response's "message" trimmed, else the first field error, else "Document sync failed.".
std::string documentAckMessage(const Json& response);

}  // namespace nelvo
