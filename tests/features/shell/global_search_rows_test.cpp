/*
 * Checks the global search as plain functions over lists, with no window involved. Pages come from
 * the navigation entries, recent places from a history of routes listed oldest first, and records
 * from their own fields. These rows are joined in one list, which searchRows() filters by kind and
 * query, orders, cuts to twenty and then arranges by kind. The highlight is a bare index into that
 * result.
 */
#include "features/shell/domain/global_search_rows.h"
#include "features/shell/domain/search_record_kind.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A page's route is its first value behind a slash, so "/pos" in a history is shown as "Point of
// Sale".
const std::vector<NavEntry> kEntries{{"dashboard", "Dashboard", "dashboard"},
                                     {"pos", "Point of Sale", "point_of_sale"},
                                     {"customers", "Customers", "people"},
                                     {"reports", "Reports", "bar_chart"}};

QStringList titles(const std::vector<GlobalSearchItem>& items) {
    QStringList out;
    for (const auto& item : items) {
        out << item.title;
    }
    return out;
}

// The subtitle and route are searched as well as the title, so a query such as "inventory" or
// "product" would match these rows whatever their title.
GlobalSearchItem record(const QString& title, const QString& subtitle = "Product · -") {
    return {title, subtitle, "inventory", SearchItemType::record, QString("/inventory"), {}};
}

// Reading from the end gives /customers, /, /tax-profiles and /pos; the earlier /customers and
// /pos are repeats and are dropped. A route without an entry is named from its path, as with "Tax
// Profiles", and the bare root stays "/".
TEST(GlobalSearchRowsTest, RecentlyVisitedPlacesAreDistinctNewestFirstAndNamed) {
    const QStringList history{"/pos", "/customers", "/pos", "/tax-profiles", "/", "/customers"};
    const auto places = searchRecentPlaceItems(history, kEntries, "Recently visited", "place");
    EXPECT_EQ(titles(places), QStringList({"Customers", "/", "Tax Profiles", "Point of Sale"}));
    EXPECT_EQ(places[2].route, "/tax-profiles");
    EXPECT_EQ(places[2].icon, "place");

    QStringList many;
    for (int i = 0; i < 12; ++i) {
        many << QString("/page-%1").arg(i);
    }
    // Twelve distinct places are cut to eight.
    EXPECT_EQ(searchRecentPlaceItems(many, kEntries, "", "").size(), 8u);
}

TEST(GlobalSearchRowsTest, QueryIsTrimmedAndCaseFreeAndMatchesWhatTheRowShows) {
    std::vector<GlobalSearchItem> items = searchPageItems(kEntries);
    items.push_back(record("Sugar 1kg"));
    // Found by its source through a user name, but the row does not show it.
    items.push_back(
        {"Amina", "Staff · amina@shop.example", "badge", SearchItemType::record, QString("/staff"), {}});
    // The blanks around the query are removed before matching; otherwise "  SUGAR " would match no
    // title.
    EXPECT_EQ(titles(searchRows(items, "  SUGAR ", SearchFilter::all, SearchSort::relevance, {})),
              QStringList({"Sugar 1kg"}));
    EXPECT_TRUE(searchRows(items, "abanda", SearchFilter::all, SearchSort::relevance, {}).empty());
    EXPECT_EQ(titles(searchRows(items, "/reports", SearchFilter::all, SearchSort::relevance, {})),
              QStringList({"Reports"}))
        << "the route counts";
}

TEST(GlobalSearchRowsTest, RelevanceAlphabeticalAndRecentOrders) {
    // Capitals come before small letters in character codes: C is 67, Z is 90, a is 97 and c is
    // 99. That puts "Zebra cart" ahead of "apple cart" in both orders below.
    std::vector<GlobalSearchItem> items{record("cart"), record("Zebra cart"), record("apple cart"),
                                        record("Cart")};
    EXPECT_EQ(titles(searchRows(items, "cart", SearchFilter::all, SearchSort::relevance, {})),
              QStringList({"Cart", "cart", "Zebra cart", "apple cart"}))
        << "titles starting with the query first, then character-code order";
    EXPECT_EQ(titles(searchRows(items, "", SearchFilter::all, SearchSort::alphabetical, {})),
              QStringList({"Cart", "Zebra cart", "apple cart", "cart"}));

    std::vector<GlobalSearchItem> pages = searchPageItems(kEntries);
    const QStringList history{"/reports", "/pos", "/reports"};
    auto places = searchRecentPlaceItems(history, kEntries, "Recently visited", "place");
    // The recent rows repeat routes that the pages already have. The pages filter removes them, so
    // Reports appears once.
    pages.insert(pages.end(), places.begin(), places.end());
    const auto rows = searchRows(pages, "", SearchFilter::pages, SearchSort::recent, history);
    // Pages without a visit keep the order of the entries: Dashboard stays ahead of Customers,
    // which the alphabet would reverse.
    EXPECT_EQ(titles(rows), QStringList({"Reports", "Point of Sale", "Dashboard", "Customers"}))
        << "never visited pages after every visited one";
}

