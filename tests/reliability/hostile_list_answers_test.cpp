/*
 * Drives the application's list readers against answers that are malformed, endless or huge, and
 * checks that a read fails in bounded time and leaves the stored rows alone. Readers builds the
 * data sources and repositories over one client, stores three old records per stored list and
 * describes the reads as ListReader entries. The first test loops these entries over a table of
 * hostile answers from the fake service, then gives a good one. The second points them at a child
 * process that sends a 50 MB text and also measures peak memory.
 */
#include "core/json/paged_list_loop.h"
#include "features/analytics/data/analytics_remote_data_source.h"
#include "features/cash_drawer/data/cash_drawer_remote_data_source.h"
#include "features/documents/data/datasources/documents_remote_data_source.h"
#include "features/intelligence/data/intelligence_remote_data_source.h"
#include "features/marketplace/data/datasources/marketplace_local_data_source.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/data/repositories/marketplace_repository.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/staff/data/staff_remote_data_source.h"
#include "features/staff/data/staff_repository.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "local_stores.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// The bounds of these reads: a list that never ends reaches them in a few hundred pages.
constexpr PagedListBounds kTestBounds{
    .records = 100'000, .bytes = std::size_t(256) << 20, .pages = 300, .time = std::chrono::minutes(1)};
// Held and streamed lists get the same limits, so the endless-pages answer ends at the same place
// for both.
constexpr ServiceListBounds kBounds{.held = kTestBounds, .streamed = kTestBounds};

#if defined(__SANITIZE_ADDRESS__)
// Switches off the memory check in the second test, while its other checks still run.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

Json withPage(Json data, Json meta) {
    return Json{{"data", std::move(data)}, {"meta", std::move(meta)}};
}

// The two values are Json and not numbers, so that a test can also pass the text "3" or the
// largest 64-bit integer.
Json pageMeta(Json current, Json last) {
    return Json{{"current_page", std::move(current)}, {"last_page", std::move(last)}};
}

QByteArray deeplyNested(int levels) {
    // The brackets are balanced, so depth is the sole oddity: deeplyNested(2) gives {"data":[[]]}.
    return "{\"data\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}";
}

// The kind decides what the first test demands: shapes about paging go to `paged` readers alone,
// and a `tenantPart` may go through when the answer counts as none.
enum class ListKind {
    paged,
    onePage,
    // A part of the tenant's snapshot: an answer it cannot read at all, or one without "data", is
    // taken for a request that failed: the part stays as cached and the other parts are taken.
    tenantPart,
};

// One list reader of the application: the route it reads, a record it takes, how to read it, and
// for the lists it stores, how many rows the device holds.
struct ListReader {
    const char* name;
    const char* route;
    ListKind kind;
    // Used twice: wrapped in the hostile answers that need a plausible record, and alone in the
    // good page at the end.
    Json record;
    std::function<void()> read;
    // Empty for a list this test does not find on the device, and checked before each call.
    std::function<std::size_t()> stored;
};

// One hostile answer to every page request. `noAnswer`: an answer with nothing in it, or one the
// REST client refuses.
struct HostileShape {
    const char* name;
    // Marks a shape that is wrong in its page numbers alone. A reader that takes one page would
    // find nothing to refuse in it.
    bool pagingOnly;
    bool noAnswer;
    // The page number lets an answer follow the request, as the endless list does. Most shapes
    // ignore it.
    std::function<FakeResponse(int page, const Json& record)> answer;
};

// A service in a child process that answers every request with one 50 MB text, written from a
// small buffer as it goes: only the reader's own copies of the answer are in this process. Each
// connection is served by a process of its own, so requests made at once are answered at once.
class LargeAnswerProcess {
public:
    // 50 << 20 is 52,428,800 bytes. With the 9 bytes before the text and the 2 after it, the body
    // is 52,428,811 bytes, which is what Content-Length must announce.
    static constexpr std::size_t kTextBytes = std::size_t(50) << 20;
    // {"data":" ... "}
    static constexpr std::size_t kBodyBytes = 9 + kTextBytes + 2;

    // No port is set in the address, so the system picks a free one and getsockname reads it back.
    // Listening starts before the fork, so a client that connects at once waits in the queue and
    // is not refused.
    LargeAnswerProcess() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // child_ is still -1 here, so running() tells the test that the set-up failed.
            return;
        }
        port_ = ntohs(address.sin_port);
        // Formatted before the fork, so the child merely has to send finished bytes.
        headerLength_ = std::snprintf(header_, sizeof header_,
                                      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                      "%zu\r\nConnection: close\r\n\r\n",
                                      kBodyBytes);
        child_ = ::fork();
        if (child_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Does not return, so the child never goes on into the test that created this object.
            serve();
        }
        ::close(listener_);
    }
    ~LargeAnswerProcess() {
        // The check matters beyond a failed start: kill with -1 would signal every process this
        // user may signal. The workers asked to die with their parent, so killing the accepting
        // process ends answers under way as well.
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same child a second time.
    LargeAnswerProcess(const LargeAnswerProcess&) = delete;
    LargeAnswerProcess& operator=(const LargeAnswerProcess&) = delete;

    // Says that the fork succeeded, not that the child is still alive.
    bool running() const { return child_ > 0; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port_); }

