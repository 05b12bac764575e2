/*
 * Checks how the home screen cards are worked out from sales, payments and stock, and how those
 * are read from the local database. The first tests fill HomeWidgetFigures by hand and turn it
 * into a payload; the database tests insert rows and let HomeWidgetLocalDataSource build the
 * payload from them. In both, a sale passes through its JSON form, as a stored one does. Days are
 * local days, so a test that changes the process's time zone must do so before it makes any time,
 * and a fixed clock decides which day is today.
 */
#include "features/home_widgets/data/home_widget_local_data_source.h"
#include "features/home_widgets/domain/home_widget_figures.h"

#include "database/core/app_database.h"
#include "database/core/sql_connection.h"
#include "database/schema/column_storage.h"
#include "features/sale/domain/pos_sale_record.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdlib>
#include <ctime>

namespace nelvo::test {
namespace {

using db::dateTimeToStoredSeconds;

// Read in the time zone in force at the moment of the call. The same arguments give another
// instant once a ScopedTimeZone exists.
DateTime localTime(int year, int month, int day, int hour, int minute) {
    return DateTime::fromMillisecondsSinceEpoch(
        QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

// The total is in hundredths of the currency. The id is made from total and time, so two sales in
// one test must differ in at least one of them to remain separate rows.
PosSaleRecord sale(std::int64_t totalMinor, std::optional<DateTime> soldAt,
                   std::vector<CartPayment> payments = {}) {
    PosSaleRecord record;
    record.localId = "sale-" + std::to_string(totalMinor) + "-" +
                     std::to_string(soldAt ? soldAt->millisecondsSinceEpoch() : 0);
    record.localSaleNumber = record.localId;
    record.storeId = "store-1";
    record.grandTotalMinor = totalMinor;
    record.payments = std::move(payments);
    record.soldAt = soldAt;
    return record;
}

// Goes through JSON so that the figures are fed by the same decoding as a sale read from the
// database.
HomeWidgetSaleSummary summaryOf(const PosSaleRecord& record) {
    return homeWidgetSaleSummaryFromJson(record.toJson());
}

// Finds a card by its kind, so tests do not depend on the order of the cards. An absent kind
// throws with its name instead of handing back an empty card.
const NelvoWidgetCardSnapshot& cardOf(const NelvoHomeWidgetsPayload& payload, const std::string& kind) {
    for (const NelvoWidgetCardSnapshot& card : payload.widgets) {
        if (card.kind == kind) {
            return card;
        }
    }
    throw std::logic_error("no card " + kind);
}

const AppLocalizations& english() {
    // Static, so the texts live on after the call and the reference handed out stays valid.
    static const auto texts = lookupAppLocalizations(AppLocale{QStringLiteral("en"), {}, {}});
    return *texts;
}

// The process's time zone for one test, restored afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // Copied into a string before TZ is changed, because the pointer from getenv need not
        // survive setenv.
        old_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new zone now; changing the variable alone does not do
        // that for every time function.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // A variable that was not set is removed again. Setting it to an empty text would be a
            // different state.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set before.
    std::optional<std::string> old_;
};

TEST(HomeWidgetFigures, SalesFallIntoTheirTwoHourBuckets) {
    // The current hour matters only for the last case: a sale without a time is placed at now, and
    // 12 / 2 gives bucket 6.
    const DateTime now = localTime(2025, 6, 10, 12, 0);
    const struct {
        std::optional<DateTime> soldAt;
        // The local hour divided by two, without remainder: 23:40 falls into 11, 1:59 into 0 and
        // 2:00 into 1.
        std::size_t bucket;
    } cases[] = {
        {localTime(2025, 6, 10, 23, 40), 11},
        {localTime(2025, 6, 10, 1, 59), 0},
        {localTime(2025, 6, 10, 2, 0), 1},
        {std::nullopt, 6},
    };
    for (const auto& c : cases) {
        HomeWidgetFigures f;
        f.addTodaySale(summaryOf(sale(500, c.soldAt)), now);
        EXPECT_EQ(f.buckets[c.bucket], 500) << c.bucket;
        EXPECT_EQ(f.todayTotal, 500);
    }
}

TEST(HomeWidgetFigures, TheDaysRunFromLocalMidnightAcrossAClockChange) {
    // Must come before the first localTime call, which would otherwise use the machine's own zone.
    ScopedTimeZone zone("America/New_York");
    // Clocks go back an hour during 2 November 2025 there: the day has 25 hours.
    const HomeWidgetReadScope scope =
        homeWidgetReadScope("store-1", std::nullopt, localTime(2025, 11, 2, 12, 0));
    // 23:30 on this day is 24.5 hours after its midnight. Were the day taken as midnight plus 24
    // hours, it would end at 23:00 and this sale would be lost.
    const DateTime lateSale = localTime(2025, 11, 2, 23, 30);
    EXPECT_EQ(scope.startOfToday, localTime(2025, 11, 2, 0, 0));
    EXPECT_EQ(scope.startOfTomorrow, localTime(2025, 11, 3, 0, 0));
    EXPECT_LT(lateSale.millisecondsSinceEpoch(), scope.startOfTomorrow.millisecondsSinceEpoch());
    EXPECT_EQ(scope.startOfTomorrow.millisecondsSinceEpoch() - scope.startOfToday.millisecondsSinceEpoch(),
              25 * 3600 * 1000);
    // The day before is an ordinary one, so only today has the extra hour.
    EXPECT_EQ(scope.startOfToday.millisecondsSinceEpoch() - scope.startOfYesterday.millisecondsSinceEpoch(),
              24 * 3600 * 1000);
}

TEST(HomeWidgetFigures, PaymentsCountByMethod) {
    HomeWidgetPaymentTotals totals;
    // Method names are compared without regard to case, and the space in "Mobile Money" does not
    // matter. Cash counts what was applied, 1000 + 300, and change is what was handed over beyond
    // it, 1500 - 1000 = 500. A voucher enters none of the totals.
    addHomeWidgetPayments(totals, {{.method = "Cash", .amountMinor = 1000, .tenderedAmountMinor = 1500},
                                   {.method = "cash", .amountMinor = 300},
                                   {.method = "Mobile Money", .amountMinor = 200},
                                   {.method = "debit_card", .amountMinor = 70},
                                   {.method = "voucher", .amountMinor = 999}});
    EXPECT_EQ(totals, (HomeWidgetPaymentTotals{.cash = 1300, .card = 70, .mobileMoney = 200, .change = 500}));
}

TEST(HomeWidgetFigures, LowStockRowsKeepTheThreeMostSevere) {
    HomeWidgetFigures f;
    // Listed from the least to the most severe, so keeping them in the order of arrival would give
    // the wrong three.
    const HomeWidgetStockRow rows[] = {
        {.productName = "healthy at reorder", .availableQuantity = 5, .reorderLevel = 5},
        {.productName = "healthy no reorder", .availableQuantity = 5, .reorderLevel = 0},
        {.productName = "low", .status = "low", .availableQuantity = 3},
        {.productName = "out", .status = "out_of_stock", .availableQuantity = 0},
        {.productName = "critical", .status = "critical", .availableQuantity = 1},
    };
    for (const HomeWidgetStockRow& row : rows) {
        f.addStockRow(row);
    }
    EXPECT_EQ(f.stockRowCount, 5);
    // The first row counts because 5 available is not above its reorder level of 5. A reorder
    // level of 0 means none is set, so the second row does not count.
    EXPECT_EQ(f.lowStockCount, 4);
    // The card keeps three rows while the count goes on: the row at its reorder level is counted
    // but has given way to three more severe ones.
    ASSERT_EQ(f.lowStock.size(), 3u);
    EXPECT_EQ(f.lowStock[0].productName, "out");
    EXPECT_EQ(f.lowStock[1].productName, "critical");
    EXPECT_EQ(f.lowStock[2].productName, "low");
}

TEST(HomeWidgetFigures, LinesCountWholeUnitsForRevenue) {
    PosSaleRecord record = sale(1000, localTime(2025, 6, 10, 9, 0));
    // Both lines are of product p1 and merge into one entry of 1.4 + 1.6 = 3.0 units, with revenue
    // 3 * 100 = 300 and cost 3 * 40 = 120. Cutting each line down to whole units would give 2
    // units, 200 and 80.
    for (double quantity : {1.4, 1.6}) {
        CartLine line;
        line.productId = "p1";
        line.productName = "Tea";
        line.quantity = quantity;
        line.unitPriceMinor = 100;
        line.productSnapshot.edit().costMinor = 40;
        record.cartSnapshot.lines.push_back(line);
    }
    HomeWidgetFigures f;
    f.addTodaySale(summaryOf(record), localTime(2025, 6, 10, 12, 0));
    ASSERT_EQ(f.products.size(), 1u);
    EXPECT_DOUBLE_EQ(f.products[0].quantity, 3.0);
    EXPECT_EQ(f.products[0].revenueMinor, 300);
    EXPECT_EQ(f.costMinor, 120);
}

TEST(HomeWidgetFigures, AnImageComesFromTheFirstMediaFieldThatHasOne) {
    const struct {
        const char* media;
        // Empty when the media hold no usable image.
        std::optional<std::string> image;
    } cases[] = {
        {R"({"thumbnail_url": "  ", "url": " https://x/a.png "})", "https://x/a.png"},
        {R"({"images": [{"path": "/p.png"}]})", "/p.png"},
        {R"({"images": ["https://x/b.png"]})", "https://x/b.png"},
        {R"({"images": []})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(homeWidgetImageFromMedia(Json::parse(c.media)), c.image) << c.media;
    }
}

TEST(HomeWidgetCards, WithoutAStoreTenEmptyCards) {
    const NelvoHomeWidgetsPayload payload =
        emptyHomeWidgetPayload("SDG", localTime(2025, 6, 10, 12, 0), english());
    // The signed-out payload has the full set of cards, so a widget placed on the screen still
    // finds its card.
    ASSERT_EQ(payload.widgets.size(), 10u);
    EXPECT_EQ(payload.storeId, "");
    EXPECT_EQ(payload.widgets[0].title, "today sales");
    EXPECT_EQ(payload.widgets[0].subtitle, "Sign in to refresh widget data");
    const Json json = payload.toJson();
    EXPECT_EQ(json["schema"], 1);
    EXPECT_EQ(json["currency_code"], "SDG");
    EXPECT_EQ(json["widgets"][9]["kind"], "business_health");
    // The member is written with a null value, not left out.
    EXPECT_EQ(json["widgets"][9]["route"], nullptr);
    // The members keep the order in which they were written. In a sorted object currency_code
    // would come first.
    EXPECT_EQ(json.begin().key(), "schema");
}

TEST(HomeWidgetCards, TheDrawerCountsAppliedCashAndHealthAddsItsFourScores) {
    HomeWidgetFigures f;
    const DateTime now = localTime(2025, 6, 10, 12, 0);
    // 25.00 was handed over for a sale of 20.00. The drawer must show 20.00, since the other 5.00
    // went back as change.
    f.addTodaySale(summaryOf(sale(2000, localTime(2025, 6, 10, 9, 0),
                                  {{.method = "cash", .amountMinor = 2000, .tenderedAmountMinor = 2500}})),
                   now);
    // The same as today's total, which makes the growth on the sales card 0%.
    f.yesterdayTotal = 2000;
    const NelvoHomeWidgetsPayload payload =
        buildHomeWidgetPayload(f, "store-1", "SDG", now, false, english());
    const NelvoWidgetCardSnapshot& cash = cardOf(payload, "cash_register_summary");
    EXPECT_EQ(cash.primary, "SDG 20.00");
    EXPECT_EQ(cash.status, "unconfigured");
    EXPECT_EQ(cash.metrics[0].value, "SDG 20.00");
    EXPECT_EQ(cash.footer, "Register snapshots not synced yet");
    const NelvoWidgetCardSnapshot& health = cardOf(payload, "business_health");
    // The four values below, 50, 80, 65 and 100, have a mean of 73.75, which agrees with 74 after
    // rounding. The progress is the same number as a fraction.
    EXPECT_EQ(health.primary, "74");
    EXPECT_EQ(health.subtitle, "Watch key areas");
    EXPECT_EQ(health.accent, "amber");
    EXPECT_DOUBLE_EQ(*health.progress, 0.74);
    EXPECT_EQ(health.metrics[0].value, "50%");
    EXPECT_EQ(health.metrics[1].value, "80%");
    EXPECT_EQ(health.metrics[2].value, "65%");
    EXPECT_EQ(health.metrics[3].value, "100%");
    EXPECT_EQ(cardOf(payload, "today_sales").metrics[1].value, "0%");
}

TEST(HomeWidgetCards, GrowthMoneyAndSyncTexts) {
    const DateTime now = localTime(2025, 6, 10, 12, 0);
    // With nothing sold yesterday there is nothing to divide by: the growth is 0% if today is zero
    // too and 100% otherwise, even for a refund. Otherwise it is the change against yesterday,
    // (500 - 1000) / 1000 = -50%.
    const struct {
        const char* name;
        std::int64_t today;
        std::int64_t yesterday;
        const char* growth;
        const char* tone;
        const char* primary;
    } cases[] = {
        {"nothing", 0, 0, "0%", "success", "SDG 0.00"},
        {"only today", 123456, 0, "100%", "success", "SDG 1234.56"},
        {"a refund today", -250, 0, "100%", "success", "SDG -2.50"},
        {"half of yesterday", 500, 1000, "-50%", "danger", "SDG 5.00"},
    };
    for (const auto& c : cases) {
        HomeWidgetFigures f;
        f.todayTotal = c.today;
        f.yesterdayTotal = c.yesterday;
        const NelvoWidgetCardSnapshot& sales =
            cardOf(buildHomeWidgetPayload(f, "store-1", "SDG", now, false, english()), "today_sales");
        EXPECT_EQ(sales.metrics[1].value, c.growth) << c.name;
        EXPECT_EQ(sales.metrics[1].tone, c.tone) << c.name;
        EXPECT_EQ(sales.primary, c.primary) << c.name;
    }

    // Each time lies just past or just short of a limit: 59 seconds is still "just now", 61
    // minutes is one whole hour and 25 hours one whole day.
    const struct {
        std::optional<DateTime> lastSync;
        const char* subtitle;
    } syncs[] = {
        {std::nullopt, "Last sync never"},
        {DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() - 59'000), "Last sync just now"},
        {DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() - 61 * 60'000),
         "Last sync 1h ago"},
        {DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch() - 25 * 3600'000),
         "Last sync 1d ago"},
    };
    for (const auto& s : syncs) {
        HomeWidgetFigures f;
        f.lastSuccessfulSync = s.lastSync;
        EXPECT_EQ(cardOf(buildHomeWidgetPayload(f, "store-1", "SDG", now, false, english()), "pending_sync")
                      .subtitle,
                  s.subtitle);
    }
    // Two conditions at once: the device is offline and work has failed. The failure decides the
    // status and the subtitle, while the main text says Offline; sales still waiting stay in their
    // own metric.
    HomeWidgetFigures failing;
    failing.failedWork = 2;
    failing.pendingSales = 3;
    const NelvoWidgetCardSnapshot& sync =
        cardOf(buildHomeWidgetPayload(failing, "store-1", "SDG", now, true, english()), "pending_sync");
    EXPECT_EQ(sync.status, "error");
    EXPECT_EQ(sync.primary, "Offline");
    EXPECT_EQ(sync.subtitle, "2 failed jobs");
    EXPECT_EQ(sync.metrics[0].value, "3");
}

// Gives each test a database of its own in the temporary directory, so no rows are left over from
// another test.
class HomeWidgetDatabaseTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file = std::make_unique<TestDatabaseFile>(path());
        db = file->open();
    }
    // The store goes into the row's column only; the stored JSON keeps the store-1 given by
    // sale(). Rows of another store are therefore told apart by the column. The sale must have a
    // time, because it is dereferenced here.
    void addSale(const PosSaleRecord& record, const std::string& store = "store-1",
                 const std::string& syncStatus = "synced") {
        runTask(db->serializedWrite([&](SqlConnection& c) {
            // The total is written twice in different units: the column takes whole currency units
            // as a floating-point number, the JSON the hundredths.
            c.execute(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, "
                "sync_status, "
                "sale_json, sold_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                record.localId, record.localSaleNumber, store,
                static_cast<double>(record.grandTotalMinor) / 100.0, syncStatus, record.toJson().dump(),
                dateTimeToStoredSeconds(*record.soldAt), dateTimeToStoredSeconds(*record.soldAt));
        }));
    }

    std::unique_ptr<TestDatabaseFile> file;
    // Declared after the file, so the test's handle on the database is let go first.
    std::shared_ptr<AppDatabase> db;
};

TEST_F(HomeWidgetDatabaseTest, ABuildReadsOnlyTheStoresDaysFromTheLocalTables) {
    ScopedTimeZone zone("America/New_York");
    // Half an hour before the end of the 25-hour day, so it is lost if the day is taken to last 24
    // hours.
    addSale(sale(1000, localTime(2025, 11, 2, 23, 30)));
    addSale(sale(700, localTime(2025, 11, 2, 0, 5)), "store-1", "pending_sync");
    addSale(sale(400, localTime(2025, 11, 1, 10, 0)));
    // Exactly the midnight that ends the day. The end is exclusive, so this sale belongs to
    // tomorrow.
    addSale(sale(9900, localTime(2025, 11, 3, 0, 0)));
    // Another store's sale, which must not reach the sales card but does count among the unsent
    // ones, where every store's sales are included.
    addSale(sale(5000, localTime(2025, 11, 2, 12, 0)), "store-2", "failed");
    // Noon of the long day in the zone set above; the source takes its today from here.
    FixedClock clock(
        Clock::TimePoint(std::chrono::milliseconds(localTime(2025, 11, 2, 12, 0).millisecondsSinceEpoch())));
    HomeWidgetLocalDataSource source(db, clock);
    AppSession session;
    session.token = "t";
    // The spaces around the currency check that the code is trimmed before it reaches the texts.
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = " MWK "};
    const NelvoHomeWidgetsPayload payload = runTask(source.buildPayload(false, session));
    EXPECT_EQ(payload.currencyCode, "MWK");
    EXPECT_EQ(payload.storeId, "store-1");
    ASSERT_EQ(payload.widgets.size(), 10u);
    const NelvoWidgetCardSnapshot& sales = payload.widgets[0];
    // 1000 + 700 = 1700 hundredths. Only the two sales of store-1 on this day are in it, and the
    // 400 of the day before appears as the first metric.
    EXPECT_EQ(sales.primary, "MWK 17.00");
    EXPECT_EQ(sales.subtitle, "2 transactions");
    EXPECT_EQ(sales.metrics[0].value, "MWK 4.00");
    // The last and the first two-hour bucket of the day. The extra hour does not push the late
    // sale beyond the twelfth.
    EXPECT_EQ(sales.sparkline[11], 1000);
    EXPECT_EQ(sales.sparkline[0], 700);
    EXPECT_EQ(cardOf(payload, "pending_sync").metrics[0].value, "2")
        << "pending and failed sales of every store";

    // The token is still there, but without a store no sale can be assigned: the cards are the
    // empty ones and the currency falls back to the default.
    session.store.reset();
    const NelvoHomeWidgetsPayload signedOutStore = runTask(source.buildPayload(false, session));
    EXPECT_EQ(signedOutStore.currencyCode, "SDG");
    EXPECT_EQ(signedOutStore.widgets[0].primary, "-");
}

// The day is read once and then patched from the rows each write changed: after every kind of
// write the cards are those of a fresh read.
TEST_F(HomeWidgetDatabaseTest, TheKeptDayFollowsEveryWriteAsAFreshReadDoes) {
    const DateTime noon = localTime(2025, 6, 10, 12, 0);
    FixedClock clock(Clock::TimePoint(std::chrono::milliseconds(noon.millisecondsSinceEpoch())));
    AppSession session;
    session.token = "t";
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
    // Lives through the whole test, so from the second build on it works from what it kept of the
    // day.
    HomeWidgetLocalDataSource kept(db, clock);
    // The fresh source has nothing kept and must read everything, which makes it the measure for
    // the kept one. Comparing the whole JSON covers every card and not just the one a step is
    // about.
    const auto check = [&](const char* step) {
        HomeWidgetLocalDataSource fresh(db, clock);
        EXPECT_EQ(runTask(kept.buildPayload(false, session)).toJson(),
                  runTask(fresh.buildPayload(false, session)).toJson())
            << step;
    };
    // Takes the record by value and returns the changed copy. The quantity of 2 makes the prices
    // used below add up to the totals: 2 * 200 = 400 for tea.
    const auto withLine = [](PosSaleRecord record, const char* product, std::int64_t price) {
        CartLine line;
        line.id = "l";
        line.productId = product;
        line.productName = product;
        line.quantity = 2;
        line.unitPriceMinor = price;
        record.cartSnapshot.lines.push_back(line);
        return record;
    };
    // The column name is joined into the text because SQL cannot bind a name; the values are
    // bound. Only that one column changes, so the rest of the row keeps its old content.
    const auto rewrite = [&](const std::string& localId, const std::string& column, const SqlValue& value) {
        runTask(db->serializedWrite([&](SqlConnection& c) {
            c.execute("UPDATE pos_sale_entries SET " + column + " = ? WHERE local_id = ?", value, localId);
        }));
    };
    const PosSaleRecord tea = withLine(sale(400, localTime(2025, 6, 10, 9, 0)), "tea", 200);
    addSale(tea, "store-1", "pending_sync");
    // This build fills the kept day. The steps after it test the patching.
    check("the first read");
    const PosSaleRecord sugar = withLine(sale(600, localTime(2025, 6, 10, 11, 0)), "sugar", 300);
    addSale(sugar);
    addSale(withLine(sale(900, localTime(2025, 6, 10, 10, 0)), "salt", 450), "store-2");
    check("a new sale, and one of another store");
    // The old total and the old tea line must be taken out before the new ones go in, or both
    // would be counted. The JSON carries a different local id from here on, while the row is still
    // found by its old one.
    rewrite(tea.localId, "sale_json",
            SqlValue(withLine(sale(800, localTime(2025, 6, 10, 9, 0)), "rice", 400).toJson().dump()));
    check("a sale rewritten with another total and line");
    // Only the column moves to yesterday; the JSON still gives 11:00 today. The sale has to leave
    // today's figures and enter yesterday's.
    rewrite(sugar.localId, "sold_at", SqlValue(dateTimeToStoredSeconds(localTime(2025, 6, 9, 11, 0))));
    check("a sale moved to yesterday");
    // Valid JSON, but a list and not a sale.
    rewrite(tea.localId, "sale_json", SqlValue(std::string("[]")));
    // The build reports the row instead of leaving it out of the totals without a word.
    EXPECT_ANY_THROW(runTask(kept.buildPayload(false, session))) << "a sale that no longer decodes";
    runTask(db->serializedWrite([&](SqlConnection& c) {
        c.execute("DELETE FROM pos_sale_entries WHERE local_id = ?", tea.localId);
    }));
    // The failed build in between must not leave a half-patched day behind: once the row is gone,
    // the kept source agrees with a fresh one again.
    check("the undecodable sale removed");
}

TEST_F(HomeWidgetDatabaseTest, TheBestSellersImageComesFromItsStoredProductWhenItsLinesCarryNone) {
    PosSaleRecord record = sale(1000, localTime(2025, 6, 10, 9, 0));
    // Two lines without any image. The price of 900 against 100 makes p-top the best seller, and
    // together they match the sale's total of 1000.
    for (const auto& [id, price] : {std::pair{"p-top", 900}, std::pair{"p-low", 100}}) {
        CartLine line;
        line.id = std::string("line-") + id;
        line.productId = id;
        line.productName = id;
        line.unitPriceMinor = price;
        record.cartSnapshot.lines.push_back(line);
    }
    addSale(record);
    // The second product's media are deliberately not JSON, so reading them would show up as a
    // failure.
    runTask(db->serializedWrite([](SqlConnection& c) {
        c.execute(
            "INSERT INTO pos_product_entries (id, store_id, name, updated_at, media_json) VALUES "
            "('p-top', 'store-1', 'Top', 0, '{\"images\": [\"/top.png\"]}'), "
            "('p-low', 'store-1', 'Low', 0, 'not json')");
    }));
    FixedClock clock(
        Clock::TimePoint(std::chrono::milliseconds(localTime(2025, 6, 10, 12, 0).millisecondsSinceEpoch())));
    HomeWidgetLocalDataSource source(db, clock);
    AppSession session;
    session.token = "t";
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
    const NelvoHomeWidgetsPayload payload = runTask(source.buildPayload(false, session));
    const NelvoWidgetCardSnapshot& top = cardOf(payload, "top_selling_product");
    ASSERT_EQ(top.items.size(), 1u);
    EXPECT_EQ(top.items[0].title, "p-top");
    // Only the best seller is looked up: the other product's unreadable media is never read.
    EXPECT_EQ(top.items[0].image, std::optional<std::string>("/top.png"));
}

TEST_F(HomeWidgetDatabaseTest, TheUnsentSalesAreCountedFromTheirOwnIndex) {
    addSale(sale(100, localTime(2025, 6, 10, 9, 0)), "store-1", "pending_sync");
    // Asks SQLite for its plan instead of measuring time, so the test does not depend on the
    // amount of data or the speed of the machine.
    const std::string plan = runTask(db->read([](SqlConnection& c) {
        // This query is a text of the test itself. A change to the statement the data source runs
        // is not noticed here and has to be repeated by hand.
        SqlStatement s = c.prepare(
            "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM pos_sale_entries WHERE sync_status IN ('pending_sync', "
            "'failed')");
        std::string text;
        while (s.step()) {
            // The fourth column of a plan row holds the readable description, which names the
            // index used.
            text += s.columnText(3) + "\n";
        }
        return text;
    }));
    EXPECT_NE(plan.find("idx_pos_sales_unsent"), std::string::npos) << plan;
}

TEST_F(HomeWidgetDatabaseTest, TheLowStockCardNamesTheThreeMostSevereRowsOfTheBranchAndCountsTheRest) {
    struct Row {
        const char* id;
        const char* store;
        const char* branch;
        const char* name;
        const char* sku;
        // Null stands for no value, and is stored as NULL below.
        const char* barcode;
        const char* status;
        double available;
        double reorder;
    };
    // For store-1 and branch-1 the first four rows qualify: Sugar, Tea and Rice by their status,
    // and Salt, though marked healthy, because 2 does not exceed its reorder level of 3. Oil with
    // 9 against 3 does not. Flour and Soap are out of stock but belong to another branch and
    // another store.
    const Row rows[] = {
        {"a", "store-1", "branch-1", "Sugar", "SKU-S", nullptr, "low", 4, 5},
        {"b", "store-1", "branch-1", "Tea", nullptr, "600100", "out_of_stock", 0, 5},
        {"c", "store-1", "branch-1", "Salt", "SKU-L", nullptr, "healthy", 2, 3},
        {"d", "store-1", "branch-1", "Rice", "SKU-R", nullptr, "critical", 1, 5},
        {"e", "store-1", "branch-1", "Oil", "SKU-O", nullptr, "healthy", 9, 3},
        {"f", "store-1", "branch-2", "Flour", "SKU-F", nullptr, "out_of_stock", 0, 5},
        {"g", "store-2", "branch-1", "Soap", "SKU-P", nullptr, "out_of_stock", 0, 5},
    };
    runTask(db->serializedWrite([&](SqlConnection& c) {
        for (const Row& r : rows) {
            c.execute(
                "INSERT INTO inventory_snapshot_entries (id, store_id, branch_id, store_product_id, "
                "product_name, sku, barcode, status, available_quantity, reorder_level, updated_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                std::string(r.id), std::string(r.store), std::string(r.branch), std::string(r.id),
                std::string(r.name), r.sku ? std::optional<std::string>(r.sku) : std::nullopt,
                r.barcode ? std::optional<std::string>(r.barcode) : std::nullopt, std::string(r.status),
                r.available, r.reorder);
        }
    }));
    // No clock is given, since none of the values checked here depend on the day.
    HomeWidgetLocalDataSource source(db);
    AppSession session;
    session.token = "t";
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
    // The branch narrows the stock to its own rows; without this line Flour would belong to the
    // store's rows as well.
    session.branch = WorkspaceContextSnapshot{.id = "branch-1", .name = "City"};
    const NelvoWidgetCardSnapshot low =
        cardOf(runTask(source.buildPayload(false, session)), "low_stock_alert");
    // The main text counts all the rows that qualify, while the items below stop at three.
    EXPECT_EQ(low.primary, "4") << "Sugar, Tea, Salt (at its reorder level) and Rice; not Oil";
    ASSERT_EQ(low.items.size(), 3u);
    EXPECT_EQ(low.items[0].title, "Tea");
    EXPECT_EQ(low.items[0].subtitle, std::optional<std::string>("600100"))
        << "the barcode stands in for no SKU";
    EXPECT_EQ(low.items[0].tone, "danger");
    EXPECT_EQ(low.items[1].title, "Rice");
    EXPECT_EQ(low.items[1].subtitle, std::optional<std::string>("SKU-R"));
    // Sugar takes the last place before Salt: a row marked low ranks above one that only its
    // reorder level brings in.
    EXPECT_EQ(low.items[2].title, "Sugar");
    EXPECT_EQ(low.items[2].value, "4");
}

TEST_F(HomeWidgetDatabaseTest, TheLowStockRowsComeFromTheirOwnIndexForAStoreAndForABranch) {
    // The query has one form for the whole store and one for a single branch, and each is expected
    // to use its own index.
    for (const bool byBranch : {false, true}) {
        const std::string plan = runTask(db->read([byBranch](SqlConnection& c) {
            // Takes the text from the function that supplies it, so a change to the query is
            // tested here without a copy to maintain.
            SqlStatement s = c.prepare("EXPLAIN QUERY PLAN " + homeWidgetLowStockQuery(byBranch));
            s.bind(1, std::string("store-1"));
            // The second parameter exists only in the branch form. Binding positions start at 1.
            if (byBranch) {
                s.bind(2, std::string("branch-1"));
            }
            std::string text;
            while (s.step()) {
                text += s.columnText(3) + "\n";
            }
            return text;
        }));
        const std::string index = byBranch ? "idx_inventory_snapshot_branch_wants_reorder"
                                           : "idx_inventory_snapshot_store_wants_reorder";
        // Covering: ranking and counting thousands of such rows must not read each stored row.
        EXPECT_NE(plan.find("COVERING INDEX " + index), std::string::npos) << plan;
        // SQLite names a temporary B-tree when it has to sort or group by itself. Its absence
        // shows that the index already delivers the rows in the order of the ranking.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

}  // namespace
}  // namespace nelvo::test
