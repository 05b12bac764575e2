#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace nelvo {

// JSON text read by the fast reader whose values are not built yet. A large answer is parsed on
// the thread that received it, which reads only the few members it needs at once (the paging of
// a list), and the rest is built where it is used: the values of a list's items then come from,
// and go back to, the heap of the thread that reads them, not the receiver's. Reading is safe from
// several threads at once.
class ParsedJson {
public:
    // What tryParseJson accepts gives the same values here; malformed text gives nothing.
    static std::optional<ParsedJson> parse(std::string_view text);
    // Values that are already built (an answer that was not JSON reads as an empty object).
    static ParsedJson of(Json value);

    ParsedJson(ParsedJson&&) noexcept;
    ParsedJson& operator=(ParsedJson&&) noexcept;
    ~ParsedJson();

    bool isObject() const;
    // A member of the top object: null when it is absent or the top is not an object.
    Json member(std::string_view key) const;
    // Whether the top object has the member, null included: "data": null is an answer, no "data"
    // is none.
    bool containsMember(std::string_view key) const;
    // The member's kind as decode errors name it (jsonKindName: "null", "text", "array"...), or
    // "nothing" when it is missing; nothing is built to tell.
    std::string_view memberKind(std::string_view key) const;
    // Whether that member is a list.
    bool memberIsArray(std::string_view key) const;
    // The number of items of the member when it is a list, otherwise 0.
    std::size_t memberSize(std::string_view key) const;
    // Builds the member's list items one at a time, each freed once `visit` returns; nothing when
    // the member is not a list.
    void forEachItemOf(std::string_view key, const std::function<void(const Json& item)>& visit) const;
    // The whole value.
    Json toJson() const;
    // About how many bytes the answer took: its text's length, or for values built already what
    // they hold in memory. What a bound on a long read counts.
    std::size_t bytes() const;

private:
    struct Tree;
    explicit ParsedJson(std::unique_ptr<Tree> tree);
    std::unique_ptr<Tree> tree_;
};

}  // namespace nelvo