private:
    // Only system calls from here on: the child of a process with threads.
    [[noreturn]] void serve() {
        // Filled once before the first worker is forked, so the workers share its pages and none
        // needs a 50 MB buffer.
        static char chunk[1 << 16];
        for (char& c : chunk) {
            c = 'x';
        }
        // The workers are reaped by the system.
        ::signal(SIGCHLD, SIG_IGN);
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) {
                // A failed accept, such as for a client that has already gone, must not end the
                // service.
                continue;
            }
            // The worker exits after one answer. The accepting process closes its own descriptor
            // as well, because the connection stays open while either of them holds it.
            if (::fork() == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                answer(connection, chunk, sizeof chunk);
                ::_exit(0);
            }
            ::close(connection);
        }
    }

    // One request's answer on `connection`, which it closes.
    void answer(int connection, const char* chunk, std::size_t chunkSize) const {
        // Both texts are sent with sizeof minus 1, which leaves out the terminating zero that
        // Content-Length does not count.
        static const char head[] = "{\"data\":\"";
        static const char tail[] = "\"}";
        // A request head of more than 4096 bytes is answered once the buffer is full, without
        // waiting for its end.
        char request[4096];
        std::size_t seen = 0;
        // The request's head ends with an empty line; its body, if any, is not read.
        while (seen < sizeof request) {
            const ssize_t got = ::recv(connection, request + seen, sizeof request - seen, 0);
            if (got <= 0) {
                break;
            }
            seen += std::size_t(got);
            // Searches from the start of the buffer, because the four bytes of the empty line may
            // arrive split over two reads.
            if (std::string_view(request, seen).find("\r\n\r\n") != std::string_view::npos) {
                break;
            }
        }
        bool open = sendAll(connection, header_, std::size_t(headerLength_)) &&
                    sendAll(connection, head, sizeof head - 1);
        // The text is 800 chunks of 65,536 bytes exactly, so whole chunks meet the announced
        // length. A size that does not divide it would send too much. A reader that hangs up makes
        // sendAll fail and ends the loop.
        for (std::size_t sent = 0; open && sent < kTextBytes; sent += chunkSize) {
            open = sendAll(connection, chunk, chunkSize);
        }
        if (open) {
            sendAll(connection, tail, sizeof tail - 1);
        }
        ::close(connection);
    }

    static bool sendAll(int connection, const char* bytes, std::size_t size) {
        while (size > 0) {
            // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
            // connection into an error result where SIGPIPE would end the worker.
            const ssize_t sent = ::send(connection, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes += sent;
            size -= std::size_t(sent);
        }
        return true;
    }

    int listener_ = -1;
    quint16 port_ = 0;
    char header_[256] = {};
    int headerLength_ = 0;
    pid_t child_ = -1;
};

