/*
 * Exercises the in-memory index behind the customer page: it is built from a shared directory plus
 * per-customer extras, and a query returns positions in that directory. Names, metrics and extras
 * are then looked up by those positions, so a position has meaning only for the index that
 * returned it. Suggestions combine recent searches with matching names, phones and codes. The
 * remaining tests cover the list of recent searches and the one-line contact summary.
 */
#include "features/customers/domain/customer_page_index.h"
#include "core/search/recent_searches.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The code doubles as the id, so the extras in the tests can be keyed by the customer code.
CustomerDirectoryEntry entry(std::string name, std::string code,
                             std::optional<std::string> phone = std::nullopt,
                             std::optional<std::string> email = std::nullopt,
                             std::optional<std::string> reference = std::nullopt) {
    CustomerDirectoryEntry e;
    // Has to come before the code is moved into customerCode below, or the id would be taken from
    // a moved-from string.
    e.id = code;
    e.name = std::move(name);
    e.customerCode = std::move(code);
    e.phone = std::move(phone);
    e.email = std::move(email);
    e.referenceCode = std::move(reference);
    return e;
}

// Turns positions back into names, keeping their order, so that a failed comparison is readable.
std::vector<std::string> namesOf(const CustomerPageIndex& index,
                                 const std::vector<std::uint32_t>& positions) {
    std::vector<std::string> out;
    for (auto p : positions) {
        out.push_back(index.at(p).name);
    }
    return out;
}

CustomerPageIndex indexOf(std::vector<CustomerDirectoryEntry> entries,
                          const CustomerPageExtras& extras = {}) {
    return CustomerPageIndex(std::make_shared<const CustomerDirectory>(std::move(entries)), extras);
}

TEST(CustomerPageIndexTest, AQueryIsTrimmedAndMatchesAnyFieldInLowerCase) {
    std::vector<CustomerDirectoryEntry> entries{
        entry("John Banda", "C-1"), entry("Mary", "C-2", "0999", "mjones@shop.test"),
        // Peter's tax number comes from the page's extras, not the directory.
        entry("Peter", "C-3"), entry("Ruth", "C-4", std::nullopt, std::nullopt, "REF-55"),
        entry("Zed", "C-5")};
    // Amounts are in minor units. The two customers that " JO " finds get different balances, so
    // the metrics at the end show whether sums are taken.
    entries[0].prepaidBalanceMinor = 500;
    entries[1].prepaidBalanceMinor = 250;
    entries[1].debtBalanceMinor = 1000;
    const CustomerPageIndex index = indexOf(entries, {{"C-3", {100, std::string("TIN-778")}}});
    // Extras are given by customer id but read by position: 2 is Peter, the third entry.
    EXPECT_EQ(index.extra(2).creditLimitMinor, 100);
    EXPECT_EQ(index.extra(0), CustomerPageExtra{}) << "a customer the extras lack";
    struct Case {
        const char* query;
        std::vector<std::string> names;
    };
    // " JO " is trimmed and lowered to "jo", which lies in John's name and in Mary's e-mail
    // address. Blank queries return everybody in directory order, and a query with a line break
    // inside matches nobody.
    const std::vector<Case> cases{
        {" JO ", {"John Banda", "Mary"}},
        {"tin-778", {"Peter"}},
        {"ref-55", {"Ruth"}},
        {"0999", {"Mary"}},
        {"banda c-1", {"John Banda"}},  // the fields are joined by single blanks
        {"", {"John Banda", "Mary", "Peter", "Ruth", "Zed"}},
        {"   ", {"John Banda", "Mary", "Peter", "Ruth", "Zed"}},
        {"c-5\nj", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(namesOf(index, index.match(QString::fromUtf8(c.query))), c.names);
    }
    // The metrics follow the filtered list.
    const CustomerPageMetrics metrics = index.metrics(index.match(QStringLiteral(" JO ")));
    // Two customers, 500 + 250 = 750 prepaid and 1000 owed; the customers filtered out add
    // nothing.
    EXPECT_EQ(metrics, (CustomerPageMetrics{2, 750, 1000}));
}

// Hits next to each other and hits far apart find the customers they lie in.
TEST(CustomerPageIndexTest, EveryCustomerHoldingTheQueryIsFoundWhereverItLies) {
    std::vector<CustomerDirectoryEntry> entries;
    for (int i = 0; i < 200; ++i) {
        // The marked customers include the first and the last entry, a run of neighbours and wide
        // gaps, so that hits at both ends and at uneven distances are covered.
        const bool marked = i == 0 || i == 1 || i == 2 || i == 9 || i == 70 || i == 199;
        entries.push_back(
            entry((marked ? "Marked " : "Plain ") + std::to_string(i), "K" + std::to_string(i)));
    }
    const CustomerPageIndex index = indexOf(entries);
    EXPECT_EQ(index.match(QStringLiteral("marked")), (std::vector<std::uint32_t>{0, 1, 2, 9, 70, 199}));
    // "k19" is also the start of the codes K190 to K199, which gives eleven hits, in ascending
    // order and each customer once.
    EXPECT_EQ(index.match(QStringLiteral("k19")),
              (std::vector<std::uint32_t>{19, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199}));
    // Of the 200 customers six are marked, which leaves 194.
    EXPECT_EQ(index.match(QStringLiteral("plain")).size(), 194u);
}

TEST(CustomerPageIndexTest, SuggestionsOfferMatchingRecentsFirstThenNamesPhonesAndCodesUpToEight) {
    std::vector<CustomerDirectoryEntry> entries;
    for (int i = 0; i < 20; ++i) {
        entries.push_back(
            entry("Anna " + std::to_string(i), "K" + std::to_string(i), "07" + std::to_string(i)));
    }
    const CustomerPageIndex index = indexOf(entries);
    // "bob" does not contain "ann" and is left out. "Anna 3" is both a recent search and a
    // customer, so it is offered once, in its place among the recent ones. Those two leave room
    // for six customer names, and the list ends at Anna 6.
    const QStringList recent{QStringLiteral("anna old"), QStringLiteral("bob"), QStringLiteral("Anna 3")};
    const QStringList offered = index.suggestions(QStringLiteral(" ANN "), recent);
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("anna old"), QStringLiteral("Anna 3"), QStringLiteral("Anna 0"),
                           QStringLiteral("Anna 1"), QStringLiteral("Anna 2"), QStringLiteral("Anna 4"),
                           QStringLiteral("Anna 5"), QStringLiteral("Anna 6")}));
    // A blank field offers every recent search as it stands.
    EXPECT_EQ(index.suggestions(QStringLiteral("  "), recent), recent);
    EXPECT_TRUE(index.suggestions(QString(), {}).isEmpty());
    // Phones and codes are offered too, after the customer's name.
    EXPECT_EQ(indexOf({entry("Zed", "K07", "0712")}).suggestions(QStringLiteral("07"), {}),
              (QStringList{QStringLiteral("0712"), QStringLiteral("K07")}));
    // A customer found through a field that is not offered (e-mail, reference) offers nothing from
    // it; a name outside ASCII is matched in lower case and offered as written.
    const CustomerPageIndex others = indexOf(
        {entry("Mary", "C-2", "0999", "mjones@shop.test", "REF-55"), entry("ÉLODIE Phiri", "C-9", " 0888 ")});
    EXPECT_TRUE(others.suggestions(QStringLiteral("shop"), {}).isEmpty());
    EXPECT_TRUE(others.suggestions(QStringLiteral("ref-5"), {}).isEmpty());
    EXPECT_EQ(others.suggestions(QStringLiteral("élo"), {}), (QStringList{QStringLiteral("ÉLODIE Phiri")}));
    // The phone is stored with blanks around it and offered without them.
    EXPECT_EQ(others.suggestions(QStringLiteral("88"), {}), (QStringList{QStringLiteral("0888")}));
}

