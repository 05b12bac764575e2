/*
 * Plays one device without its screens: it signs in, sells and syncs through the application's own
 * controllers and repositories, on a state container whose outer edges are replaced. The order
 * arrives in environment variables, which the parent fills with writeTo and the child reads with
 * fromEnvironment under the same key names. runTill installs the write and fault hooks first, then
 * builds the container, signs in, sells and, if asked, syncs. The database and the secure store
 * live in the order's folder, so a later run on that folder continues where a killed one stopped.
 * Progress is printed line by line for the parent to read.
 */
#include "till.h"

#include "core/logging/nelvo_logger.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "core/reliability/fault_point.h"
#include "core/state/state.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_repository_provider.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "platform/secure_storage_provider.h"

#include "failing_writes_vfs.h"
#include "run_task.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace nelvo::test {
namespace {

constexpr char kFolder[] = "NELVO_TILL_FOLDER";
constexpr char kService[] = "NELVO_TILL_SERVICE";
constexpr char kSales[] = "NELVO_TILL_SALES";
constexpr char kSync[] = "NELVO_TILL_SYNC";
constexpr char kStopAt[] = "NELVO_TILL_STOP_AT";
constexpr char kDiskFull[] = "NELVO_TILL_DISK_FULL";
constexpr char kCountWrites[] = "NELVO_TILL_COUNT_WRITES";
constexpr char kKillAtWrite[] = "NELVO_TILL_KILL_AT_WRITE";

// Long enough for the first retry waits (about 5 s and 15 s) and a Retry-After of a few seconds.
constexpr qint64 kSyncDeadlineMs = 40'000;

// An attempt that uses up each limit ends after 3 + 3 + 5 = 11 seconds, well inside the 40 second
// sync deadline, so a silent service still leaves time for another pass.
std::shared_ptr<NelvoApiClient> clientFor(const QString& url) {
    HttpClientOptions options;
    options.baseUrl = QUrl(url);
    options.timeouts.connect = std::chrono::milliseconds(3000);
    options.timeouts.send = std::chrono::milliseconds(3000);
    options.timeouts.receive = std::chrono::milliseconds(5000);
    return std::make_shared<NelvoApiClient>(HttpClient::create(options));
}

// Sold without stock tracking, so every run can sell it whatever the catalogue refresh did.
PosProduct tea() {
    PosProduct p;
    p.id = "p-tea";
    p.storeId = "MAIN";
    p.name = "Tea";
    // The cash payment of 2000 used at each checkout covers one unit at 1250.
    p.priceMinor = 1250;
    p.trackInventory = false;
    PosUnit piece;
    piece.code = "pc";
    piece.name = "Piece";
    p.units = {piece};
    return p;
}

class Till {
public:
    // All overrides are in place before signIn makes the first read, so no provider is built on a
    // real address or store. Preferences are kept in memory and start empty in each run, unlike
    // the database and the secure store.
    explicit Till(const TillOrder& order) : file_(order.folder) {
        container_.overrideWithValue(apiBaseUrlProvider, QUrl(order.serviceUrl));
        container_.overrideWithValue(nelvoApiClientProvider, clientFor(order.serviceUrl));
        container_.overrideWithValue(secureStorageProvider,
                                     makeTestSecureStore(order.folder + "/secure_storage.json"));
        container_.overrideWithValue(appDatabaseProvider, file_.open());
        container_.overrideWithValue(
            preferencesStoreProvider,
            std::static_pointer_cast<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        // The branch stock feed comes from operations tables this build does not have yet; the
        // till sells an untracked product, so an empty feed changes nothing it does.
        container_.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        // Built on the overridden client, so the sign-in requests reach the same service as the
        // sync requests.
        container_.overrideWith(authRemoteDataSourceProvider, [](Ref& ref) {
            return std::make_shared<AuthRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                          SystemClock::shared(), "TillOS 1.0");
        });
    }