// The peak resident memory of this process since the last call (Linux's VmHWM, reset through
// clear_refs after the allocator has given back what is free), in MB.
std::size_t residentPeakMegabytesSinceLastCall() {
    // Stays 0 if the status file has no such line, so a peak of 0 means that nothing was measured.
    std::size_t peakKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Cuts off the six characters of "VmHWM:", and stoul skips the blanks after it. A line
            // giving 204800 kB is returned as 200.
            peakKb = std::stoul(line.substr(6));
        }
    }
    malloc_trim(0);
    // The peak restarts from what is resident now, not from zero, so the next figure includes
    // memory the process keeps anyway. The stream is a temporary, so its text is written by the
    // end of this statement.
    std::ofstream("/proc/self/clear_refs") << "5";
    return peakKb / 1024;
}

class HostileListAnswersTest : public test::SignedInStoreTest {
protected:
    HostileListAnswersTest() : SignedInStoreTest(kStore) {}

    // Every list reader of the application over `client`, with three products, three customers and
    // three of each marketplace list stored and three of each tenant list part cached beforehand.
    struct Readers {
        // Members are built in the order of their declaration, whatever the order here.
        // collaborators() reads `local` and `remote`, and other entries use marketplaceLocal and
        // `staff`, so these must be declared before their users.
        Readers(HostileListAnswersTest& test, std::shared_ptr<NelvoApiClient> client)
            : local(std::make_shared<CatalogueLocalStore>(test.database)),
              remote(std::make_shared<PosRemoteDataSource>(client, test.signedIn.auth, kBounds)),
              pos(collaborators(test)),
              operations(client, test.signedIn.auth, kBounds),
              marketplaceLocal(std::make_shared<MarketplaceLocalDataSource>(test.database)),
              marketplace(marketplaceLocal,
                          std::make_shared<MarketplaceRemoteDataSource>(client, test.signedIn.auth, kBounds),
                          [] {
                              return MarketplaceSnapshotScope{"ACME", kStore};
                          }),
              staff(std::make_shared<StaffRemoteDataSource>(client, test.signedIn.auth)),
              staffRecords(staff),
              documents(client, test.signedIn.auth),
              cashDrawer(client, [this] { return session; }),
              analytics(client, test.signedIn.auth),
              intelligence(client) {
            // The cash drawer's callback reads `session` when it is called, so filling it after
            // that member is built is early enough. The callback holds `this`, so a Readers object
            // must stay where it was built.
            session = runTask(test.signedIn.auth->readSession());
            if (session) {
                call = ApiCall{QString::fromStdString(session->token), QStringLiteral("ACME")};
            }
            std::vector<PosProduct> oldProducts;
            std::vector<PosCustomer> oldCustomers;
            for (int i = 0; i < 3; ++i) {
                oldProducts.push_back(
                    PosProduct{.id = "old-" + std::to_string(i), .storeId = kStore, .name = "Old"});
                oldCustomers.push_back(
                    PosCustomer{.id = "old-" + std::to_string(i), .storeId = kStore, .name = "Old"});
            }
            // Old rows go straight into the local stores and not through a read, so they are there
            // before the service is asked for anything.
            runTask(local->replaceCatalog({}, oldProducts, kStore));
            runTask(nelvo::test::localStoresBeside(local).customers->replaceCustomers(oldCustomers, kStore));
            // The same three ids serve the tenant parts and the marketplace lists. They differ
            // from the ids in the good records, "a9" and "r1".
            const Json three = Json::parse(R"([{"id":"a1"},{"id":"a2"},{"id":"a3"}])");
            cached.alerts = alertRecordsFrom(three);
            cached.recommendations = recommendationRecordsFrom(three);
            cached.exchangeRates = exchangeRateRecordsFrom(three);
            cached.backups = backupRunRecordsFrom(three);
            // Begins equal to `cached`, so the stored count of a tenant part is 3 before its first
            // fetch.
            kept = cached;
            const MarketplaceSnapshotScope scope{"ACME", kStore};
            // The scope matches the one the repository's callback returns, so the old lists and
            // the later pulls belong to the same tenant and store.
            runTask(marketplaceLocal->adoptScope(scope));
            const std::vector<Json> old(three.begin(), three.end());
            runTask(marketplaceLocal->replaceSnapshot(MarketplaceSnapshot{.merchants = old,
                                                                          .listings = old,
                                                                          .requests = old,
                                                                          .offers = old,
                                                                          .threads = old,
                                                                          .orders = old},
                                                      scope));
        }

