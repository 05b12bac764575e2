#include "database/core/app_database.h"

#include "database/core/local_database_encryption.h"
#include "database/core/table_registry.h"

#include <future>

namespace nelvo {

namespace {

LockRetryScheduler threadTimer() {
    return [](std::chrono::milliseconds delay, std::function<void()> resume) {
        DatabaseThread::shared().postAfter(delay, std::move(resume));
    };
}

}  // namespace

AppDatabase::AppDatabase() : AppDatabase(AppDatabaseOptions{}) {}

AppDatabase::AppDatabase(AppDatabaseOptions options) {
    if (!options.encryption) {
        options.encryption = LocalDatabaseEncryption::forApplication();
    }
    if (options.registry == nullptr) {
        options.registry = &TableRegistry::global();
    }
    if (!options.lockRetryScheduler) {
        options.lockRetryScheduler = threadTimer();
    }
    host_ = std::make_shared<DatabaseHost>(options.encryption, *options.registry,
                                           std::move(options.lockRetryScheduler));
    host_->setNotificationTarget(this);
    // The product search index patches itself from the products a write changed: one sale or one
    // upsert must not cost a search the rebuild of a whole catalogue.
    host_->trackChangedRows("pos_product_entries");
    // Likewise the searched sales summary and the documents list's search, from the sales and
    // documents a checkout or a sync pass changed.
    host_->trackChangedRows("pos_sale_entries");
    host_->trackChangedRows("documents_local_entries");
    // The stock watches patch their lists from the rows a sale or a product save changed: one
    // write must not cost every open stock list a read of its whole branch.
    host_->trackChangedRows("inventory_snapshot_entries");
    // The file's preparation starts now; its outcome (also a failure) meets the first action.
    DatabaseThread::shared().post([encryption = options.encryption] {
        try {
            encryption->prepareNow();
        } catch (const std::exception&) {
        }
    });
}

AppDatabase::~AppDatabase() {
    host_->setNotificationTarget(nullptr);
    if (DatabaseThread::isCurrent()) {
        // A job of the database thread cannot wait for that thread.
        DatabaseWriteQueue::submitControl(host_, [host = host_] { host->closeNow(); });
        return;
    }
    // Waits for the close: whoever opens the file next (a reset, a new instance, a raw connection)
    // must not meet this connection still holding it.
    auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    DatabaseWriteQueue::submitControl(host_, [host = host_, closed] {
        host->closeNow();
        closed->set_value();
    });
    done.wait();
}

QCoro::Task<void> AppDatabase::open() {
    co_await DatabaseCall<void>([this](DatabaseCompleter<void> done) {
        DatabaseThread::shared().post(
            [host = host_, done]() mutable { done.settle([&] { host->ensureOpen(); }); });
    });
}

QCoro::Task<void> AppDatabase::close() {
    co_await DatabaseCall<void>([this](DatabaseCompleter<void> done) {
        DatabaseWriteQueue::submitControl(host_, [host = host_, done]() mutable {
            host->closeNow();
            done.succeed();
        });
    });
}

QString AppDatabase::path() const {
    return host_->path();
}

std::uint64_t AppDatabase::tableGeneration(std::string_view table) const {
    return host_->tableGeneration(table);
}

AppDatabase::RowChanges AppDatabase::rowChangesSince(std::string_view table, std::uint64_t since) const {
    return host_->rowChangesSince(table, since);
}

std::vector<std::string> AppDatabase::skippedSchemaParts() const {
    return host_->skippedSchemaParts();
}

}  // namespace nelvo
