#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelvo {

// Reads the records of a paged list on helper threads while the caller goes on fetching: a page
// is handed over as soon as it has arrived, and the next page's request need not wait for it to be
// read. What comes out is what reading every page in turn on the caller's thread gives: the models
// in page order and then in their order on the page, or the failure of the earliest page that has
// one (a page is read up to its first failing record). Destroying the decoder waits for the pages
// it is still reading.
// The helpers build each record's values from the parsed page and free them once the record is
// read, so those values never cross threads: freeing a tree that another thread built made the
// helpers and the fetching thread wait on one heap's lock.
template <class Model>
class PagedRecordDecoder {
public:
    // Called on the helper threads, several at once: it must not touch shared state.
    using Decode = std::function<Model(const Json& record)>;

    // `threads` 0 takes one thread fewer than the machine has cores (the caller's thread parses and
    // fetches), at least one.
    explicit PagedRecordDecoder(Decode decode, int threads = 0) : decode_(std::move(decode)) {
        pool_.setMaxThreadCount(threads > 0 ? threads : std::max(1, QThread::idealThreadCount() - 1));
    }

    PagedRecordDecoder(const PagedRecordDecoder&) = delete;
    PagedRecordDecoder& operator=(const PagedRecordDecoder&) = delete;

    // The next page: its `itemsKey` member lists the records (a page without that list adds
    // none). When the pages come faster than they are read, this waits for the oldest page still
    // being read (a few milliseconds) rather than let parsed pages pile up in memory.
    void add(std::shared_ptr<const ParsedJson> page, std::string_view itemsKey) {
        if (page == nullptr || page->memberSize(itemsKey) == 0) {
            return;
        }
        const std::size_t ahead = std::size_t(pool_.maxThreadCount()) * 2;
        while (pages_.size() - oldestUnread_ > ahead) {
            pages_[oldestUnread_]->done.waitForFinished();
            pages_[oldestUnread_++]->parsed.reset();
        }
        while (oldestUnread_ < pages_.size() && pages_[oldestUnread_]->done.isFinished()) {
            pages_[oldestUnread_++]->parsed.reset();
        }
        auto reading = std::make_unique<Page>();
        reading->parsed = std::move(page);
        reading->itemsKey = std::string(itemsKey);
        Page* handed = reading.get();
        reading->done = QtConcurrent::run(&pool_, [this, handed] { read(*handed); });
        pages_.push_back(std::move(reading));
    }

    // Some page has a record that failed: fetching further pages cannot change the outcome.
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

    // The models of the oldest page not yet taken, once it is read without a failure; nothing
    // while that page is still being read, when it failed (nextPage reports that) or when every
    // page was taken. Lets a caller store pages as they come instead of holding them all.
    std::optional<std::vector<Model>> takeReadPage() {
        if (taken_ >= pages_.size() || !pages_[taken_]->done.isFinished() || pages_[taken_]->failure) {
            return std::nullopt;
        }
        return takePage(*pages_[taken_++]);
    }

    // Waits for the oldest page not yet taken and gives its models; nothing once every page
    // handed over was taken. Throws that page's failure: no page after it is given then.
    QCoro::Task<std::optional<std::vector<Model>>> nextPage() {
        if (taken_ >= pages_.size()) {
            co_return std::nullopt;
        }
        Page& page = *pages_[taken_];
        co_await page.done;
        if (page.failure) {
            std::rethrow_exception(page.failure);
        }
        ++taken_;
        co_return takePage(page);
    }

    // Waits for every page handed over and gives their models, or throws the earliest page's
    // failure. Once only: the models are moved out.
    QCoro::Task<std::vector<Model>> finish() {
        std::size_t count = 0;
        for (const std::unique_ptr<Page>& page : pages_) {
            co_await page->done;
            page->parsed.reset();
            count += page->models.size();
        }
        for (const std::unique_ptr<Page>& page : pages_) {
            if (page->failure) {
                std::rethrow_exception(page->failure);
            }
        }
        std::vector<Model> models;
        models.reserve(count);
        for (const std::unique_ptr<Page>& page : pages_) {
            std::move(page->models.begin(), page->models.end(), std::back_inserter(models));
            page->models = {};
        }
        co_return models;
    }

private:
    struct Page {
        std::shared_ptr<const ParsedJson> parsed;
        std::string itemsKey;
        std::vector<Model> models;
        std::exception_ptr failure;
        QFuture<void> done;
    };

    static std::vector<Model> takePage(Page& page) {
        page.parsed.reset();
        std::vector<Model> models = std::move(page.models);
        page.models = {};
        return models;
    }

    // QtConcurrent carries only QException across threads; the page keeps its own failure.
    void read(Page& page) {
        try {
            page.models.reserve(page.parsed->memberSize(page.itemsKey));
            // Items that are not objects are no records: the list's reader counts and logs them.
            page.parsed->forEachItemOf(page.itemsKey, [&](const Json& record) {
                if (record.is_object()) {
                    page.models.push_back(decode_(record));
                }
            });
        } catch (...) {
            page.failure = std::current_exception();
            failed_.store(true, std::memory_order_relaxed);
        }
    }

    const Decode decode_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::size_t oldestUnread_ = 0;
    std::size_t taken_ = 0;
    std::atomic<bool> failed_{false};
    // Last, so that it goes first: its destructor waits for the reads that use the members above.
    QThreadPool pool_;
};

}  // namespace nelvo