        // Runs while the object is still being built, so it may use `local` and `remote` but not
        // the members declared after them.
        PosRepositoryCollaborators collaborators(HostileListAnswersTest& test) const {
            PosRepositoryCollaborators parts;
            parts.catalogue = local;
            nelvo::test::wireLocalStores(parts, nelvo::test::localStoresBeside(parts.catalogue));
            parts.remote = remote;
            parts.outbox = test.outbox;
            return parts;
        }

        std::vector<ListReader> list();

        // One list part of the tenant's snapshot, fetched over the cached one: the part of a fetch
        // that goes through is what the device keeps, as the repository writes it.
        template <class Part>
        ListReader tenantPart(const char* name, const char* route, Part TenantIntelligenceState::*part) {
            // The assignment to `kept` happens after the fetch has returned, so a fetch that
            // throws leaves the part as it was. `cached` is not changed by reads, and each fetch
            // therefore starts from the same three records.
            return {name,
                    route,
                    ListKind::tenantPart,
                    Json{{"id", "a9"}},
                    [this, part] { kept.*part = runTask(intelligence.fetchSnapshot(call, cached)).*part; },
                    [this, part] { return (kept.*part).size(); }};
        }

        // One list of the marketplace's snapshot, renewed by a pull of all of them.
        ListReader marketplaceList(const char* name, const char* route, std::function<std::size_t()> stored) {
            // The six marketplace entries share this read, and an entry differs in the route that
            // is made hostile and the table that is counted. A bad answer for one list must
            // therefore fail the whole pull.
            return {name,
                    route,
                    ListKind::paged,
                    Json{{"id", "r1"}, {"title", "New"}},
                    [this] { runTask(marketplace.bootstrap()); },
                    std::move(stored)};
        }

        // The order of these members is also the order of construction: a member that others are
        // built from has to stay above them.
        std::shared_ptr<CatalogueLocalStore> local;
        std::shared_ptr<PosRemoteDataSource> remote;
        PosRepository pos;
        OperationsRemoteDataSource operations;
        std::shared_ptr<MarketplaceLocalDataSource> marketplaceLocal;
        MarketplaceRepository marketplace;
        std::shared_ptr<StaffRemoteDataSource> staff;
        StaffRepository staffRecords;
        DocumentsRemoteDataSource documents;
        CashDrawerRemoteDataSource cashDrawer;
        AnalyticsRemoteDataSource analytics;
        IntelligenceRemoteDataSource intelligence;
        std::optional<AppSession> session;
        ApiCall call;
        TenantIntelligenceState cached;
        // Stands in for what the device holds: reads replace parts of it, while `cached` stays the
        // unchanged input.
        TenantIntelligenceState kept;
    };
};