// The cut comes before the arrangement by kind. Sorted by title, the first twenty are "A page", "A
// place" and Item 00 to Item 17; then the recent place moves ahead of the page, and the records
// follow.
TEST(GlobalSearchRowsTest, TwentyRowsArrangedByKindAfterOrdering) {
    std::vector<GlobalSearchItem> items;
    for (int i = 0; i < 30; ++i) {
        // Padding to two digits makes text order equal number order; without it "Item 10" would
        // sort before "Item 2".
        items.push_back(record(QString("Item %1").arg(i, 2, 10, QChar('0'))));
    }
    items.push_back(
        {"Manual sync", "Sync pending offline jobs", "sync", SearchItemType::action, std::nullopt, {}});
    items.push_back({"A page", "/a", "x", SearchItemType::page, QString("/a"), {}});
    items.push_back({"A place", "Recently visited", "x", SearchItemType::recent, QString("/b"), {}});
    const auto rows = searchRows(items, "", SearchFilter::all, SearchSort::alphabetical, {});
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0].title, "A place");
    EXPECT_EQ(rows[1].title, "A page");
    EXPECT_EQ(rows[2].title, "Item 00");
    EXPECT_EQ(rows.back().title, "Item 17") << "\"Manual sync\" sorted past the first twenty";
    // The filter works before the cut, so the action that was lost among all rows is found here.
    EXPECT_EQ(searchRows(items, "", SearchFilter::actions, SearchSort::relevance, {}).size(), 1u);
    EXPECT_EQ(searchRows(items, "", SearchFilter::recent, SearchSort::relevance, {})[0].title, "A place");
}

// An index of -1 means no highlight. Moves stop at both ends and do not wrap: down from 2 of 3
// rows stays at 2, and up from 0 gives -1.
TEST(GlobalSearchRowsTest, HighlightMovesWithinTheRows) {
    EXPECT_EQ(movedSearchHighlight(-1, 0, +1), -1) << "no rows, no highlight";
    EXPECT_EQ(movedSearchHighlight(-1, 3, +1), 0);
    EXPECT_EQ(movedSearchHighlight(2, 3, +1), 2);
    EXPECT_EQ(movedSearchHighlight(0, 3, -1), -1);
    EXPECT_EQ(movedSearchHighlight(-1, 3, -1), -1);
}

TEST(SearchRecordKindTest, RecordEntriesOpenTheirListPages) {
    // The labels are matched by position, so their order must follow the members of the struct.
    const SearchRecordLabels labels{"Product",    "Customer",        "Invoices and sales",   "Suppliers",
                                    "Purchasing", "Stock transfers", "Commercial documents", "Branches",
                                    "Staff",      "Exchange Rates",  "Tax Profiles"};
    // A missing second value is shown as "-", so the subtitle keeps its shape.
    EXPECT_EQ(searchRecordHit(SearchRecordKind::product, {QString("Sugar"), std::nullopt}, labels),
              (SearchRecordHit{"Sugar", "Product · -", "/inventory", "inventory"}));
    EXPECT_EQ(
        searchRecordHit(SearchRecordKind::customer, {QString("Amina"), QString("0999")}, labels).subtitle,
        "Customer · 0999");
    // A sale passes its invoice number first and its local number second; the title is the first
    // one present.
    const auto sale = searchRecordHit(SearchRecordKind::sale,
                                      {std::nullopt, QString("L-20250101"), QString("Amina")}, labels);
    EXPECT_EQ(sale.title, "L-20250101") << "the local number without an invoice number";
    EXPECT_EQ(sale.route, "/invoices");
    EXPECT_EQ(
        searchRecordHit(SearchRecordKind::commercialDocument, {QString("QT-9"), QString("sent")}, labels),
        (SearchRecordHit{"QT-9", "Commercial documents · sent", "/invoices", "description"}));
    EXPECT_EQ(searchRecordHit(SearchRecordKind::branch, {QString("Downtown"), QString("DT01")}, labels),
              (SearchRecordHit{"Downtown", "Branches · DT01", "/branches", "store"}));
    EXPECT_EQ(searchRecordHit(SearchRecordKind::branch, {QString("Depot"), std::nullopt}, labels).subtitle,
              "Branches · -")
        << "a branch without a code";
    // A rate uses three values: the two currencies are joined by a slash as the title, and the
    // third becomes the subtitle's detail.
    EXPECT_EQ(
        searchRecordHit(SearchRecordKind::exchangeRate, {QString("USD"), QString("MWK"), QString("1300.0")},
                        labels),
        (SearchRecordHit{"USD/MWK", "Exchange Rates · 1300.0", "/exchange-rates", "currency_exchange"}));
    EXPECT_EQ(searchRecordHit(SearchRecordKind::taxProfile, {QString("VAT 16.5%"), QString("VAT")}, labels),
              (SearchRecordHit{"VAT 16.5%", "Tax Profiles · VAT", "/tax-profiles", "receipt_long"}));
}

}  // namespace
}  // namespace nelvo
