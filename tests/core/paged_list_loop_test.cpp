/*
 * Drives the loop that reads a list page by page, using made-up answers in place of a service. The
 * helpers build answers, and read runs the loop to its end while noting the pages asked for, the
 * records written and any failure. The tests then cover how the next page is chosen, which answers
 * end the read with an error, the limits on records, bytes, pages and time, and the order of
 * fetching and writing.
 */
#include "core/json/paged_list_loop.h"
#include "core/json/json_decode_error.h"

#include "fixed_clock.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

Json records(std::initializer_list<const char*> ids) {
    Json list = Json::array();
    for (const char* id : ids) {
        list.push_back(Json{{"id", id}});
    }
    return list;
}

// A null meta leaves the member out altogether, which stands for an answer without page numbers.
Json page(Json data, Json meta) {
    Json answer{{"data", std::move(data)}};
    if (!meta.is_null()) {
        answer["meta"] = std::move(meta);
    }
    return answer;
}

// Takes Json and not integers, so that a test can put text, null or a fraction where a page number
// belongs.
Json meta(Json current, Json last) {
    return Json{{"current_page", std::move(current)}, {"last_page", std::move(last)}};
}

// A list read over answers made by `answer` (the page asked for); what was asked and written.
struct Reading {
    std::vector<std::int64_t> asked;
    std::vector<std::string> written;
    // Null when the read finished. Keeping the exception here leaves the pages asked for and the
    // records written before it open to checks.
    std::exception_ptr failure;
};

