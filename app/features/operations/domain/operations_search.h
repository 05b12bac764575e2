#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace nelvo {

// The search key of a typed search: trimmed and lower-cased; an empty key is no search.
std::string operationsSearchKey(std::string_view search);

// The fields lower-cased and joined with single blanks: what a search key is looked for in.
// Joining lets a search span two fields.
std::string operationsSearchText(std::initializer_list<std::string_view> fields);

// Whether the fields' search text contains `key` (a key from operationsSearchKey); an empty key
// matches everything.
bool matchesOperationsSearch(std::string_view key, std::initializer_list<std::string_view> fields);

}  // namespace nelvo
