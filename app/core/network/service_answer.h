#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>
#include <string>

namespace nelvo {

class ParsedJson;

// An answer that must carry a "data" object; throws JsonDecodeError otherwise (null included).
const Json& dataObject(const Json& answer);
// The same for an answer left unbuilt: its "data" object, built.
Json dataObject(const ParsedJson& answer);
// "{base}" for a new record, "{base}/{id}" (the id one encoded segment) for an existing one.
QString recordPath(const char16_t* base, const std::optional<std::string>& id);

}  // namespace nelvo
