/*
 * Exercises a decoder that takes pages of records through add, may read several pages at the same
 * time, and hands back all models from finish. The order of the result and the choice of the
 * reported error must depend on the order of the pages and not on which one was read first. Two
 * tests force an awkward timing with promises that the reading callback waits on and sets, and the
 * others check that no record is lost and that no input gives an empty result.
 */
#include "core/json/paged_record_decoder.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

// A service page as the REST client hands it over: parsed, its values not built yet.
std::shared_ptr<const ParsedJson> answerOf(const Json& answer) {
    return std::make_shared<const ParsedJson>(ParsedJson::parse(answer.dump()).value());
}

std::shared_ptr<const ParsedJson> pageOf(Json records) {
    return answerOf(Json{{"data", std::move(records)}});
}

// Numbers the records from first on, so page(3, 3) holds 3, 4 and 5, and pages added in sequence
// should decode to upTo(total).
std::shared_ptr<const ParsedJson> page(int first, int count) {
    Json records = Json::array();
    for (int n = first; n < first + count; ++n) {
        records.push_back(Json{{"n", n}});
    }
    return pageOf(std::move(records));
}

// A "bad" record throws with its own text as the message, which lets a test tell which record the
// reported failure came from.
int numberOf(const Json& record) {
    if (record.contains("bad")) {
        throw std::invalid_argument(record.at("bad").get<std::string>());
    }
    return record.at("n").get<int>();
}

std::vector<int> upTo(int count) {
    std::vector<int> out;
    for (int n = 0; n < count; ++n) {
        out.push_back(n);
    }
    return out;
}

TEST(PagedRecordDecoderTest, PagesReadOutOfTurnComeBackInPageThenRecordOrder) {
    // The first page's first record waits until the last page has been read through.
    std::promise<void> lastPageRead;
    const std::shared_future<void> lastPageDone = lastPageRead.get_future().share();
    std::mutex mutex;
    std::vector<int> readOrder;
    PagedRecordDecoder<int> decoder(
        [&](const Json& record) {
            const int n = numberOf(record);
            if (n == 0) {
                // The wait has a limit, so a decoder that reads one page after another fails the
                // test instead of hanging it.
                EXPECT_EQ(lastPageDone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            }
            // The callback runs on several threads, and readOrder needs the lock. It is taken
            // after the wait above: holding it there would keep record 8 from being noted and the
            // wait from ending early.
            std::lock_guard lock(mutex);
            readOrder.push_back(n);
            if (n == 8) {
                lastPageRead.set_value();
            }
            return n;
        },
        3);
    decoder.add(page(0, 3), "data");
    decoder.add(page(3, 3), "data");
    decoder.add(page(6, 3), "data");

    EXPECT_EQ(runTask(decoder.finish()), upTo(9));
    ASSERT_EQ(readOrder.size(), 9u);
    EXPECT_NE(readOrder.front(), 0) << "the pages were read in turn; the test shows nothing";
}

TEST(PagedRecordDecoderTest, TheEarliestFailingPageIsTheFailureEvenWhenALaterOneFailedFirst) {
    std::promise<void> laterFailed;
    const std::shared_future<void> laterFailure = laterFailed.get_future().share();
    PagedRecordDecoder<int> decoder(
        [&](const Json& record) {
            // The second page holds back its failure until the third is about to fail, yet "record
            // 3" must be reported because its page was added earlier.
            if (record.value("slow", false)) {
                laterFailure.wait_for(std::chrono::seconds(10));
            }
            // The signal has to come before numberOf, which throws for this record and would skip
            // anything after it.
            if (record.value("late", false)) {
                laterFailed.set_value();
            }
            return numberOf(record);
        },
        3);
    decoder.add(page(0, 2), "data");
    decoder.add(
        pageOf(Json::array({Json{{"n", 2}}, Json{{"slow", true}, {"bad", "record 3"}}, Json{{"n", 4}}})),
        "data");
    decoder.add(pageOf(Json::array({Json{{"late", true}, {"bad", "record 5"}}})), "data");

    try {
        runTask(decoder.finish());
        FAIL() << "the bad records went unnoticed";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "record 3");
    }
    EXPECT_TRUE(decoder.failed());
}

TEST(PagedRecordDecoderTest, ManyPagesOfMixedSizesLoseNoRecord) {
    // The fixed seed gives the same page sizes, 0 to 6 records, on every run, so a failure can be
    // repeated.
    std::mt19937 random(20);
    PagedRecordDecoder<int> decoder(numberOf, 4);
    int next = 0;
    for (int p = 0; p < 300; ++p) {
        const int count = int(random() % 7);
        decoder.add(page(next, count), "data");
        next += count;
        // An answer without the "data" key and one with an empty list are slipped in six times.
        // Both must add no record and must not count as a failure.
        if (p % 50 == 0) {
            decoder.add(answerOf(Json::object()), "data");
            decoder.add(pageOf(Json::array()), "data");
        }
    }
    EXPECT_FALSE(decoder.failed());
    EXPECT_EQ(runTask(decoder.finish()), upTo(next));
}

TEST(PagedRecordDecoderTest, NoPageGivesNoModels) {
    PagedRecordDecoder<int> decoder(numberOf);
    EXPECT_TRUE(runTask(decoder.finish()).empty());
}

}  // namespace
}  // namespace nelvo
