/*
 * Reads a paged list strictly in sequence: it fetches a page, checks it, hands it to the writer,
 * and only then asks for the next, until an answer shows that it is the last. PagedListCheck
 * carries the totals from page to page and throws as soon as a bound is passed or the page numbers
 * stop making sense. Pages handed to the writer before such a failure are not taken back here.
 * gatherPagedList runs the same loop with a writer that collects the records in memory under a
 * size limit of its own.
 */
#include "core/json/paged_list_loop.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/logging/nelvo_logger.h"

#include <cmath>
#include <stdexcept>

namespace nelvo {
namespace {

// Whole megabytes are rounded down: 3670016 bytes print as "3 MB", while 1048575 still print as
// bytes.
std::string byteText(std::size_t bytes) {
    return bytes >= (std::size_t(1) << 20) ? std::to_string(bytes >> 20) + " MB"
                                           : std::to_string(bytes) + " bytes";
}

// A meta object with any member wins, even if it holds no page numbers; those inside "data" are
// looked at only when meta is null or empty.
const Json* pageMeta(const Json& meta, const Json& data) {
    if (meta.is_object() && !meta.empty()) {
        return &meta;
    }
    if (data.is_object() && (data.contains("current_page") || data.contains("last_page"))) {
        return &data;
    }
    return nullptr;
}

std::optional<std::int64_t> pageNumber(const Json* meta, std::string_view key) {
    const Json* value = meta != nullptr ? presentJsonMember(*meta, key) : nullptr;
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::string path = "meta." + std::string(key);
    if (!value->is_number()) {
        throw JsonDecodeError(path, "must be a number, found " + std::string(jsonKindName(*value)));
    }
    // Must come before the integer test, which is true for unsigned numbers as well. Read as
    // signed, a number above INT64_MAX would turn negative.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number > std::uint64_t(INT64_MAX) ? INT64_MAX : std::int64_t(number);
    }
    if (value->is_number_integer()) {
        return value->get<std::int64_t>();
    }
    // Drops the fraction, so 2.9 reads as page 2. NaN has to be ruled out before the range tests,
    // since it fails both comparisons and would reach the cast. The upper limit rounds to 2^63 as
    // a double, one more than an int64 holds, which is why the test is >= and not >.
    const double number = std::trunc(value->get<double>());
    if (std::isnan(number)) {
        throw JsonDecodeError(path, "must be a number, found NaN");
    }
    // Past the range reads as the range's end: beyond any bound either way.
    if (number >= 9223372036854775807.0) {
        return INT64_MAX;
    }
    if (number <= -9223372036854775807.0) {
        return INT64_MIN;
    }
    return std::int64_t(number);
}

// Holds the state of one whole read: beforeRequest and read are called in turn for each page, and
// finish once after the last. The clock is kept by reference and must outlive the check. Time runs
// from construction, so it includes the time spent in the writer.
class PagedListCheck {
public:
    PagedListCheck(std::string path, PagedListBounds bounds, const Clock& clock)
        : path_(std::move(path)), bounds_(bounds), clock_(clock), started_(clock.now()) {}

    // Time is looked at only between requests, so a slow fetch is noticed before the next page and
    // not while it runs. With a bound of 100 pages, page 101 is refused before it is asked for.
    void beforeRequest(std::int64_t page) const {
        if (page > bounds_.pages) {
            fail("names more than " + std::to_string(bounds_.pages) + " pages");
        }
        if (clock_.now() - started_ > bounds_.time) {
            fail("took more than " + std::to_string(bounds_.time.count()) + " s");
        }
    }

    // Checks one answer and gives its page for the writer; `last` tells whether it ends the list.
    ListPage read(std::shared_ptr<const ParsedJson> answer, std::int64_t asked, bool& last) {
        bytes_ += answer->bytes();
        if (bytes_ > bounds_.bytes) {
            fail("holds more than " + byteText(bounds_.bytes));
        }
        const PageNumbers numbers = readPageNumbers(*answer, asked);
        // Page numbers must rise, or a service that repeats a page would keep the loop going. Page
        // 3 after page 3 throws, while page 4 after page 2 passes.
        if (previous_ && numbers.current <= *previous_) {
            throw std::runtime_error("The service answered " + path_ + " with page " +
                                     std::to_string(numbers.current) + " after page " +
                                     std::to_string(*previous_) + ".");
        }
        previous_ = numbers.current;
        last = numbers.current >= numbers.last;
        // A list that names too many pages fails on its first answer: with a bound of 100, page 1
        // of 500 is refused at once. On the last page only its own number counts.
        if (numbers.current > bounds_.pages || (!last && numbers.last > bounds_.pages)) {
            fail("names page " + std::to_string(last ? numbers.current : numbers.last) + ", more than " +
                 std::to_string(bounds_.pages) + " pages");
        }
        // Must follow the reading of the page numbers, because the answer put in place here holds
        // only the inner list and no longer the paging members around it.
        if (!answer->memberIsArray("data")) {
            answer = innerList(*answer);
        }
        ListPage page{.number = numbers.current, .answer = std::move(answer)};
        const std::size_t items = page.answer->memberSize("data");
        // Counts the objects without keeping them; the writer builds them again from the answer
        // when it wants them.
        page.answer->forEachItemOf("data",
                                   [&page](const Json& item) { page.records += item.is_object() ? 1 : 0; });
        skipped_ += items - page.records;
        records_ += page.records;
        if (records_ > bounds_.records) {
            fail("holds more than " + std::to_string(bounds_.records) + " records");
        }
        // Only the last page may come without objects. Page 1 of 3 with an empty list throws,
        // while page 1 of 1 with an empty list is simply an empty result.
        if (!last && page.records == 0) {
            throw std::runtime_error("The service named further pages of " + path_ +
                                     " after a page of nothing.");
        }
        return page;
    }

