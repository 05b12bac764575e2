// The documents page over a store of 100,000 documents and 1,000,000 local sales: the time from
// opening the page to its first frame, and from a keystroke in its search to both lists refreshed.
#include "bench_database.h"
#include "bench_percentile.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/documents/data/datasources/document_projection_writer.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page.h"
#include "features/sale/data/datasources/sale_period_reader.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "platform/preferences_store_provider.h"
#include "settings/presentation/store_config_provider.h"

#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// The fill loops and the spacing of the sales both follow these sizes, so a scaled run keeps the
// same four years of sales with wider gaps between them.
const int kDocuments = nelvo::bench::scaled<int>(100'000);
const int kSales = nelvo::bench::scaled<int>(1'000'000);

// Called twice for one folder, so the database name and the key must be the same in both calls for
// the second to read what the first wrote. The callback keeps its own copy of the folder.
std::shared_ptr<AppDatabase> openDatabase(const QString& folder) {
    AppDatabaseOptions options;
    options.encryption = std::make_shared<LocalDatabaseEncryption>(
        "bench_documents_page", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
    return std::make_shared<AppDatabase>(std::move(options));
}

// All fields follow from n, so each run fills the same data. For n = 10: a delivery note, issued,
// paid, DOC-100010, PO-70, dated 2025-02-10, total 135.5. Months stay within 1 to 9 and days
// within 10 to 19, so the date text needs no padding and is valid for each n.
CommercialDocumentRecord documentRecord(int n) {
    // Invoice stands twice, so a third of the documents are invoices and each other type is a
    // sixth. The index below is n % 6 and must match the length of this list.
    const char* types[] = {"invoice", "invoice", "quotation", "proforma_invoice", "delivery_note", "receipt"};
    return CommercialDocumentRecord::fromApi(
        Json{{"id", "srv-" + std::to_string(n)},
             {"store_id", "store-1"},
             {"document_type", types[n % 6]},
             {"document_number", "DOC-" + std::to_string(100000 + n)},
             {"status", n % 4 == 0 ? "draft" : "issued"},
             {"payment_status", n % 5 == 0 ? "paid" : "unpaid"},
             {"title", "Order " + std::to_string(n % 5000)},
             {"reference_number", "PO-" + std::to_string(n * 7)},
             {"document_date", "2025-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10)},
             {"customer",
              {{"id", "c" + std::to_string(n % 800)}, {"name", "Customer " + std::to_string(n % 800)}}},
             {"total", 125.5 + n},
             {"metadata", {{"version_no", 1}}},
             {"lines", Json::array()}});
}

// The folder is declared before the database because the database's initializer reads its path;
// members are destroyed in reverse, so this reference to the database goes before the folder is
// removed.
struct DocumentsPageStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = openDatabase(dir.path());

    DocumentsPageStore() {
        int ids = 0;
        const DocumentProjectionWriter writer(*database, [&ids] { return "row-" + std::to_string(++ids); });
        const DateTime now = DateTime::now();
        // Each write unit takes up to 5000 documents, and the inner bound cuts the last one short:
        // 12,000 documents would go in as 5000, 5000 and 2000.
        for (int first = 0; first < kDocuments; first += 5000) {
            test::runTask(database->serializedWrite([&](SqlConnection& c) {
                for (int n = first; n < std::min(kDocuments, first + 5000); ++n) {
                    const CommercialDocumentRecord record = documentRecord(n);
                    writer.write(c, record, "local-" + std::to_string(n), true, kDocumentSynced, now,
                                 record.id);
                }
            }));
        }
        const std::int64_t end = now.microsecondsSinceEpoch() / 1'000'000;
        // Four years of 365 days in seconds, 126,144,000; with a million sales that is one about
        // every 126 seconds. The 64-bit type matters, as span * i below goes far past the range of
        // an int.
        const std::int64_t span = 4LL * 365 * 24 * 3600;
        test::runTask(database->serializedWrite([&](SqlConnection& c) {
            SqlStatement insert = c.prepare(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, invoice_number, store_id, "
                "customer_name, grand_total, due_total, sync_status, sale_json, remote_payload_json, "
                "sold_at, "
                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kSales; ++i) {
                // Sale 0 is the newest, and the times run backwards from now: sale 500,000 of a
                // million lies two years back. Multiplying before dividing keeps the fraction of a
                // second per sale from being lost over the whole range.
                const std::int64_t soldAt = end - (span * i) / kSales;
                const std::string id = "sale-" + std::to_string(i);
                const std::string number = "S-" + std::to_string(i);
                // One sale in three has a customer; for the others the empty string is bound as
                // NULL below.
                const std::string customer =
                    i % 3 == 0 ? "Customer " + std::to_string(i % 5000) : std::string();
                // The amount here is in hundredths and the grand_total column holds the same
                // amount divided by 100: sale 250 has 750 here and 7.5 there. The text is joined
                // without escaping, which works because the ids and numbers contain only letters,
                // digits and hyphens.
                const std::string json =
                    "{\"localId\":\"" + id + "\",\"localSaleNumber\":\"" + number +
                    "\",\"storeId\":\"store-1\",\"grandTotalMinor\":" + std::to_string(500 + i % 900) +
                    ",\"cartSnapshot\":{\"id\":\"c\",\"lines\":[]}}";
                // Values go in the order of the column list above. Half the sales have an invoice
                // number, one in seven has an amount due, one in four waits to be synced and one
                // in ten has a remote payload naming a quotation. The last two values give sold_at
                // and created_at the same time.
                insert.bindAll(
                    id, number, i % 2 == 0 ? SqlValue("INV-" + std::to_string(i)) : SqlValue(),
                    std::string("store-1"), customer.empty() ? SqlValue() : SqlValue(customer),
                    double(500 + i % 900) / 100.0, i % 7 == 0 ? 2.5 : 0.0,
                    std::string(i % 4 == 0 ? "pending_sync" : "synced"), json,
                    i % 10 == 0 ? SqlValue(std::string("{\"document_type\":\"quotation\"}")) : SqlValue(),
                    soldAt, soldAt);
                insert.run();
                // The one prepared statement serves all the rows, so it is reset before the next
                // row's values are bound.
                insert.reset();
            }
        }));
        // The page is measured on a newly opened database object rather than the one that did the
        // filling. The writer above was built on the first object, so all filling has to come
        // before this.
        test::runTask(database->close());
        database = openDatabase(dir.path());
    }
};

// The container holds overrides that share the store's database, and it is declared after the
// store so that it is destroyed first. The overrides are set here, before a page is created on the
// container.
struct DocumentsPageBench {
    DocumentsPageStore store;
    ProviderContainer container;

    DocumentsPageBench() {
        container.overrideWithValue(appDatabaseProvider, store.database);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWithValue(salePeriodReaderProvider,
                                    std::make_shared<SalePeriodReader>(store.database));
        container.overrideWithValue(
            preferencesStoreProvider,
            std::static_pointer_cast<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
        StoreConfigSnapshot config;
        config.currency = "MWK";
        container.overrideWithValue(storeConfigProvider, config);
        container.overrideWith(signedInSessionProvider, [](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            session.user.permissionCodes = {"tenant.documents.manage"};
            return session;
        });
        // The service's summary is not part of what is timed: it answers nothing at once.
        container.overrideWith(
            documentSummaryProvider,
            [](Ref&) -> QCoro::Task<std::optional<DocumentSummarySnapshot>> { co_return std::nullopt; });
    }
};

// Runs the event loop on the calling thread until the condition holds. The condition is tested
// before events are processed, so one that already holds returns at once. After 120 seconds it
// gives up with false, which lets a stuck page end the benchmark instead of hanging it.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 120'000) {
            return false;
        }
    }
    return true;
}