    // Waits for the restore before deciding, because a run on a used folder may find a stored
    // session and then needs no login. The outer pointer is null when the state has no value, and
    // the inner optional is empty when nobody is signed in; either one leads to the login.
    void signIn() {
        runTask(container_.future(authControllerProvider));
        const auto state = container_.read(authControllerProvider);
        const auto* restored = state.valueOrNull();
        if (!restored || !*restored) {
            runTask(
                container_.notifier(authControllerProvider)->login("owner", "acme-owner-2025", "ACME", "en"));
        }
        // Done on each start, since a new folder has no products yet. The fixed id makes a restart
        // write the same product again.
        runTask(container_.read(posLocalDataSourceProvider)->upsertProduct(tea()));
        // Lets the cart finish loading, so that sell does not add to a cart that is still being
        // restored.
        runTask(container_.future(cartControllerProvider));
    }

    void sell(int count, bool diskFullAtFirst) {
        const auto cart = container_.notifier(cartControllerProvider);
        for (int i = 0; i < count; ++i) {
            if (!runTask(cart->addProduct(tea(), std::nullopt))) {
                throw std::runtime_error("the till could not add the product");
            }
            // The failing attempt sits between adding the line and the regular checkout, so the
            // regular one retries the same cart. With a count of 3 this makes four checkout calls
            // for three sales.
            if (i == 0 && diskFullAtFirst) {
                checkoutOnFullDisk();
            }
            runTask(cart->checkout({CartPayment{"cash", 2000, 2000}}, "sale", {}));
        }
    }

    // Syncs as the controller would after a start: stale leases first, then passes until no sale
    // is left to send, each waiting for the earliest retry time.
    void syncUntilSettled() {
        // Must come before the loop: msUntilNextDue looks only at pending and retry_wait rows, so
        // a row left in processing by a killed run would not be seen and the loop could return
        // with that sale unsent.
        const auto outbox = container_.read(outboxRepositoryProvider);
        runTask(outbox->recoverStaleLeases());
        const auto repository = container_.read(syncRepositoryProvider);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kSyncDeadlineMs) {
            const std::optional<std::int64_t> waitMs = msUntilNextDue();
            if (!waitMs) {
                return;
            }
            // The extra 50 ms carries the wait past the second in which the row falls due: 3
            // seconds become 3050 ms. The loop then asks again instead of syncing at once. The
            // deadline is tested only between steps, so a wait that has begun runs to its end.
            if (*waitMs > 0) {
                QTest::qWait(int(std::min<std::int64_t>(*waitMs + 50, kSyncDeadlineMs)));
                continue;
            }
            // A failed pass is an expected outcome here, not the end of the run. It is printed,
            // and the next turn takes the new due time from the outbox.
            try {
                runTask(repository->runManualSync(true, "manual"));
                std::cout << "pass_succeeded" << std::endl;
            } catch (const std::exception& error) {
                std::cout << "pass_failed: " << errorText(error) << std::endl;
            }
        }
        // The run still ends with exit code 0 after this, so the parent has to notice unsent sales
        // from this line or from the database.
        std::cout << "sync_deadline_passed" << std::endl;
    }

private:
    // Needs the write-failing VFS, which runTill installs for this order. Catching the error
    // guarantees that the disk is writable again before the cart is read back and the regular
    // checkout runs.
    void checkoutOnFullDisk() {
        const auto cart = container_.notifier(cartControllerProvider);
        setDiskFull(true);
        try {
            runTask(cart->checkout({CartPayment{"cash", 2000, 2000}}, "sale", {}));
            std::cout << "checkout_succeeded_on_full_disk" << std::endl;
        } catch (const std::exception& error) {
            std::cout << "checkout_failed: " << errorText(error) << std::endl;
        }
        setDiskFull(false);
        // Sets the cart in memory beside the one in the database. On a new device one line was
        // added before the failure, so an intact cart prints shown 1, stored 1.
        const auto shownState = container_.read(cartControllerProvider);
        const PosCart* shown = shownState.valueOrNull();
        const PosCart stored = runTask(
            container_.read(posRepositoryProvider)->loadCart(container_.read(activeCartStorageIdProvider)));
        std::cout << "cart_lines_after_failure: shown " << (shown ? shown->lines.size() : 0) << ", stored "
                  << stored.lines.size() << std::endl;
    }