TEST(CustomerPageIndexTest, RecentSearchesKeepEightNewestFirstWithoutDuplicates) {
    RecentSearches recent;
    // Saved from h to a, so that a is the newest and the list is exactly full.
    for (const char* text : {"h", "g", "f", "e", "d", "c", "b", "a"}) {
        recent.save(QString::fromLatin1(text));
    }
    // The text is trimmed before it is kept, and as the ninth entry it pushes out the oldest, h.
    recent.save(QStringLiteral(" x "));
    EXPECT_EQ(recent.entries(), (QStringList{"x", "a", "b", "c", "d", "e", "f", "g"}));
    // A text already in the list moves to the front. The length does not change, so nothing is
    // pushed out.
    recent.save(QStringLiteral("c"));
    EXPECT_EQ(recent.entries(), (QStringList{"c", "x", "a", "b", "d", "e", "f", "g"}));
    // A blank search is not saved; the list keeps its eight entries.
    recent.save(QStringLiteral("   "));
    EXPECT_EQ(recent.entries().size(), 8);
}

TEST(CustomerPageIndexTest, AContactSummaryJoinsItsNonBlankValuesInOrder) {
    // Values that are empty or blank count as missing, and a dash stands in when nothing is left.
    EXPECT_EQ(customerContactSummary(Json{{"name", " "}, {"phone", ""}}), QStringLiteral("-"));
    // The order is fixed by the summary as name, e-mail, address, although the address is given
    // first here. The blanks around the name are dropped.
    EXPECT_EQ(customerContactSummary(Json{{"address", "Area 47"}, {"name", " Ama "}, {"email", "a@b.c"}}),
              QStringLiteral("Ama \u2022 a@b.c \u2022 Area 47"));
    EXPECT_EQ(customerContactSummary(Json()), QStringLiteral("-"));
}

}  // namespace
}  // namespace nelvo