// The entries capture `this`, so the returned list must not outlive the Readers object. Entries
// with nullptr as their last value are lists whose stored rows are not checked.
std::vector<ListReader> HostileListAnswersTest::Readers::list() {
    // A complete product, because the good page at the end must be accepted and stored, not merely
    // parsed.
    const Json product{{"id", "p1"},
                       {"store_id", kStore},
                       {"name", "Tea"},
                       {"stock_on_hand", 1},
                       {"cost", 1.5},
                       {"last_synced_at", "2025-01-01T00:00:00Z"},
                       {"category", {{"id", "cat-1"}, {"name", "Dairy"}}}};
    const Json customer{{"id", "c1"}, {"store_id", kStore}, {"name", "Ada"}};
    const Json plain{{"id", "r1"}};
    return {
        {"catalogue", "/products", ListKind::paged, product,
         [this] { runTask(pos.bootstrapCatalog(kStore)); },
         [this] { return runTask(local->readProducts(true, kStore)).size(); }},
        {"customers", "/customers", ListKind::paged, customer,
         [this] { runTask(pos.bootstrapCustomers(kStore)); },
         [this] {
             // A second store object beside the same catalogue store is enough to count the rows,
             // as they lie in the shared database.
             return runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, kStore))
                 .size();
         }},
        {"stock", "/inventory/stocks", ListKind::paged, plain,
         [this] {
             // The pages go to a callback that drops them, so this entry tests the reading alone.
             runTask(operations.fetchInventoryStockPages(
                 std::nullopt, kStore, [](std::vector<Json>) -> QCoro::Task<void> { co_return; }));
         },
         nullptr},
        {"purchases", "/purchase-orders", ListKind::paged, plain,
         [this] { runTask(operations.fetchPurchaseOrders(std::nullopt, kStore)); }, nullptr},
        {"suppliers", "/suppliers", ListKind::paged, plain, [this] { runTask(operations.fetchSuppliers()); },
         nullptr},
        {"transfers", "/transfers", ListKind::paged, plain,
         [this] { runTask(operations.fetchTransfers(kStore)); }, nullptr},
        {"branches", "/branches", ListKind::paged, plain,
         [this] { runTask(operations.fetchBranches(kStore)); }, nullptr},
        marketplaceList("marketplace merchants", "/marketplace/merchants",
                        [this] { return runTask(marketplaceLocal->readMerchants("")).size(); }),
        marketplaceList("marketplace listings", "/marketplace/listings",
                        [this] { return runTask(marketplaceLocal->readListings({})).size(); }),
        marketplaceList("marketplace requests", "/marketplace/requests",
                        [this] { return runTask(marketplaceLocal->readRequests({})).size(); }),
        marketplaceList("marketplace offers", "/marketplace/offers",
                        [this] { return runTask(marketplaceLocal->readOffers({})).size(); }),
        marketplaceList("marketplace threads", "/marketplace/threads",
                        [this] { return runTask(marketplaceLocal->readThreads("")).size(); }),
        marketplaceList("marketplace orders", "/marketplace/orders",
                        [this] { return runTask(marketplaceLocal->readOrders("", std::nullopt)).size(); }),
        {"categories", "/product-categories", ListKind::onePage, Json{{"id", "cat-1"}, {"name", "Dairy"}},
         [this] { runTask(remote->fetchCategories(kStore)); }, nullptr},
        {"barcode rules", "/barcode-generation-rules", ListKind::onePage, plain,
         [this] { runTask(remote->fetchBarcodeGenerationRules(kStore)); }, nullptr},
        {"documents", "/documents", ListKind::onePage, plain,
         [this] { runTask(documents.fetchDocuments(DocumentRemoteQuery{.storeId = kStore})); }, nullptr},
        {"cash sessions", "/cash-sessions", ListKind::onePage, plain,
         [this] { runTask(cashDrawer.pendingReviews()); }, nullptr},
        {"staff", "/staff", ListKind::onePage, Json{{"id", "u1"}, {"name", "Ada"}},
         [this] { runTask(staffRecords.listStaff(25, std::nullopt, std::nullopt, std::nullopt, 1)); },
         nullptr},
        {"staff activity", "/staff/activity", ListKind::onePage, Json{{"id", "e1"}, {"event", "login"}},
         [this] { runTask(staffRecords.listActivity(std::nullopt, std::nullopt)); }, nullptr},
        {"roles", "/roles", ListKind::onePage, Json{{"id", "r1"}, {"code", "cashier"}, {"name", "Cashier"}},
         [this] { runTask(staff->fetchRolesList()); }, nullptr},
        {"permissions", "/permissions", ListKind::onePage, Json{{"category", "sales"}},
         [this] { runTask(staff->fetchPermissions()); }, nullptr},
        {"analytics alerts", "/alerts", ListKind::onePage, plain,
         [this] { runTask(analytics.fetchAlerts()); }, nullptr},
        {"analytics exchange rates", "/exchange-rates", ListKind::onePage, plain,
         [this] { runTask(analytics.fetchExchangeRates()); }, nullptr},
        // The tenant's intelligence keeps each part it got no answer for as it was cached (an answer
        // that is not JSON, or has no "data", reads as none); a part read wrongly fails the whole
        // snapshot.
        tenantPart("tenant alerts", "/alerts", &TenantIntelligenceState::alerts),
        tenantPart("tenant recommendations", "/recommendations", &TenantIntelligenceState::recommendations),
        tenantPart("tenant exchange rates", "/exchange-rates", &TenantIntelligenceState::exchangeRates),
        tenantPart("tenant backups", "/backups", &TenantIntelligenceState::backups),
    };
}