    // None when no sale waits; otherwise how long until the earliest one may be claimed.
    std::optional<std::int64_t> msUntilNextDue() {
        const auto database = container_.read(appDatabaseProvider);
        // MIN over no matching rows is NULL in SQL, which is the case of no sale waiting.
        const std::optional<std::int64_t> due = runTask(database->read([](SqlConnection& c) {
            return c.queryValue<std::int64_t>(
                "SELECT MIN(available_at) FROM sync_outbox_entries WHERE status IN ('pending', "
                "'retry_wait')");
        }));
        if (!due) {
            return std::nullopt;
        }
        // The column counts seconds since the epoch, like this clock. A row due at 100 when it is
        // 97 gives 3000 ms; one already due gives 0 instead of a negative wait.
        const std::int64_t nowSeconds = QDateTime::currentSecsSinceEpoch();
        return std::max<std::int64_t>(0, (*due - nowSeconds) * 1000);
    }

    // Declared before the container, so it is constructed first and destroyed last: the container
    // holds the database opened from it.
    TestDatabaseFile file_;
    ProviderContainer container_;
};

}  // namespace

// Writes each field even at its default, so a value the parent inherited under the same name
// cannot slip into the child's order.
void TillOrder::writeTo(QProcessEnvironment& environment) const {
    environment.insert(QString::fromLatin1(kFolder), folder);
    environment.insert(QString::fromLatin1(kService), serviceUrl);
    environment.insert(QString::fromLatin1(kSales), QString::number(sales));
    environment.insert(QString::fromLatin1(kSync), sync ? QStringLiteral("1") : QStringLiteral("0"));
    environment.insert(QString::fromLatin1(kStopAt), QString::fromStdString(stopAt));
    environment.insert(QString::fromLatin1(kDiskFull),
                       diskFullAtFirstCheckout ? QStringLiteral("1") : QStringLiteral("0"));
    environment.insert(QString::fromLatin1(kCountWrites),
                       countWrites ? QStringLiteral("1") : QStringLiteral("0"));
    environment.insert(QString::fromLatin1(kKillAtWrite), QString::number(killAtWrite));
}

// An unset variable reads as an empty string or 0. killAtWrite goes through toLongLong because the
// integer helper returns only an int.
TillOrder TillOrder::fromEnvironment() {
    TillOrder order;
    order.folder = qEnvironmentVariable(kFolder);
    order.serviceUrl = qEnvironmentVariable(kService);
    order.sales = qEnvironmentVariableIntValue(kSales);
    order.sync = qEnvironmentVariableIntValue(kSync) == 1;
    order.stopAt = qEnvironmentVariable(kStopAt).toStdString();
    order.diskFullAtFirstCheckout = qEnvironmentVariableIntValue(kDiskFull) == 1;
    order.countWrites = qEnvironmentVariableIntValue(kCountWrites) == 1;
    order.killAtWrite = qEnvironmentVariable(kKillAtWrite).toLongLong();
    return order;
}

int runTill(const TillOrder& order) {
    if (order.folder.isEmpty() || order.serviceUrl.isEmpty()) {
        std::cout << "till_order_missing" << std::endl;
        return 2;
    }
    // A SQLite connection keeps the VFS it was opened with, so this has to precede the Till
    // constructor, which opens the database.
    if (order.diskFullAtFirstCheckout || order.countWrites) {
        installFailingWritesVfs();
    }
    // SIGKILL cannot be handled, so no destructor or buffer flush follows it; std::endl gets the
    // line out beforehand. The name is copied into the hook, which therefore does not depend on
    // the order's lifetime.
    installFaultPointHook([stopAt = order.stopAt](std::string_view point) {
        if (point == stopAt) {
            std::cout << "killed_at: " << point << std::endl;
            std::raise(SIGKILL);
        }
    });
    Till till(order);
    till.signIn();
    // Starts after signIn, so write 1 is the first one made while selling, and the writes of the
    // login and the product are left out. Those of the sync passes are included.
    if (order.countWrites) {
        countWrites(order.killAtWrite);
    }
    till.sell(order.sales, order.diskFullAtFirstCheckout);
    if (order.sync) {
        till.syncUntilSettled();
    }
    if (order.countWrites) {
        std::cout << "database_writes: " << writesCounted() << std::endl;
    }
    std::cout << "till_done" << std::endl;
    return 0;
}

}  // namespace nelvo::test
