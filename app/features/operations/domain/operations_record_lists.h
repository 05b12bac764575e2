#pragma once

#include "core/json/json.h"
#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"

#include <string_view>
#include <vector>

namespace nelvo::operations_json {

// Each element of the list under `key` read as an object (an element of another kind reads as an
// empty object) and parsed by `parse`; a member that is no list gives no elements.
template <class Record, class Parse>
std::vector<Record> recordList(const Json& list, Parse&& parse) {
    std::vector<Record> records;
    if (!list.is_array()) {
        return records;
    }
    records.reserve(list.size());
    for (const Json& element : list) {
        records.push_back(parse(json_api::objectOrEmpty(element)));
    }
    return records;
}

template <class Record, class Parse>
std::vector<Record> recordList(const Json& object, std::string_view key, Parse&& parse) {
    return recordList<Record>(member(object, key), std::forward<Parse>(parse));
}

}  // namespace nelvo::operations_json
