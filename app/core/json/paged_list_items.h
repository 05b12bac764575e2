#pragma once

#include "core/json/json.h"
#include "core/json/json_decode_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace nelvo {

// The records of a paged list, gathered page by page as the service answers. A page whose list is
// missing or not a list fails the read (a malformed answer must not read as an empty list, or the
// refresh that follows would replace the stored rows with nothing); an element that is not an
// object is skipped and counted, never kept as an empty record; an answer whose elements were all
// unusable fails too. The read is bounded: a page that does not advance past the one before, or more
// records than any shop holds, ends it with a failure instead of gathering for ever.
class PagedListItems {
public:
    static constexpr std::size_t kMaxRecords = 500'000;

    explicit PagedListItems(std::string path, std::size_t maxRecords = kMaxRecords);

    // One page's answer. `list` is where the page's list was found (nullptr when it has none),
    // `found` what sat where the list belongs (for the message; may be nullptr when absent).
    void addPage(const Json* list, const Json* found);

    // Checks that the page the service names comes after the one it named before.
    void checkAdvances(std::int64_t current);

    std::size_t skipped() const { return skipped_; }
    std::size_t size() const { return items_.size(); }

    // The records gathered; fails when elements arrived and none of them was an object.
    std::vector<Json> take();

private:
    std::string path_;
    std::size_t maxRecords_;
    std::vector<Json> items_;
    std::size_t skipped_ = 0;
    std::optional<std::int64_t> lastPage_;
};

// The list a list answer carries: its "data" when that is a list, else the list inside a paged
// "data" object; nullptr when neither is a list.
const Json* listAnswerItems(const Json& answer);

// The records of a list answer of one page, by the rules above: a missing or wrong-typed list fails
// the read, elements that are not objects are skipped and counted.
std::vector<Json> readListAnswer(const Json& answer, std::string path);

// The same records, each decoded by `decode`; a decode error names the record ("data[i]").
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

}  // namespace nelvo
