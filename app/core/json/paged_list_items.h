#pragma once

#include "core/json/json.h"
#include "core/json/json_decode_error.h"
#include "core/json/parsed_json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nelvo {

// About how many bytes a value holds in memory: what a bound on a read's size counts.
std::size_t approximateJsonBytes(const Json& value);

// The list a list answer carries: its "data" when that is a list, else the list inside a paged
// "data" object; nullptr when neither is a list.
const Json* listAnswerItems(const Json& answer);

// The records of a list answer of one page, by the rules of a paged list (paged_list_loop.h): a
// missing, null or wrong-typed list fails the read; elements that are not objects are left out and
// counted in a log line, and a list of elements none of which is an object fails.
std::vector<Json> readListAnswer(const Json& answer, std::string path);
// The same for an answer that carries its list under `key` ("passkeys").
std::vector<Json> readListMember(const Json& answer, std::string_view key, std::string path);

// The same records of an answer left unbuilt, each object built in turn and handed to `visit` with
// its place among the objects before the next is built; only the list's objects are ever built.
void forEachListAnswerObject(const ParsedJson& answer, const std::string& path,
                             const std::function<void(const Json& item, std::size_t index)>& visit);
std::vector<Json> readListAnswer(const ParsedJson& answer, std::string path);

// The same records, each decoded by `decode`; a decode error names the record ("data[i]").
template <class Decode>
auto decodeListAnswer(const ParsedJson& answer, std::string path, Decode&& decode) {
    std::vector<std::invoke_result_t<Decode, const Json&>> records;
    forEachListAnswerObject(answer, path, [&](const Json& item, std::size_t i) {
        try {
            records.push_back(decode(item));
        } catch (const JsonDecodeError& error) {
            throw error.within("data[" + std::to_string(i) + "]");
        }
    });
    return records;
}
template <class Decode>
auto decodeListAnswer(const Json& answer, std::string path, Decode&& decode) {
    std::vector<std::invoke_result_t<Decode, const Json&>> records;
    const std::vector<Json> items = readListAnswer(answer, std::move(path));
    records.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            records.push_back(decode(items[i]));
        } catch (const JsonDecodeError& error) {
            throw error.within("data[" + std::to_string(i) + "]");
        }
    }
    return records;
}

namespace list_items_detail {
template <class T>
struct IsOptionalRecord : std::false_type {};
template <class T>
struct IsOptionalRecord<std::optional<T>> : std::true_type {};
}  // namespace list_items_detail

// The records of the list under `key`, each decoded by `decode`; a decode error names the record
// ("passkeys[i]"). A `decode` that gives an optional record drops the records it gives none for.
template <class Decode>
auto decodeListMember(const Json& answer, std::string_view key, std::string path, Decode&& decode) {
    using Decoded = std::invoke_result_t<Decode, const Json&>;
    constexpr bool kOptional = list_items_detail::IsOptionalRecord<Decoded>::value;
    using Record = typename std::conditional_t<kOptional, Decoded, std::optional<Decoded>>::value_type;
    std::vector<Record> records;
    const std::vector<Json> items = readListMember(answer, key, std::move(path));
    records.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            if constexpr (kOptional) {
                if (auto record = decode(items[i])) {
                    records.push_back(std::move(*record));
                }
            } else {
                records.push_back(decode(items[i]));
            }
        } catch (const JsonDecodeError& error) {
            throw error.within(std::string(key) + "[" + std::to_string(i) + "]");
        }
    }
    return records;
}

}  // namespace nelvo