    // Waits for the end so that the elements skipped on all pages give one warning. records_ can
    // be 0 here only if the first page was also the last, since read refuses an earlier page
    // without objects.
    void finish() const {
        if (skipped_ == 0) {
            return;
        }
        NelvoLogger("PagedList")
            .warning("list.elements_skipped", Json{{"path", path_}, {"skipped", skipped_}});
        if (records_ == 0) {
            throw JsonDecodeError("data",
                                  "holds no object among its " + std::to_string(skipped_) + " elements");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("The service's list " + path_ + " " + what + ".");
    }

    // The list inside a "data" object, as the one page's answer; a failure when there is none.
    static std::shared_ptr<const ParsedJson> innerList(const ParsedJson& answer) {
        const std::string_view kind = answer.memberKind("data");
        const Json data = kind == "object" ? answer.member("data") : Json();
        const Json* inner = findJsonMember(data, "data");
        if (inner == nullptr || !inner->is_array()) {
            throw JsonDecodeError("data", "must be a list, found " + std::string(kind));
        }
        return std::make_shared<const ParsedJson>(ParsedJson::of(Json{{"data", *inner}}));
    }

    std::string path_;
    PagedListBounds bounds_;
    const Clock& clock_;
    Clock::TimePoint started_;
    std::size_t bytes_ = 0;
    std::size_t records_ = 0;
    std::size_t skipped_ = 0;
    // Empty until the first answer has been read, so the first page has nothing to be compared
    // with.
    std::optional<std::int64_t> previous_;
};

}  // namespace

namespace {

PageNumbers readPageNumbers(const Json& meta, const Json& data, std::int64_t asked) {
    if (!meta.is_null() && !meta.is_object()) {
        throw JsonDecodeError("meta", "must be an object, found " + std::string(jsonKindName(meta)));
    }
    const Json* numbers = pageMeta(meta, data);
    PageNumbers page;
    // Without a current_page the answer is taken to be the page asked for, and without a last_page
    // that page is the last. An answer with no paging members, asked for as page 1, therefore
    // reads as page 1 of 1 and ends the list.
    page.current = pageNumber(numbers, "current_page").value_or(asked);
    if (page.current < 1) {
        throw JsonDecodeError("meta.current_page",
                              "must be a page number from 1, found " + std::to_string(page.current));
    }
    page.last = pageNumber(numbers, "last_page").value_or(page.current);
    return page;
}

}  // namespace

PageNumbers readPageNumbers(const ParsedJson& answer, std::int64_t asked) {
    // Builds "data" only when it is an object, where page numbers may sit. A plain list of records
    // is not built just to look for them.
    const Json data = answer.memberKind("data") == "object" ? answer.member("data") : Json();
    return readPageNumbers(answer.member("meta"), data, asked);
}

PageNumbers readPageNumbers(const Json& answer, std::int64_t asked) {
    // One shared null value for absent members, so that the references passed on have something to
    // refer to that outlives the call.
    static const Json none;
    const Json* meta = answer.is_object() ? findJsonMember(answer, "meta") : nullptr;
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    return readPageNumbers(meta != nullptr ? *meta : none,
                           data != nullptr && data->is_object() ? *data : none, asked);
}

// Each call builds the objects anew from the answer. The reserved size is the count taken when the
// page was checked.
std::vector<Json> ListPage::buildRecords() const {
    std::vector<Json> objects;
    objects.reserve(records);
    answer->forEachItemOf("data", [&objects](const Json& item) {
        if (item.is_object()) {
            objects.push_back(item);
        }
    });
    return objects;
}

QCoro::Task<void> readPagedList(std::string path, PagedListBounds bounds, FetchListPage fetch,
                                WriteListPage write, const Clock& clock) {
    PagedListCheck check(path, bounds, clock);
    std::int64_t page = 1;
    for (;;) {
        check.beforeRequest(page);
        QCoro::Task<std::shared_ptr<const ParsedJson>> fetching = fetch(page);
        std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
        bool last = false;
        ListPage read = check.read(std::move(answer), page, last);
        // Continues from the number the service gave, not the one asked for: if page 2 is answered
        // as page 4, page 5 comes next.
        page = read.number + 1;
        // A page without objects is not handed on, so for an empty list the writer is never
        // called.
        if (read.records > 0) {
            QCoro::Task<void> writing = write(std::move(read));
            co_await std::move(writing);
        }
        // Looked at after the write, so the last page is written before finish runs. finish throws
        // only when no page held an object, and then nothing has been written.
        if (last) {
            check.finish();
            co_return;
        }
    }
}

QCoro::Task<std::vector<Json>> gatherPagedList(std::string path, FetchListPage fetch, PagedListBounds bounds,
                                               std::size_t maxRecordBytes, const Clock& clock) {
    std::vector<Json> records;
    std::size_t bytes = 0;
    // Copied because path is moved into the read below, while the writer still needs the name for
    // its error.
    const std::string name = path;
    QCoro::Task<void> reading = readPagedList(
        std::move(path), bounds, std::move(fetch),
        [&](ListPage page) -> QCoro::Task<void> {
            for (Json& record : page.buildRecords()) {
                // Measures the estimated size of the built records over all pages, whereas
                // bounds.bytes limits the answers themselves. The size must be taken before the
                // record is moved away.
                bytes += approximateJsonBytes(record);
                if (bytes > maxRecordBytes) {
                    throw std::runtime_error("The service's list " + name + " holds more than " +
                                             byteText(maxRecordBytes) + ".");
                }
                records.push_back(std::move(record));
            }
            co_return;
        },
        clock);
    co_await std::move(reading);
    co_return records;
}

}  // namespace nelvo
