// The customers page and the debt page over 50,000 customers: a keystroke in the customers search
// to the repainted list, and a change of the debt page's filter or sort to the repainted cards.
#include "bench_percentile.h"
#include "bench_scale.h"
#include "bench_text_scan.h"
#include "core/state/state.h"
#include "features/customers/presentation/controllers/customer_page_providers.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/customers/presentation/pages/customers_page.h"
#include "features/customers/presentation/pages/debt_management_page.h"
#include "features/customers/presentation/widgets/customer_list_view.h"
#include "features/customers/presentation/widgets/debt_customer_list_view.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// Sizes the customers, the directory entries and the extras alike; the 50k in the benchmark names
// is the figure before scaling.
const int kCustomers = nelvo::bench::scaled<int>(50'000);

PosCustomer benchCustomer(int i) {
    PosCustomer c;
    c.id = "customer-" + std::to_string(i);
    c.storeId = "store-1";
    c.customerCode = "CUST-" + std::to_string(100000 + i);
    c.name = (i % 7 == 0 ? "Green Valley Traders " : "Customer ") + std::to_string(i);
    c.phone = "+265 99" + std::to_string(1000000 + i);
    c.email = "customer" + std::to_string(i) + "@shop.test";
    c.prepaidBalanceMinor = i % 5000;
    // One customer in four owes nothing; the rest get spread-out amounts that do not follow the
    // index order, so sorting by debt has real work to do. For i = 10001, 370037 wraps to 70037.
    c.debtBalanceMinor = i % 4 == 0 ? 0 : (i * 37) % 300000;
    c.creditLimitMinor = i % 3 == 0 ? 250000 : 0;
    if (i % 5 == 0) {
        // The large factor is one day in microseconds. Since i is a multiple of 5 here, the dates
        // run from now back to 115 days ago in steps of five: i = 125 falls due five days ago. No
        // date lies in the future, and a customer such as i = 20 has a past date but no debt.
        c.debtDueDate = DateTime::now().addMicroseconds(-std::int64_t(i % 120) * 86'400'000'000LL);
    }
    if (i % 2 == 0) {
        c.creditDays = 30;
    }
    return c;
}

// Copies the directory's fields from the same customer, so both pages show the same people. The
// index must be the one the customer was made with: it decides the reference code, which
// benchCustomer does not set.
CustomerDirectoryEntry entryOf(const PosCustomer& c, int i) {
    CustomerDirectoryEntry e;
    e.id = c.id;
    e.name = c.name;
    e.customerCode = c.customerCode;
    e.phone = c.phone;
    e.email = c.email;
    if (i % 3 == 0) {
        e.referenceCode = "REF-" + std::to_string(i);
    }
    e.prepaidBalanceMinor = c.prepaidBalanceMinor;
    e.debtBalanceMinor = c.debtBalanceMinor;
    return e;
}

// Keeps pumping for the whole period even when the queue runs empty, so timers and events posted
// meanwhile are handled too. A single processEvents call would return as soon as nothing was
// pending.
void settle(int millis = 5) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < millis) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

// Both pages are built on the one container, which is declared first so that it exists before them
// and would be destroyed after them. The constructor works in a fixed order: make the data,
// override the providers, build and show the pages, then wait for them to load.
struct PagesFixture {
    ProviderContainer container;
    std::unique_ptr<CustomersPage> customers;
    std::unique_ptr<DebtManagementPage> debt;
    // Each customer's text as the page's search reads it: the directory's text and the tax number.
    std::vector<std::string> searchTexts;

    PagesFixture() {
        std::vector<PosCustomer> all;
        std::vector<CustomerDirectoryEntry> entries;
        all.reserve(kCustomers);
        entries.reserve(kCustomers);
        for (int i = 0; i < kCustomers; ++i) {
            all.push_back(benchCustomer(i));
            entries.push_back(entryOf(all.back(), i));
        }
        // Every third customer gets an extra, the same ones that have a credit limit of 250000 and
        // a reference code. The others have no entry in the map at all.
        auto extras = std::make_shared<CustomerPageExtras>();
        for (int i = 0; i < kCustomers; i += 3) {
            (*extras)[all[std::size_t(i)].id] =
                CustomerPageExtra{all[std::size_t(i)].creditLimitMinor, "TIN-" + std::to_string(i)};
        }
        searchTexts.reserve(entries.size());
        for (const CustomerDirectoryEntry& e : entries) {
            searchTexts.push_back(customerSearchText(e.name, e.customerCode, e.phone.value_or(""),
                                                     e.email.value_or(""), e.referenceCode.value_or("")));
            // Two customers in three are not found here and keep the plain directory text. For i =
            // 3 the text gains " tin-3", in lower case like the typed "tin-".
            const auto extra = extras->find(e.id);
            if (extra != extras->end()) {
                searchTexts.back() +=
                    " " + QString::fromStdString(extra->second.tin.value_or("")).toLower().toStdString();
            }
        }
        // Moves the entries away, so the search texts above have to be built first.
        auto directory = std::make_shared<const CustomerDirectory>(std::move(entries));
        container.overrideWithValue(
            customerPageExtrasReaderProvider,
            CustomerPageExtrasReader(
                [extras](std::string) -> QCoro::Task<CustomerPageExtras> { co_return *extras; }));
        container.overrideWith(customerDirectoryProvider,
                               [directory](Ref&) -> QCoro::Task<std::shared_ptr<const CustomerDirectory>> {
                                   co_return directory;
                               });
        // Captures its own copy of the customers, as the local vector is gone once the constructor
        // returns. Each run of the provider returns a further copy.
        container.overrideWith(debtCustomersProvider,
                               [all](Ref&) -> QCoro::Task<std::vector<PosCustomer>> { co_return all; });
        container.overrideWithValue(posRepositoryProvider,
                                    std::make_shared<PosRepository>(PosRepositoryCollaborators{}));
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        // An empty optional means no branch is active, which is not the same as a branch with an
        // empty id.
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(signedInSessionProvider, [](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = {"tenant.customers.manage"};
            return session;
        });
        customers = std::make_unique<CustomersPage>(&container, nullptr);
        customers->resize(1280, 900);
        customers->show();
        debt = std::make_unique<DebtManagementPage>(&container);
        debt->resize(1280, 900);
        debt->show();
        QElapsedTimer limit;
        limit.start();
        // Goes on while either page is still short of its loaded content, for at most twenty
        // seconds.
        while ((customers->content() != CustomersPage::Content::list ||
                debt->content() != DebtManagementPage::Content::tabs) &&
               limit.elapsed() < 20'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // repaint() does nothing on a hidden widget, so the tab is chosen, and its events are run,
        // before anything is timed.
        debt->setTab(DebtManagementPage::customersTab);
        settle(50);
    }
};

// One pair of pages serves both benchmarks, so whatever state one leaves behind is what the other
// starts with.
PagesFixture& fixture() {
    static PagesFixture& f = *new PagesFixture;
    return f;
}

// Each keystroke: the query written, the index scanned, the metrics summed, the suggestions found
// and the list repainted.
void BM_CustomersPageKeystroke50k(benchmark::State& state) {
    PagesFixture& f = fixture();
    const std::vector<QString> texts{"g",    "gr",     "gre",  "gree",   "green",   "green ", "green v",
                                     "c",    "cu",     "cust", "cust-1", "cust-15", "+265",   "@shop",
                                     "tin-", "tin-99", "qqqq", "",       " GREEN ", "99"};
    std::vector<double> millis;
    for (auto _ : state) {
        for (const QString& text : texts) {
            QElapsedTimer clock;
            clock.start();
            f.customers->applySearchQuery(text);
            // Asked for explicitly so that finding the suggestions falls inside the clock;
            // DoNotOptimize keeps the unused result from being dropped.
            benchmark::DoNotOptimize(f.customers->suggestionOptions());
            f.customers->list()->viewport()->repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // Clears the last query, "99", from the shared page. The loop has ended, so this is not timed.
    f.customers->applySearchQuery(QString());
    // The floor, timed right after: the same texts looked for in every customer's text.
    static const bench::BareTextScan bare(f.searchTexts);
    // The bare scan gets the same texts and the same iteration count as the keystrokes, so the two
    // sets of timings are comparable.
    bench::BareTextScan::report(state, millis, bare.scans(texts, int(state.iterations())));
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
}
BENCHMARK(BM_CustomersPageKeystroke50k)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each change: the positions kept and ordered again, the model reset, the cards repainted; then
// whatever layout the list does in the event loop, timed event by event.
void BM_DebtPageFilterAndSortChange50k(benchmark::State& state) {
    PagesFixture& f = fixture();
    struct Change {
        DebtFilter filter;
        DebtSort sort;
    };
    // Each step differs from the one before in filter, sort or both, and the last differs from the
    // first, so no step repeats the current view. The second changes only the sort, the fifth only
    // the filter.
    const std::vector<Change> changes{
        {DebtFilter::all, DebtSort::debtDesc},       {DebtFilter::all, DebtSort::nameAz},
        {DebtFilter::inDebt, DebtSort::debtAsc},     {DebtFilter::overdue, DebtSort::dueDateSoon},
        {DebtFilter::inDebt, DebtSort::dueDateSoon}, {DebtFilter::all, DebtSort::debtAsc},
        {DebtFilter::inDebt, DebtSort::debtDesc}};
    std::vector<double> millis;
    std::vector<double> eventMillis;
    for (auto _ : state) {
        for (const Change& change : changes) {
            QElapsedTimer clock;
            clock.start();
            // Both setters are called even when one value stays the same, and together with the
            // repaint they make one sample.
            f.debt->setFilter(change.filter);
            f.debt->setSort(change.sort);
            f.debt->list()->viewport()->repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
            // The batched layout that follows, one event at a time.
            for (int i = 0; i < 20; ++i) {
                // Twenty passes also let leftover work run before the next change starts its
                // clock. A pass that finds nothing pending is still recorded, as a time near zero.
                QElapsedTimer event;
                event.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                eventMillis.push_back(double(event.nsecsElapsed()) / 1e6);
            }
        }
    }
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
    // Drawn from 1,400 passes, against 70 samples for the changes. The idle passes would pull a
    // median down, so the tail is the telling figure for a stall in the event loop.
    state.counters["event_p99_ms"] = bench::percentile(eventMillis, 0.99);
}
// The benchmark's own time per iteration covers all seven changes and their 140 event passes, so
// the cost of one change is read from the counters.
BENCHMARK(BM_DebtPageFilterAndSortChange50k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
