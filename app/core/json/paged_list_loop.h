#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"
#include "core/time/clock.h"

#include <QCoroTask>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

// What one paged read may take before it is a failure instead of a list: a service that keeps
// naming one more page must not be followed until memory, the disk or the user's patience runs out.
// `bytes` counts the text of the pages received; `pages` bounds the page numbers too, so a page
// that claims a last page beyond it fails at once.
struct PagedListBounds {
    std::size_t records = 0;
    std::size_t bytes = 0;
    std::int64_t pages = 0;
    std::chrono::seconds time{};
};

// A list a screen holds in memory: the largest (a shop's customers, its purchase orders) stays far
// below 500,000 records of 100 a page.
inline constexpr PagedListBounds kHeldListBounds{
    .records = 500'000, .bytes = std::size_t(128) << 20, .pages = 5'000, .time = std::chrono::minutes(15)};
// A list written to disk as its pages arrive (the catalogue, the stock rows: products times
// branches): ten times the stock rows of a 1,000,000-product shop with a branch, a few times those
// of one with several branches.
inline constexpr PagedListBounds kStreamedListBounds{
    .records = 10'000'000, .bytes = std::size_t(16) << 30, .pages = 100'000, .time = std::chrono::hours(6)};

// The bounds a service client reads its lists within: the held ones, and the ones it writes as
// their pages arrive.
struct ServiceListBounds {
    PagedListBounds held = kHeldListBounds;
    PagedListBounds streamed = kStreamedListBounds;
};

// The page numbers an answer names. "meta" (absent or null reads as empty; otherwise it must be an
// object), or when it is empty a "data" object that carries them. "current_page" and "last_page"
// are numbers (their whole part) or absent/null; text or any other kind fails the read with
// JsonDecodeError. A current page below 1 fails too; an absent one is the page asked for; an
// absent last page is the current one.
struct PageNumbers {
    std::int64_t current = 1;
    std::int64_t last = 1;
};
PageNumbers readPageNumbers(const ParsedJson& answer, std::int64_t asked);
PageNumbers readPageNumbers(const Json& answer, std::int64_t asked);

// One page as its writer gets it: `answer`'s "data" is the page's list (also when the service put
// the list inside a "data" object), of which `records` items are objects. The loop builds each
// item once to count them; the writer builds what it keeps (on the threads that use it).
struct ListPage {
    std::int64_t number = 0;
    std::shared_ptr<const ParsedJson> answer;
    std::size_t records = 0;

    // The page's objects, built; items that are not objects are left out.
    std::vector<Json> buildRecords() const;
};

using FetchListPage = std::function<QCoro::Task<std::shared_ptr<const ParsedJson>>(std::int64_t page)>;
using WriteListPage = std::function<QCoro::Task<void>(ListPage page)>;

// Reads a paged list: asks `fetch` for page 1 and then for the page after the one each answer
// names, until an answer's current page reaches its last. Each page goes to `write` before the next
// is asked for. A page whose list is missing, null or not a list, a page that does not advance past
// the one before, a page of no object that names further pages, or more records, page text, pages
// or time than `bounds` fail the read: the writer must keep what it stored until the read returns.
// Items that are not objects are left out and counted in one log line; a list that had items and
// no object among them fails. `path` names the list in messages and the log.
QCoro::Task<void> readPagedList(std::string path, PagedListBounds bounds, FetchListPage fetch,
                                WriteListPage write, const Clock& clock = SystemClock::shared());

// The same list gathered in memory, its records within `maxRecordBytes` of memory.
inline constexpr std::size_t kMaxHeldRecordBytes = std::size_t(128) << 20;
QCoro::Task<std::vector<Json>> gatherPagedList(std::string path, FetchListPage fetch,
                                               PagedListBounds bounds = kHeldListBounds,
                                               std::size_t maxRecordBytes = kMaxHeldRecordBytes,
                                               const Clock& clock = SystemClock::shared());

}  // namespace nelvo