// The failure a read reports, or "" when it went through.
std::string failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

TEST_F(HostileListAnswersTest, EveryListReaderFailsOnEveryHostileShapeAndKeepsWhatIsStored) {
    // Uses the fixture's signed-in client, whose requests reach the fake service where the routes
    // below are set.
    Readers app(*this, signedIn.client);
    const std::vector<ListReader> readers = app.list();
    // The two flags after a name are pagingOnly and noAnswer. Where both are false, the answer is
    // valid JSON with a "data" of the wrong form, and that must fail the tenant parts as well.
    const HostileShape shapes[] = {
        {"data null", false, false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", nullptr}});
         }},
        {"data missing", false, true,
         [](int, const Json&) {
             // Keeps a proper page description, so the missing list is the one thing wrong.
             return FakeResponse::ok(Json{{"meta", pageMeta(1, 1)}});
         }},
        {"data text", false, false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", "none"}});
         }},
        {"data a number", false, false,
         [](int, const Json&) {
             return FakeResponse::ok(Json{{"data", 7}});
         }},
        {"data an object", false, false,
         [](int, const Json& r) {
             // Sends the reader's own valid record, but not inside an array: a reader that took a
             // lone record for a list would go through.
             return FakeResponse::ok(Json{{"data", r}});
         }},
        {"items that are not records", false, false,
         [](int, const Json&) {
             // Three kinds of item at once, a number, a text and a null, none of which is an
             // object.
             return FakeResponse::ok(Json{{"data", Json::array({1, "two", nullptr})}});
         }},
        {"5,000 levels deep", false, true,
         [](int, const Json&) { return FakeResponse::raw(200, deeplyNested(5000), "application/json"); }},
        {"invalid UTF-8", false, true,
         [](int, const Json&) {
             // The bytes FF and FE occur nowhere in valid UTF-8, so the body is broken although
             // its JSON structure looks right.
             return FakeResponse::raw(200, "{\"data\":[{\"id\":\"\xff\xfe\"}]}", "application/json");
         }},
        {"a page that does not advance", true, false,
         [](int, const Json& r) { return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, 3))); }},
        {"last page as text", true, false,
         [](int, const Json& r) { return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, "3"))); }},
        {"last page 2^63-1", true, false,
         [](int, const Json& r) {
             // The largest signed 64-bit value: adding one to it in a page loop would overflow,
             // and counting up to it would never end.
             return FakeResponse::ok(withPage(Json::array({r}), pageMeta(1, INT64_MAX)));
         }},
        {"endless pages", true, false,
         [](int page, const Json& r) {
             // Page 5 claims that page 6 is the last, page 6 claims 7, and so on. The ids change
             // with the page, so neither a repeated record nor a stalled page number gives it
             // away, and the limit of 300 pages has to stop the read.
             Json record = r;
             record["id"] = "r" + std::to_string(page);
             return FakeResponse::ok(withPage(Json::array({record}), pageMeta(page, page + 1)));
         }},
    };
    for (const ListReader& reader : readers) {
        SCOPED_TRACE(reader.name);
        // Counted afresh for each reader instead of assuming 3, because earlier readers have by
        // now stored their good pages in the same database.
        const std::size_t storedBefore = reader.stored ? reader.stored() : 0;
        for (const HostileShape& shape : shapes) {
            if (shape.pagingOnly && reader.kind != ListKind::paged) {
                continue;
            }
            SCOPED_TRACE(shape.name);
            // Replaces the route's previous answer. The lambda refers to the loop variables, which
            // is sound because the reads happen within the same pass.
            service.route("GET", reader.route, [&](const test::FakeRequest& r, test::FakeService&) {
                // A request without a page number converts to 0 and is taken for page 1.
                return shape.answer(std::max(1, r.query.queryItemValue("page").toInt()), reader.record);
            });
            // Makes the request count in the printed figures belong to this shape alone.
            service.clearRequests();
            const auto started = std::chrono::steady_clock::now();
            const std::string failure = failureOf(reader.read);
            const auto seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // The exception for tenant parts covers data missing, nesting too deep and invalid
            // UTF-8. The other shapes have a readable "data", and a part read wrongly must fail
            // the whole fetch.
            if (reader.kind == ListKind::tenantPart && shape.noAnswer) {
                EXPECT_EQ(failure, "") << "no answer for one part fails the others";
            } else {
                EXPECT_FALSE(failure.empty()) << "the read went through";
            }
            // Checked after a failure and also after a tolerated missing answer: in both cases the
            // old rows must still be there.
            if (reader.stored) {
                EXPECT_EQ(reader.stored(), storedBefore);
            }
            EXPECT_LT(seconds, 60.0);
            std::cout << "[figures] " << reader.name << ", " << shape.name << ": "
                      << service.requestsTo("GET", reader.route).size() << " requests, " << seconds << " s, "
                      << failure << "\n";
        }
        // The reader itself works: one good page is read and, for a stored list, replaces the rows.
        service.route("GET", reader.route, [&](const test::FakeRequest&, test::FakeService&) {
            // Without this step a wrong route or record would make the failures above look right
            // for the wrong reason.
            return FakeResponse::ok(withPage(Json::array({reader.record}), pageMeta(1, 1)));
        });
        EXPECT_NO_THROW(reader.read()) << "a good answer";
        if (reader.stored) {
            // One row, not four: a good read replaces the three old records and does not add to
            // them.
            EXPECT_EQ(reader.stored(), 1u);
        }
    }
}

