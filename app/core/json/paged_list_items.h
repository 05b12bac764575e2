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

// About how many bytes a value holds in memory: what a bound on a read's size counts.
std::size_t approximateJsonBytes(const Json& value);

// What one paged read may take before it is a failure instead of a list: a service that keeps
// naming one more page must not be followed until memory or the disk runs out.
struct PagedListBounds {
    std::size_t records = 0;
    std::size_t bytes = 0;
};

// Fails for a page of `path` with no record that names further pages. Pages are full until the
// last: such a page would be followed for as many pages as it names, bringing nothing.
void requireRecordsBeforeMorePages(const std::string& path, std::size_t recordsOnPage);

// Fails for a read of `path` whose records, or page text, came to more bytes than `bound`.
void requireWithinByteBound(const std::string& path, std::size_t bytes, std::size_t bound);

// The checks of a paged list, page by page as the service answers. A page whose list is missing or
// not a list fails the read (a malformed answer must not read as an empty list, or the refresh
// that follows would replace the stored rows with nothing); an element that is not an object is
// skipped and counted, never kept as an empty record; an answer whose elements were all unusable
// fails too. The read is bounded: a page that does not advance past the one before, a page of
// nothing that names further pages, or more records or bytes than the bounds end it with a failure.
class PagedListReader {
public:
    PagedListReader(std::string path, PagedListBounds bounds);

    // One page's answer: its objects. `list` is where the page's list was found (nullptr when it
    // has none), `found` what sat where the list belongs (for the message; may be nullptr).
    std::vector<Json> readPage(const Json* list, const Json* found);

    // Checks that the page the service names comes after the one it named before, and that a page
    // naming further pages brought a record.
    void checkAdvances(std::int64_t current);
    void checkMoreToCome(std::size_t recordsOnPage) const;

    // Fails when elements arrived and none of them was an object; logs what was skipped.
    void finish() const;

    std::size_t skipped() const { return skipped_; }

private:
    std::string path_;
    PagedListBounds bounds_;
    std::size_t records_ = 0;
    std::size_t bytes_ = 0;
    std::size_t skipped_ = 0;
    std::optional<std::int64_t> lastPage_;
};

// The records of a paged list gathered in memory, by the rules of the reader above. Its bounds
// keep a gathered list to what a screen's list can hold; a list that can be larger is written as
// its pages arrive instead.
class PagedListItems {
public:
    static constexpr std::size_t kMaxRecords = 500'000;
    static constexpr std::size_t kMaxBytes = std::size_t(128) << 20;

    explicit PagedListItems(std::string path, PagedListBounds bounds = {kMaxRecords, kMaxBytes});

    void addPage(const Json* list, const Json* found);
    void checkAdvances(std::int64_t current) { reader_.checkAdvances(current); }
    // Checks that the page added last, which names further pages, brought a record.
    void checkMoreToCome() const { reader_.checkMoreToCome(lastPageRecords_); }

    std::size_t skipped() const { return reader_.skipped(); }
    std::size_t size() const { return items_.size(); }

    // The records gathered; fails when elements arrived and none of them was an object.
    std::vector<Json> take();

private:
    PagedListReader reader_;
    std::vector<Json> items_;
    std::size_t lastPageRecords_ = 0;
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
