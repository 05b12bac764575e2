// A keystroke in the customer picker over 100,000 customers, to the repainted list; and the read
// of the picker's directory when it opens.
#include "bench_percentile.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// The 100k in the benchmark names is the figure before scaling; the loops use this scaled count.
const int kCustomers = nelvo::bench::scaled<int>(100'000);

// Depends on the index alone, so every run searches the same data. For i = 21 the name is "Green
// Valley Traders 21", the code CUST-100021 and the reference REF-21, since 21 divides by both 7
// and 3. The typed texts in the keystroke benchmark rely on these patterns: "green" fits one name
// in seven, "@shop" every email.
PosCustomer benchCustomer(int i) {
    PosCustomer c;
    c.id = "customer-" + std::to_string(i);
    c.storeId = "store-1";
    c.customerCode = "CUST-" + std::to_string(100000 + i);
    c.name = (i % 7 == 0 ? "Green Valley Traders " : "Customer ") + std::to_string(i);
    c.phone = "+265 99" + std::to_string(1000000 + i);
    c.email = "customer" + std::to_string(i) + "@shop.test";
    if (i % 3 == 0) {
        c.referenceCode = "REF-" + std::to_string(i);
    }
    c.prepaidBalanceMinor = i % 5000;
    c.debtBalanceMinor = i % 3000;
    c.metadata = JsonObject(Json{{"billing", {{"address", "Plot " + std::to_string(i) + ", Area 47"}}}});
    return c;
}

// Members are initialised in declaration order: the folder must exist before the database is
// opened in it, and the database before the data source built on it.
struct CustomerStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = open(dir.path());
    std::shared_ptr<PosLocalDataSource> local = std::make_shared<PosLocalDataSource>(database);

    static std::shared_ptr<AppDatabase> open(const QString& folder) {
        AppDatabaseOptions options;
        // The folder is captured by value because the callback outlives this function's parameter.
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_customers", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        return std::make_shared<AppDatabase>(std::move(options));
    }

    CustomerStore() {
        std::vector<PosCustomer> customers;
        customers.reserve(kCustomers);
        for (int i = 0; i < kCustomers; ++i) {
            customers.push_back(benchCustomer(i));
        }
        test::runTask(local->replaceCustomers(std::move(customers), "store-1"));
        // The rows are written through one database object and read through another, so the reads
        // start from a fresh open. The data source is rebuilt too, as the old one was made on the
        // closed database.
        test::runTask(database->close());
        database = open(dir.path());
        local = std::make_shared<PosLocalDataSource>(database);
    }
};

// Built on the first call and then shared, so the first caller pays for the filling. It is never
// deleted, so no database teardown runs at exit.
CustomerStore& store() {
    static CustomerStore& s = *new CustomerStore;
    return s;
}

// Opening the picker reads the directory: the columns it lists and searches, no payload decoded.
void BM_CustomerDirectoryRead100k(benchmark::State& state) {
    // Fetched before the loop to keep the filling of the store out of the samples.
    CustomerStore& s = store();
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto directory = test::runTask(s.local->readCustomerDirectory(false, "store-1"));
        millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(directory->size());
    }
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
}
BENCHMARK(BM_CustomerDirectoryRead100k)->Unit(benchmark::kMillisecond)->Iterations(10);

struct PickerFixture {
    ProviderContainer container;
    std::unique_ptr<CustomerPickerDialog> dialog;

    PickerFixture() {
        // Read once here; the override then hands out this same directory, so the picker's
        // provider does not go back to the database. The override has to be in place before the
        // dialog is built on the container.
        auto directory = test::runTask(store().local->readCustomerDirectory(false, "store-1"));
        container.overrideWith(customerDirectoryProvider,
                               [directory](Ref&) -> QCoro::Task<std::shared_ptr<const CustomerDirectory>> {
                                   co_return directory;
                               });
        CustomerPickerRequest request;
        request.storeId = "store-1";
        dialog = std::make_unique<CustomerPickerDialog>(container, request, CustomerPickerServices{});
        dialog->resize(560, 620);
        dialog->show();
        QElapsedTimer limit;
        limit.start();
        // The directory arrives through a coroutine, so events are pumped until rows appear. The
        // ten-second limit keeps the loop from running for ever if none do.
        while (dialog->model().rowCount() == 0 && limit.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
};

// Each keystroke: the text into the search field, the rows matched again and the list repainted.
void BM_CustomerPickerKeystroke100k(benchmark::State& state) {
    static PickerFixture& fixture = *new PickerFixture;
    // Found by object name, so these strings must match the names set in the dialog; findChild
    // returns null when nothing matches.
    auto* field = fixture.dialog->findChild<QLineEdit*>(QStringLiteral("customerPickerSearch"));
    auto* list = fixture.dialog->findChild<QListView*>(QStringLiteral("customerPickerList"));
    // No text equals the one before it, even when "99" wraps round to "g". That matters because
    // QLineEdit does not signal a change when it is set to the text it already holds.
    const std::vector<QString> texts{"g",    "gr",     "gre",  "gree",   "green",   "green ", "green v",
                                     "c",    "cu",     "cust", "cust-1", "cust-15", "+265",   "@shop",
                                     "ref-", "ref-99", "qqqq", "",       " GREEN ", "99"};
    std::vector<double> millis;
    for (auto _ : state) {
        for (const QString& text : texts) {
            QElapsedTimer clock;
            clock.start();
            field->setText(text);
            // repaint() paints at once, where update() would leave the painting to a later event,
            // outside the clock.
            list->viewport()->repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // Twenty texts over ten iterations give 200 samples, one per keystroke. The benchmark's own
    // time is per iteration and so covers all twenty.
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
}
BENCHMARK(BM_CustomerPickerKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
