/*
 * Checks how purchase, supplier and transfer records are built from API JSON, calling fromApi
 * directly without a service or database. Amounts and quantities may arrive as text, and many
 * fields of the wrong shape become an empty, zero or missing value. Counts and lead times are
 * stricter: text in their place fails the whole record with JsonDecodeError. Several cases pin
 * down the difference between a missing value and an empty one, which callers can observe.
 */
#include "core/json/json_decode_error.h"
#include "features/operations/domain/purchase_records.h"
#include "features/operations/domain/stock_transfer_record.h"
#include "features/operations/domain/supplier_record.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PurchasingRecordsTest, EntryReadsItsCurrencyFiguresAndItsLinesFromTheFirstListThatHasAny) {
    // The lists are tried in turn until one has elements. Here lines is empty and entry_lines is
    // text, so items supplies both lines and the element in details is not used.
    const PurchaseEntryRecord entry = PurchaseEntryRecord::fromApi(Json::parse(R"({
        "id": 4, "entry_number": "PE-4", "status": "posted", "grand_total": "120.50", "branch_id": "b1",
        "branch": {"name": "Main"}, "supplier": {"id": 9, "name": "Acme"},
        "purchase_order": {"purchase_number": "PO-2"}, "currency_code": "usd", "exchange_rate": "2.5",
        "base_currency_code": "MWK", "base_currency_grand_total": null,
        "lines": [], "entry_lines": "none",
        "items": [{"id": "l1", "store_product_id": "p1", "product": {"name": "Tea"}, "unit_code": "box",
                   "ordered_quantity": 2, "received_quantity": "2", "unit_cost": 60.25, "line_total": 120.5,
                   "line_total_base_currency": 301.25},
                  "not a line"],
        "details": [{"id": "ignored"}]
    })"));
    // Ids sent as numbers become text, here 4 and, for the nested supplier, 9.
    EXPECT_EQ(entry.id, "4");
    EXPECT_EQ(entry.grandTotal, 120.5);
    EXPECT_EQ(entry.supplierId, "9");
    EXPECT_EQ(entry.purchaseOrderNumber, "PO-2");
    // The code is kept as it was sent, in lower case, so a comparison with an upper-case code has
    // to allow for that.
    EXPECT_EQ(entry.currencyCode, "usd");
    EXPECT_EQ(entry.exchangeRate, 2.5);
    // Null stays a missing value and does not become 0, which would read as a real total of
    // nothing.
    EXPECT_EQ(entry.baseCurrencyGrandTotal, std::nullopt);
    ASSERT_EQ(entry.lines.size(), 2u);
    EXPECT_EQ(entry.lines[0].id, "l1");
    EXPECT_EQ(entry.lines[0].productName, "Tea");
    EXPECT_EQ(entry.lines[0].receivedQuantity, 2);
    EXPECT_EQ(entry.lines[0].lineTotalBaseCurrency, 301.25);
    // An element that is no object is a line of empty values, in its place.
    EXPECT_EQ(entry.lines[1].storeProductId, "");
    EXPECT_EQ(entry.lines[1].productName, "");

    const PurchaseEntryRecord bare =
        PurchaseEntryRecord::fromApi(Json::parse(R"({"exchange_rate": null, "items": [{"id": "i1"}]})"));
    // A rate that is null is missing, not 0 or 1, so code that converts amounts must handle its
    // absence.
    EXPECT_EQ(bare.exchangeRate, std::nullopt);
    ASSERT_EQ(bare.lines.size(), 1u);
    EXPECT_EQ(bare.lines[0].id, "i1");
    EXPECT_EQ(bare.currencyCode, std::nullopt);
}

TEST(PurchasingRecordsTest, OrderAndReturnReadTolerantly) {
    struct Case {
        Json total;
        double expected;
    };
    // Text that is no number gives 0. So does "1e999", which is beyond the largest double of about
    // 1.8e308 and would otherwise turn into infinity and spoil any sum it enters.
    for (const Case& c : {Case{"12.75", 12.75}, Case{"twelve", 0}, Case{nullptr, 0}, Case{"1e999", 0}}) {
        EXPECT_EQ(PurchaseOrderRecord::fromApi(Json{{"total", c.total}}).total, c.expected) << c.total.dump();
    }
    // The supplier is a list and the lines are an object, the reverse of what is expected. Each
    // counts as absent, and the lone object is not taken as a single line, while the well-formed
    // branch is still read.
    const PurchaseOrderRecord order = PurchaseOrderRecord::fromApi(Json::parse(
        R"({"id": "o1", "supplier": ["Acme"], "lines": {"id": "x"}, "branch": {"name": "Main"}})"));
    EXPECT_EQ(order.supplierName, std::nullopt);
    EXPECT_EQ(order.branchName, "Main");
    EXPECT_TRUE(order.lines.empty());

    const PurchaseReturnRecord returned = PurchaseReturnRecord::fromApi(Json::parse(R"({
        "return_number": "PR-1", "purchase_entry": {"entry_number": "PE-4"},
        "lines": [{"unit_code": "box", "quantity": "3", "unit_cost": 2}]
    })"));
    EXPECT_EQ(returned.purchaseEntryNumber, "PE-4");
    ASSERT_EQ(returned.lines.size(), 1u);
    EXPECT_EQ(returned.lines[0].quantity, 3);
    // A return line without product has no name, where order and entry lines have an empty one.
    EXPECT_EQ(returned.lines[0].productName, std::nullopt);
}

