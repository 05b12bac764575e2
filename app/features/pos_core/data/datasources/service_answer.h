#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"

#include <QString>

#include <optional>
#include <string>

namespace nelvo {

// "data" absent or null gives nothing; present, it must be a list of objects (else throws).
const Json* dataItems(const Json& answer);
// dataItems for an answer whose values are built later: whether it lists items (throws when
// "data" is there but not a list); each item then goes through dataItem as it is built.
bool hasDataItems(const ParsedJson& answer);
// An item of "data", which must be an object (else throws).
const Json& dataItem(const Json& item);
// An answer that must carry a "data" object; throws JsonDecodeError otherwise.
const Json& dataObject(const Json& answer);
// "{base}" for a new record, "{base}/{id}" (the id one encoded segment) for an existing one.
QString recordPath(const char16_t* base, const std::optional<std::string>& id);

}  // namespace nelvo