// Both lists must be idle. hasLoaded is asked as well because a documents list that has not loaded
// yet could also report that it is not loading.
bool listsSettled(DocumentsPage& page) {
    return page.isReady() && page.documentsModel()->hasLoaded() && !page.documentsModel()->isLoading() &&
           !page.salesModel()->sales()->isLoading();
}

void BM_DocumentsPageOpenAndSearch(benchmark::State& state) {
    // Filled on the first call and shared by later ones, outside the timed loop. It is held
    // through a pointer that is not deleted, so no destructor runs for it at exit, after the
    // application object may be gone.
    static DocumentsPageBench& fixture = *new DocumentsPageBench;
    const QString typed = QStringLiteral("Customer 42");
    std::vector<double> firstFrames;
    std::vector<double> keystrokes;
    for (auto _ : state) {
        // The container outlives each page, so the text typed in the previous pass would otherwise
        // still be the search when the next page opens.
        fixture.container.notifier(documentSearchProvider)->set(std::string());
        QElapsedTimer clock;
        clock.start();
        auto page = std::make_unique<DocumentsPage>(&fixture.container);
        page->resize(1280, 900);
        page->show();
        // Paints at once instead of waiting for the event loop, so the sample ends with a painted
        // first frame, whether or not the lists have their rows yet.
        page->repaint();
        firstFrames.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The user types once the page has shown its lists and counted its summary.
        if (!spinUntil([&] { return listsSettled(*page) && page->summaryCounted(); })) {
            state.SkipWithError("the page never showed its lists");
            return;
        }
        // What the lists and counts brought is laid out and painted before the first keystroke, as
        // a person sees it before typing; left pending, that work was timed as the first keystroke's.
        QCoreApplication::sendPostedEvents();
        page->repaint();
        QLineEdit* editor = page->searchField()->editor();
        // One sample per letter: the text has 11 characters, so five passes give 55 keystrokes.
        for (int length = 1; length <= typed.size(); ++length) {
            clock.restart();
            editor->setText(typed.left(length));
            // Qt emits textEdited only for edits made by the user, not for setText, so the signal
            // is sent by hand to stand for typing.
            emit editor->textEdited(editor->text());
            const std::string text = editor->text().toStdString();
            // The query's text is compared too, because right after a keystroke the lists may
            // still be settled on the previous text, and the wait would end before the new search
            // began.
            if (!spinUntil([&] {
                    const auto& query = page->documentsModel()->query();
                    return query && query->search == text && listsSettled(*page);
                })) {
                state.SkipWithError("a keystroke never refreshed the lists");
                return;
            }
            // The new rows are painted before the clock is read, so a sample runs from the letter
            // to the visible result.
            page->repaint();
            keystrokes.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    // The floor, timed in the same minutes: the first page of both lists read bare through the
    // database thread (50 documents in the list's order, 50 sales newest first), nothing decoded.
    std::vector<double> floors;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        test::runTask(fixture.store.database->read([](SqlConnection& c) {
            for (const char* sql :
                 {"SELECT * FROM documents_local_entries WHERE store_id = ? ORDER BY document_date DESC, "
                  "updated_at DESC, id DESC LIMIT 50",
                  "SELECT * FROM pos_sale_entries WHERE store_id = ? ORDER BY sold_at DESC, local_id DESC "
                  "LIMIT 50"}) {
                SqlStatement rows = c.prepare(sql);
                rows.bindAll(std::string("store-1"));
                // Steps through all the rows and discards them, so the floor includes fetching
                // each one.
                while (rows.step()) {
                }
            }
        }));
        floors.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // The lower bound keeps the division below from dividing by zero. With a floor of 2 ms, a 99th
    // percentile of 30 ms is reported as 15.
    const double floor = std::max(bench::percentile(floors, 0.50), 1e-6);
    state.counters["floor_pages_read_ms"] = floor;
    state.counters["keystroke_p99_x_floor"] = bench::percentile(keystrokes, 0.99) / floor;
    state.counters["first_frame_p50_ms"] = bench::percentile(firstFrames, 0.50);
    state.counters["first_frame_p99_ms"] = bench::percentile(firstFrames, 0.99);
    state.counters["keystroke_p50_ms"] = bench::percentile(keystrokes, 0.50);
    state.counters["keystroke_p99_ms"] = bench::percentile(keystrokes, 0.99);
}
// The time reported for an iteration covers opening the page and all its keystrokes together; the
// counters hold the separate figures.
BENCHMARK(BM_DocumentsPageOpenAndSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