TEST(PurchasingRecordsTest, SupplierFlagsAndCounts) {
    struct Case {
        Json isActive;
        bool expected;
    };
    // Only a JSON false makes a supplier inactive. The number 0, the text "0" and null all leave
    // it active, so a service that sends flags as numbers could not deactivate one.
    for (const Case& c :
         {Case{0, true}, Case{"0", true}, Case{nullptr, true}, Case{false, false}, Case{true, true}}) {
        EXPECT_EQ(SupplierRecord::fromApi(Json{{"is_active", c.isActive}}).isActive, c.expected)
            << c.isActive.dump();
    }
    EXPECT_TRUE(SupplierRecord::fromApi(Json::object()).isActive);

    const SupplierRecord supplier = SupplierRecord::fromApi(Json::parse(R"({
        "id": "s1", "name": "Acme", "balance_snapshot": "10.5", "purchase_orders_count": 3.9,
        "product_links": [{"store_product_id": "p1", "is_preferred": "true", "lead_time_days": 4,
                           "min_order_quantity": "6"},
                          {"store_product_id": "p2", "is_preferred": true, "lead_time_days": null}]
    })"));
    EXPECT_EQ(supplier.balance, 10.5);
    // A fractional count is cut off and not rounded, so 3.9 gives 3. The absent entries count
    // below gives 0.
    EXPECT_EQ(supplier.purchaseOrdersCount, 3);
    EXPECT_EQ(supplier.purchaseEntriesCount, 0);
    ASSERT_EQ(supplier.productLinks.size(), 2u);
    // This flag works the other way round from is_active: it takes a real JSON true, so the text
    // "true" leaves the link not preferred.
    EXPECT_FALSE(supplier.productLinks[0].isPreferred);
    EXPECT_EQ(supplier.productLinks[0].leadTimeDays, 4);
    // The minimum quantity accepts the text "6", whereas the lead time beside it must be a JSON
    // number or null.
    EXPECT_EQ(supplier.productLinks[0].minOrderQuantity, 6);
    EXPECT_TRUE(supplier.productLinks[1].isPreferred);
    EXPECT_EQ(supplier.productLinks[1].leadTimeDays, std::nullopt);

    // A count sent as text is no count: the whole read fails with the type failure.
    EXPECT_THROW(SupplierRecord::fromApi(Json{{"purchase_entries_count", "5"}}), JsonDecodeError);
    // The strictness reaches into nested records: one bad product link fails the whole supplier
    // and is not skipped.
    EXPECT_THROW(SupplierRecord::fromApi(Json::parse(R"({"product_links": [{"lead_time_days": "4"}]})")),
                 JsonDecodeError);
}

TEST(PurchasingRecordsTest, TransferDocumentAndRequestTime) {
    EXPECT_EQ(StockTransferRecord::fromApi(Json{{"document", nullptr}}).document, std::nullopt);
    EXPECT_EQ(StockTransferRecord::fromApi(Json::object()).document, std::nullopt);
    // An empty object is still a document, with empty fields, while null and a missing key both
    // mean there is none. Callers can therefore test for presence without looking at the fields.
    const auto empty = StockTransferRecord::fromApi(Json{{"document", Json::object()}}).document;
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->documentNumber, "");

    const StockTransferRecord transfer = StockTransferRecord::fromApi(Json::parse(R"({
        "id": "t1", "transfer_number": "TR-1", "from_branch_id": "b1", "to_branch_id": "b2",
        "from_branch": {"name": "Main"}, "to_branch": null, "requested_at": "2024-06-01T09:30:00Z",
        "document": {"document_type": "transfer_note", "document_number": "TN-7", "status": "issued"},
        "lines": [{"id": "l1", "store_product_id": "p1", "requested_quantity": "4", "dispatched_quantity": 3}]
    })"));
    EXPECT_EQ(transfer.fromBranchName, "Main");
    EXPECT_EQ(transfer.toBranchName, std::nullopt);
    EXPECT_EQ(transfer.document->documentNumber, "TN-7");
    EXPECT_EQ(transfer.requestedAt, DateTime::fromFields(2024, 6, 1, 9, 30, 0, 0, 0, true));
    ASSERT_EQ(transfer.lines.size(), 1u);
    EXPECT_EQ(transfer.lines[0].requestedQuantity, 4);
    // An empty or unreadable time gives no time and does not fail the record, so one bad date does
    // not cost the whole transfer.
    for (const char* time : {"", "tomorrow"}) {
        EXPECT_EQ(StockTransferRecord::fromApi(Json{{"requested_at", time}}).requestedAt, std::nullopt)
            << time;
    }
}

}  // namespace
}  // namespace nelvo
