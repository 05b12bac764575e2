#include "features/security/data/security_local_data_source.h"
#include "features/security/domain/security_passcode_hasher.h"
#include "features/security/domain/security_passcode_rules.h"

#include "bench_database.h"
#include "run_task.h"
#include "test_secure_store.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

// One passcode entry as the lock screen makes it: the record read, the entry derived at the full
// round count and compared, the counter written, as one job on the record store's worker. Meanwhile
// a 1 ms timer on the UI thread measures the longest gap between its ticks: the stall a cashier
// would feel while the code is checked.
static void BM_PasscodeVerificationOffTheUiThread(benchmark::State& state) {
    using namespace nelvo;
    QTemporaryDir dir;
    auto store = test::makeTestSecureStore(dir.filePath(QStringLiteral("secure_storage.json")));
    SecurityLocalDataSource local(store);
    const SecurityPasscodeHasher hasher;
    const std::string userId = "bench-user";
    test::runTask(
        local.write(userId, SecurityLocalState{}.copyWith(
                                {.passcode = hasher.newPasscode(SecurityPasscodeType::pin6, "246810")})));

    std::vector<double> verifyMs;
    std::vector<double> stallMs;
    for (auto _ : state) {
        QTimer heartbeat;
        QElapsedTimer sinceTick;
        double longestGap = 0;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        heartbeat.start(1);
        sinceTick.start();
        QElapsedTimer clock;
        clock.start();
        const DateTime now = DateTime::now();
        bool matched = false;
        test::runTask(local.update(userId, [&matched, &hasher, now](const SecurityLocalState& stored) {
            SecurityPasscodeCheck check = checkPasscodeEntry(stored, "246810", now, hasher);
            matched = check.outcome.success;
            return check.changed;
        }));
        const double elapsed = clock.nsecsElapsed() / 1e6;
        heartbeat.stop();
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e6);
        if (!matched) {
            state.SkipWithError("the right passcode did not verify");
            return;
        }
        state.SetIterationTime(elapsed / 1000.0);
        verifyMs.push_back(elapsed);
        stallMs.push_back(longestGap);
    }
    std::sort(verifyMs.begin(), verifyMs.end());
    state.counters["rounds"] = hasher.iterations();
    state.counters["verify_median_ms"] = verifyMs[verifyMs.size() / 2];
    state.counters["verify_max_ms"] = verifyMs.back();
    state.counters["ui_stall_max_ms"] = *std::max_element(stallMs.begin(), stallMs.end());
}
BENCHMARK(BM_PasscodeVerificationOffTheUiThread)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
