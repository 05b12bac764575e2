/*
 * Times how fast queued sales can be claimed from the sync outbox and marked completed, with one
 * write per row or one per batch, and times the claim alone. Each benchmark fills an encrypted
 * database in a temporary folder with generated sales in one transaction. The two draining
 * benchmarks share a loop that takes the marking step as a parameter, so their figures differ only
 * by that step. Claiming uses up due rows, so the outbox has to be rebuilt or reset to go on.
 */
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/sync/data/outbox_repository.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <string>

namespace {

using nelvo::AppDatabase;
using nelvo::Json;
using nelvo::OutboxRepository;
using nelvo::SqlConnection;
using nelvo::test::runTask;

const std::size_t kRows = nelvo::bench::scaled<std::size_t>(10'000);

// The folder is captured by value because the callback outlives this call along with the returned
// database.
std::shared_ptr<AppDatabase> openOutboxDatabase(const QString& folder) {
    nelvo::AppDatabaseOptions options;
    options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
        "bench_outbox", std::make_shared<nelvo::bench::FixedKeyStore>(), [folder] { return folder; });
    return std::make_shared<AppDatabase>(std::move(options));
}

// A sale payload of a realistic size: five lines.
Json salePayload(std::size_t n) {
    Json lines = Json::array();
    for (int line = 0; line < 5; ++line) {
        lines.push_back({{"store_product_id", "product-" + std::to_string(line * 97 + n % 1000)},
                         {"quantity", 1 + line},
                         {"unit_price", 12.5},
                         {"name", "Line item with a name of ordinary length"}});
    }
    return {{"client_reference", "ref-" + std::to_string(n)}, {"store_id", "store-1"}, {"lines", lines}};
}

void enqueueAll(AppDatabase& db, OutboxRepository& outbox) {
    // One transaction holds all the inserts, which avoids a commit per row and keeps the setup
    // short. The business id and the payload's store are the values the claims below ask for.
    runTask(db.transaction([&](SqlConnection& c) {
        for (std::size_t n = 0; n < kRows; ++n) {
            outbox.enqueue(c, {.clientReference = "ref-" + std::to_string(n),
                               .branchId = std::string("branch-1"),
                               .businessId = "TENANT",
                               .deviceId = std::string("device-1"),
                               .payload = salePayload(n)});
        }
    }));
}

}  // namespace

// Fills a fresh outbox with 10,000 sales (not timed), then claims batches of 100 and hands each to
// `mark` until the outbox is drained.
template <class MarkBatch>
void drainFreshOutboxes(benchmark::State& state, MarkBatch mark) {
    for (auto _ : state) {
        // Each pass needs its own database, since completed rows are not claimed again. Creating
        // and filling it is kept off the clock.
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = openOutboxDatabase(dir.path());
        OutboxRepository outbox(db);
        enqueueAll(*db, outbox);
        state.ResumeTiming();
        std::size_t marked = 0;
        // At full size, batches of 100 take 100 rounds, and one more claim comes back empty and
        // ends the loop. That last claim is timed too.
        for (;;) {
            const auto batch = runTask(outbox.claimBatch("TENANT", "store-1"));
            if (batch.empty()) {
                break;
            }
            mark(*db, outbox, batch);
            marked += batch.size();
        }
        // Compares the rows handed to the marking step with the rows enqueued, so a run that
        // claimed too few reports an error instead of a flattering time.
        if (marked != kRows) {
            state.SkipWithError("the outbox was not drained");
        }
        // Closing is untimed as well, and happens before the folder goes out of scope.
        state.PauseTiming();
        runTask(db->close());
        state.ResumeTiming();
    }
}

// As the sale push does it: one write per row marking it completed.
static void BM_OutboxClaimAndMarkCompleted10k(benchmark::State& state) {
    drainFreshOutboxes(state, [](AppDatabase&, OutboxRepository& outbox, const auto& batch) {
        for (const auto& item : batch) {
            runTask(outbox.markCompleted(item.id));
        }
    });
}
BENCHMARK(BM_OutboxClaimAndMarkCompleted10k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows marked in one write per batch instead of one per row.
static void BM_OutboxClaimAndMarkInOneWritePerBatch10k(benchmark::State& state) {
    drainFreshOutboxes(state, [](AppDatabase& db, OutboxRepository&, const auto& batch) {
        // One serialized write covers the whole batch, so 10,000 rows take 100 writes here against
        // 10,000 in the benchmark above. The update goes straight to the table and does not pass
        // through the repository.
        runTask(db.serializedWrite([&](SqlConnection& c) {
            for (const auto& item : batch) {
                c.execute("UPDATE sync_outbox_entries SET status = 'completed' WHERE id = ?", item.id);
            }
        }));
    });
}
BENCHMARK(BM_OutboxClaimAndMarkInOneWritePerBatch10k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The claim alone, over an outbox of 10,000 due rows of which it leases 100 each time.
static void BM_OutboxClaim100Of10k(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = openOutboxDatabase(dir.path());
    OutboxRepository outbox(db);
    enqueueAll(*db, outbox);
    // The claimed rows are not marked, yet they stay leased, so successive claims work through the
    // outbox. After 100 full batches a claim finds nothing, and all rows are set back to pending
    // with the clock stopped.
    for (auto _ : state) {
        const auto batch = runTask(outbox.claimBatch("TENANT", "store-1"));
        state.PauseTiming();
        if (batch.empty()) {
            runTask(db->serializedWrite(
                [](SqlConnection& c) { c.execute("UPDATE sync_outbox_entries SET status = 'pending'"); }));
        }
        state.ResumeTiming();
    }
    runTask(db->close());
}
// No iteration count is fixed here, so the library may run more claims than one filling can serve;
// the reset in the loop makes that possible.
BENCHMARK(BM_OutboxClaim100Of10k)->Unit(benchmark::kMillisecond);