TEST_F(HostileListAnswersTest, EveryListReaderFailsOnAFiftyMegabyteAnswerWithinTheMemoryBound) {
    // Declared before the client and the readers, so it is destroyed last and the service outlives
    // the objects that talk to it.
    LargeAnswerProcess largeAnswers;
    ASSERT_TRUE(largeAnswers.running());
    HttpClientOptions options;
    options.baseUrl = QUrl(largeAnswers.baseUrl());
    options.timeouts.receive = std::chrono::milliseconds(10'000);
    // Replaces the pause between retries with none, so the measured time is spent on transfers and
    // reading.
    options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
    // The client is aimed at the child process, while the sign-in and the database still come from
    // the fixture.
    Readers app(*this, std::make_shared<NelvoApiClient>(HttpClient::create(options)));
    // Called for its reset: the peak from building the readers would otherwise be charged to the
    // first one.
    residentPeakMegabytesSinceLastCall();
    for (const ListReader& reader : app.list()) {
        SCOPED_TRACE(reader.name);
        const std::size_t storedBefore = reader.stored ? reader.stored() : 0;
        const auto started = std::chrono::steady_clock::now();
        const std::string failure = failureOf(reader.read);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Taken before the checks and reset by the same call, so the figure covers this read and
        // the next reader starts anew.
        const std::size_t peak = residentPeakMegabytesSinceLastCall();
        // Tenant parts get no exception here: the answer is valid JSON with a "data", just not a
        // list, so it counts as read wrongly.
        EXPECT_FALSE(failure.empty()) << "the read went through";
        if (reader.stored) {
            EXPECT_EQ(reader.stored(), storedBefore);
        }
        EXPECT_LT(seconds, 60.0);
        // A list read holds one answer's text at a time and builds none of it but its records; the
        // tenant's intelligence asks for its six parts one after the other. AddressSanitizer keeps
        // freed blocks in quarantine and maps shadow memory beside every allocation, so its build
        // has no bound to hold.
        if (!kAddressSanitizer) {
            // The figure is for the whole process, so the bound leaves room for what the test
            // already holds beside one 50 MB answer and its working copies.
            EXPECT_LT(peak, 300u) << "MB resident while reading";
        }
        std::cout << "[figures] " << reader.name << ", a 50 MB text: " << seconds << " s, peak " << peak
                  << " MB, " << failure << "\n";
    }
}

}  // namespace
}  // namespace nelvo