// Low enough for a test to reach, yet wide enough that the bound under test is the one that is
// hit.
constexpr PagedListBounds kSmall{
    .records = 1'000, .bytes = std::size_t(1) << 20, .pages = 50, .time = std::chrono::minutes(1)};

// Runs the whole read before returning, so the callbacks may hold references to the locals and
// arguments here.
Reading read(const std::function<Json(std::int64_t)>& answer, PagedListBounds bounds = kSmall,
             const Clock& clock = SystemClock::shared(), const std::function<void()>& onFetch = {}) {
    Reading reading;
    // The lambda is a coroutine and reaches its captures through the lambda object, so that object
    // must outlive the task; as a named local it does.
    const FetchListPage fetch = [&](std::int64_t asked) -> QCoro::Task<std::shared_ptr<const ParsedJson>> {
        reading.asked.push_back(asked);
        // Calling an empty std::function throws, and most tests pass none.
        if (onFetch) {
            onFetch();
        }
        // The answer is written out and parsed again, so the loop gets an answer with a real text
        // length, which the byte limit needs.
        co_return std::make_shared<const ParsedJson>(*ParsedJson::parse(answer(asked).dump()));
    };
    const WriteListPage write = [&](ListPage listPage) -> QCoro::Task<void> {
        // Notes the ids in the order the loop hands them over; records of pages before a failure
        // therefore remain in written.
        for (const Json& record : listPage.buildRecords()) {
            reading.written.push_back(record.value("id", ""));
        }
        co_return;
    };
    try {
        runTask(readPagedList("/things", bounds, fetch, write, clock));
    } catch (...) {
        reading.failure = std::current_exception();
    }
    return reading;
}

// Gives an empty text when nothing failed, so a test for success compares with "" and shows the
// actual message when it does not match.
std::string failureText(const Reading& reading) {
    try {
        if (reading.failure) {
            std::rethrow_exception(reading.failure);
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

TEST(PagedListLoop, FollowsThePageNumbersTheServiceNames) {
    // Page numbers start at 1 and the array at 0, hence p - 1 in the first case below.
    const Json three[] = {page(records({"a"}), meta(1, 3)), page(records({"b"}), meta(2, 3)),
                          page(records({"c"}), meta(3, 3))};
    // The number an answer gives for itself counts, not the one asked for: when page 1 is asked
    // and the answer says 2 of 3, page 3 comes next and page 2 is never asked. Fractions lose
    // their decimals, so 1.5 of 2.9 means page 1 of 2. A missing meta, a null last page or a last
    // page of 0 ends the read after the first answer.
    const struct {
        const char* name;
        std::function<Json(std::int64_t)> answer;
        std::vector<std::int64_t> asked;
        std::vector<std::string> written;
    } cases[] = {
        {"three pages in turn", [&](std::int64_t p) { return three[p - 1]; }, {1, 2, 3}, {"a", "b", "c"}},
        {"no meta ends after one page",
         [](std::int64_t) { return page(records({"a"}), nullptr); },
         {1},
         {"a"}},
        {"last page null is the current page",
         [](std::int64_t) { return page(records({"a"}), meta(1, nullptr)); },
         {1},
         {"a"}},
        {"last page 0 ends", [](std::int64_t) { return page(records({"a"}), meta(1, 0)); }, {1}, {"a"}},
        {"a page ahead of the one asked for goes on from it",
         [](std::int64_t p) {
             return p == 1 ? page(records({"a"}), meta(2, 3)) : page(records({"c"}), meta(3, 3));
         },
         {1, 3},
         {"a", "c"}},
        {"the numbers of a data object holding the list",
         [](std::int64_t p) {
             return Json{
                 {"data", {{"data", records({p == 1 ? "a" : "b"})}, {"current_page", p}, {"last_page", 2}}}};
         },
         {1, 2},
         {"a", "b"}},
        {"a fraction reads as its whole part",
         [&](std::int64_t p) { return page(records({p == 1 ? "a" : "b"}), meta(double(p) + 0.5, 2.9)); },
         {1, 2},
         {"a", "b"}},
        {"items that are not records are left out",
         [](std::int64_t) {
             return page(Json::array({1, Json{{"id", "a"}}, "x", nullptr}), nullptr);
         },
         {1},
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = read(c.answer);
        EXPECT_EQ(failureText(reading), "");
        EXPECT_EQ(reading.asked, c.asked);
        EXPECT_EQ(reading.written, c.written);
    }
}

// Every hostile answer fails the read, after at most the page that showed it: whatever the writer
// took is left for the caller to throw away.
TEST(PagedListLoop, AnswersOfTheWrongShapeFailTheRead) {
    // pagesAsked tells how early a fault must show. A wrong shape, or a last page beyond the
    // limit, is caught on the first answer. An answer that repeats page 1 is caught only when the
    // second one arrives, and a list that names one more page each time runs until page 50 names
    // page 51.
    const struct {
        const char* name;
        std::function<Json(std::int64_t)> answer;
        std::size_t pagesAsked;
        const char* failure;
    } cases[] = {
        {"data null",
         [](std::int64_t) {
             return Json{{"data", nullptr}};
         },
         1, "must be a list, found null"},
        {"data missing",
         [](std::int64_t) {
             return Json{{"meta", meta(1, 1)}};
         },
         1, "must be a list, found nothing"},
        {"data text",
         [](std::int64_t) {
             return Json{{"data", "x"}};
         },
         1, "must be a list, found text"},
        {"data number",
         [](std::int64_t) {
             return Json{{"data", 5}};
         },
         1, "must be a list, found number"},
        {"data object",
         [](std::int64_t) {
             return Json{{"data", {{"id", "a"}}}};
         },
         1, "must be a list, found object"},
        {"no item a record",
         [](std::int64_t) {
             return page(Json::array({1, "two"}), nullptr);
         },
         1, "holds no object among its 2 elements"},
        {"current page as text", [](std::int64_t) { return page(records({"a"}), meta("2", 3)); }, 1,
         "\"meta.current_page\" must be a number, found text"},
        {"last page as text", [](std::int64_t) { return page(records({"a"}), meta(1, "3")); }, 1,
         "\"meta.last_page\" must be a number, found text"},
        {"meta not an object", [](std::int64_t) { return page(records({"a"}), Json::array()); }, 1,
         "\"meta\" must be an object, found array"},
        {"current page 0", [](std::int64_t) { return page(records({"a"}), meta(0, 3)); }, 1,
         "must be a page number from 1, found 0"},
        {"last page 2^63-1", [](std::int64_t) { return page(records({"a"}), meta(1, INT64_MAX)); }, 1,
         "names page 9223372036854775807, more than 50 pages"},
        {"last page past 2^64", [](std::int64_t) { return page(records({"a"}), meta(1, 1e30)); }, 1,
         "more than 50 pages"},
        {"a page that does not advance", [](std::int64_t) { return page(records({"a"}), meta(1, 3)); }, 2,
         "with page 1 after page 1"},
        {"a page of nothing that names more", [](std::int64_t p) { return page(Json::array(), meta(p, 3)); },
         1, "after a page of nothing"},
        {"endless pages of one record", [](std::int64_t p) { return page(records({"a"}), meta(p, p + 1)); },
         50, "names page 51, more than 50 pages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = read(c.answer);
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(failureText(reading).find(c.failure), std::string::npos) << failureText(reading);
        EXPECT_EQ(reading.asked.size(), c.pagesAsked);
    }
}

TEST(PagedListLoop, RecordsTextAndTimePastTheBoundsFailTheRead) {
    // Each page names one more after itself, so nothing but a limit can end this read.
    const auto endless = [](std::int64_t p) { return page(records({"a", "b"}), meta(p, p + 1)); };
    test::FixedClock clock;
    PagedListBounds few = kSmall;
    // Two records come with each page: three pages hold 6, and the fourth brings 8, which is past
    // 7.
    few.records = 7;
    PagedListBounds small = kSmall;
    // A page of this list is 72 bytes of text: five make 360, and the sixth brings 432, which is
    // past 400.
    small.bytes = 400;
    const struct {
        const char* name;
        PagedListBounds bounds;
        std::function<void()> onFetch;
        const char* failure;
        std::size_t pagesAsked;
    } cases[] = {
        {"records", few, {}, "holds more than 7 records", 4},
        {"page text", small, {}, "holds more than 400 bytes", 6},
        // Each request takes 7 s: the tenth is not asked for at 63 s.
        {"time", kSmall, [&] { clock.advance(std::chrono::seconds(7)); }, "took more than 60 s", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock moves only when onFetch advances it, so the first two cases take no time at
        // all and the third needs no waiting.
        const Reading reading = read(endless, c.bounds, clock, c.onFetch);
        EXPECT_NE(failureText(reading).find(c.failure), std::string::npos) << failureText(reading);
        EXPECT_EQ(reading.asked.size(), c.pagesAsked);
    }
}

TEST(PagedListLoop, EachPageIsWrittenBeforeTheNextIsAsked) {
    // Both callbacks append to this one list, which is what makes their order visible.
    std::vector<std::string> events;
    const FetchListPage fetch = [&](std::int64_t p) -> QCoro::Task<std::shared_ptr<const ParsedJson>> {
        events.push_back("ask " + std::to_string(p));
        co_return std::make_shared<const ParsedJson>(
            *ParsedJson::parse(page(records({p == 1 ? "a" : "b"}), meta(p, 2)).dump()));
    };
    const WriteListPage write = [&](ListPage listPage) -> QCoro::Task<void> {
        events.push_back("write " + std::to_string(listPage.number));
        co_return;
    };
    runTask(readPagedList("/things", kSmall, fetch, write));
    // Fetching ahead would put "ask 2" before "write 1". Taking turns means that no more than one
    // page waits to be written.
    EXPECT_EQ(events, (std::vector<std::string>{"ask 1", "write 1", "ask 2", "write 2"}));
}

}  // namespace
}  // namespace nelvo
