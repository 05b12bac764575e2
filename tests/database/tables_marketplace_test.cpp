#include "database/core/sql_connection.h"
#include "database/core/sql_error.h"
#include "database/schema/app_database_base.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nelvo::db {
namespace {

std::vector<std::string> requiredFields(const TableSchema& schema) {
    std::vector<std::string> required;
    for (const ColumnSchema& column : schema.columns()) {
        if (column.isRequired()) {
            required.push_back(column.fieldName);
        }
    }
    return required;
}

// Each statement written out by hand from the column lists of the marketplace tables.
TEST(MarketplaceSchemaTest, CreateStatementsAndRequiredColumnsMatchTheDeclarations) {
    struct Case {
        const TableSchema& schema;
        std::string expected;
        std::vector<std::string> required;
    };
    const Case cases[] = {
        {schemaOf<MarketplaceProfileSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_profile_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "display_name" TEXT NOT NULL, "visibility" TEXT NOT NULL DEFAULT 'public', )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "displayName", "updatedAt"}},
        {schemaOf<MarketplaceMerchantSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_merchant_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("store_id" TEXT NOT NULL, "display_name" TEXT NOT NULL, "store_name" TEXT NOT NULL, )"
         R"("business_type" TEXT NULL, "city" TEXT NULL, "sales_model" TEXT NULL, )"
         R"("visibility" TEXT NOT NULL DEFAULT 'public', )"
         R"("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "storeId", "displayName", "storeName", "updatedAt"}},
        {schemaOf<MarketplaceListingSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_listing_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("merchant_profile_id" TEXT NOT NULL, "title" TEXT NOT NULL, "product_name" TEXT NOT NULL, )"
         R"("category_name" TEXT NULL, "status" TEXT NOT NULL DEFAULT 'active', )"
         R"("visibility" TEXT NOT NULL DEFAULT 'public', "is_direct_purchase_enabled" INTEGER NOT NULL )"
         R"(DEFAULT 0 CHECK ("is_direct_purchase_enabled" IN (0, 1)), "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "merchantProfileId", "title", "productName", "updatedAt"}},
        {schemaOf<MarketplaceRequestSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_request_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("merchant_profile_id" TEXT NOT NULL, "title" TEXT NOT NULL, "product_name" TEXT NOT NULL, )"
         R"("category_name" TEXT NULL, "status" TEXT NOT NULL DEFAULT 'active', )"
         R"("urgency" TEXT NOT NULL DEFAULT 'standard', "visibility" TEXT NOT NULL DEFAULT 'public', )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, )"
         R"("sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "merchantProfileId", "title", "productName", "updatedAt"}},
        {schemaOf<MarketplaceOfferSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_offer_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("source_profile_id" TEXT NOT NULL, "target_profile_id" TEXT NOT NULL, "title" TEXT NOT NULL, )"
         R"("target_type" TEXT NOT NULL, "status" TEXT NOT NULL DEFAULT 'pending', )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, )"
         R"("sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "sourceProfileId", "targetProfileId", "title", "targetType", "updatedAt"}},
        {schemaOf<MarketplaceThreadSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_thread_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("context_type" TEXT NOT NULL, "context_id" TEXT NOT NULL, "subject" TEXT NULL, )"
         R"("status" TEXT NOT NULL DEFAULT 'open', "last_message_preview" TEXT NULL, )"
         R"("last_message_at" INTEGER NULL, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "contextType", "contextId", "updatedAt"}},
        {schemaOf<MarketplaceMessageSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_message_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("thread_id" TEXT NOT NULL, "sender_profile_id" TEXT NOT NULL, "sender_name" TEXT NOT NULL, )"
         R"("body" TEXT NOT NULL, "status" TEXT NOT NULL DEFAULT 'sent', "created_at" INTEGER NULL, )"
         R"("payload_json" TEXT NOT NULL DEFAULT '{}', "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "threadId", "senderProfileId", "senderName", "body", "updatedAt"}},
        {schemaOf<MarketplaceOrderSnapshotEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_order_snapshot_entries" ("id" TEXT NOT NULL, )"
         R"("order_number" TEXT NOT NULL, "buyer_profile_id" TEXT NOT NULL, "seller_profile_id" TEXT NOT NULL, )"
         R"("title" TEXT NOT NULL, "status" TEXT NOT NULL DEFAULT 'initiated', )"
         R"("total_amount" REAL NOT NULL DEFAULT 0.0, "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("updated_at" INTEGER NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY ("id"));)",
         {"id", "orderNumber", "buyerProfileId", "sellerProfileId", "title", "updatedAt"}},
        {schemaOf<MarketplaceDraftEntry>(),
         R"(CREATE TABLE IF NOT EXISTS "marketplace_draft_entries" ("id" TEXT NOT NULL, )"
         R"("type" TEXT NOT NULL, "title" TEXT NOT NULL, "related_id" TEXT NULL, )"
         R"("status" TEXT NOT NULL DEFAULT 'draft', "payload_json" TEXT NOT NULL DEFAULT '{}', )"
         R"("created_at" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)",
         {"id", "type", "title", "createdAt", "updatedAt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.schema.createTableSql(), c.expected) << c.schema.sqlName();
        EXPECT_EQ(requiredFields(c.schema), c.required) << c.schema.sqlName();
    }
}

class MarketplaceTablesTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        db_.open(filePath("marketplace.sqlite"));
        for (const TableSchema* schema : AppDatabaseBase::allSchemaEntities()) {
            if (schema->sqlName().starts_with("marketplace_")) {
                db_.exec(schema->createTableSql());
            }
        }
    }
    static DateTime at(int h, int m, int s, int ms = 0) {
        return *DateTime::fromFields(2025, 3, 1, h, m, s, ms);
    }

    SqlConnection db_;
    AppDatabaseBase tables_;
};

std::string invalidDataMessage(const std::function<void()>& write) {
    try {
        write();
    } catch (const InvalidDataException& error) {
        return error.what();
    }
    return "no InvalidDataException";
}

TEST_F(MarketplaceTablesTest, AListingWithOnlyItsRequiredColumnsTakesTheDefaults) {
    const auto& listings = tables_.marketplaceListingSnapshotEntries();
    listings.insert(db_, MarketplaceListingSnapshotEntriesCompanion{.id = "l1",
                                                                    .merchantProfileId = "m1",
                                                                    .title = "Sugar",
                                                                    .productName = "Sugar",
                                                                    .updatedAt = at(9, 0, 0)});
    const MarketplaceListingSnapshotEntry row = *listings.findByKey(db_, "l1");
    EXPECT_EQ(row.status, "active");
    EXPECT_EQ(row.visibility, "public");
    EXPECT_FALSE(row.isDirectPurchaseEnabled);
    EXPECT_EQ(row.payloadJson, "{}");
    EXPECT_EQ(row.syncStatus, "synced");
    EXPECT_EQ(row.categoryName, std::nullopt);
    EXPECT_EQ(
        db_.queryValue<std::int64_t>(
            "SELECT is_direct_purchase_enabled FROM marketplace_listing_snapshot_entries WHERE id = 'l1'"),
        0);

    // An order without a total and a request without an urgency.
    tables_.marketplaceOrderSnapshotEntries().insert(
        db_, MarketplaceOrderSnapshotEntriesCompanion{.id = "o1",
                                                      .orderNumber = "MKT-1",
                                                      .buyerProfileId = "m1",
                                                      .sellerProfileId = "m2",
                                                      .title = "Sugar",
                                                      .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(tables_.marketplaceOrderSnapshotEntries().findByKey(db_, "o1")->totalAmount, 0.0);
    tables_.marketplaceRequestSnapshotEntries().insert(
        db_, MarketplaceRequestSnapshotEntriesCompanion{.id = "r1",
                                                        .merchantProfileId = "m1",
                                                        .title = "Rice",
                                                        .productName = "Rice",
                                                        .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(tables_.marketplaceRequestSnapshotEntries().findByKey(db_, "r1")->urgency, "standard");
}

TEST_F(MarketplaceTablesTest, MissingAndNullRequiredColumnsAreRefusedByFieldName) {
    const auto& profiles = tables_.marketplaceProfileSnapshotEntries();
    EXPECT_EQ(invalidDataMessage([&] {
                  profiles.insert(db_, MarketplaceProfileSnapshotEntriesCompanion{
                                           .id = "p1", .storeId = "s1", .updatedAt = at(9, 0, 0)});
              }),
              "Invalid data for MarketplaceProfileSnapshotEntriesCompanion: displayName: missing");
    const std::string nulled = invalidDataMessage([&] {
        MarketplaceProfileSnapshotEntriesCompanion row{.id = "p1", .storeId = "s1", .updatedAt = at(9, 0, 0)};
        row.displayName = Value<std::string>::null();
        profiles.insert(db_, row);
    });
    EXPECT_NE(nulled.find("displayName"), std::string::npos) << nulled;
    EXPECT_EQ(nulled.find("missing"), std::string::npos) << nulled;
    EXPECT_EQ(profiles.count(db_), 0);

    EXPECT_EQ(invalidDataMessage([&] {
                  tables_.marketplaceDraftEntries().insert(
                      db_,
                      MarketplaceDraftEntriesCompanion{
                          .id = "d1", .type = "message", .title = "Draft reply", .updatedAt = at(9, 0, 0)});
              }),
              "Invalid data for MarketplaceDraftEntriesCompanion: createdAt: missing");
    // A message may leave its time out.
    tables_.marketplaceMessageSnapshotEntries().insert(
        db_, MarketplaceMessageSnapshotEntriesCompanion{.id = "msg1",
                                                        .threadId = "t-none",
                                                        .senderProfileId = "m1",
                                                        .senderName = "Acme",
                                                        .body = "Hello",
                                                        .updatedAt = at(9, 0, 0)});
    EXPECT_EQ(tables_.marketplaceMessageSnapshotEntries().findByKey(db_, "msg1")->createdAt, std::nullopt);
}

TEST_F(MarketplaceTablesTest, WrittenTimesLoseTheirFractionAndReadBackLocal) {
    tables_.marketplaceThreadSnapshotEntries().insert(
        db_, MarketplaceThreadSnapshotEntriesCompanion{.id = "t1",
                                                       .contextType = "listing",
                                                       .contextId = "l1",
                                                       .lastMessageAt = at(10, 15, 30, 900).toUtc(),
                                                       .updatedAt = at(10, 15, 30, 900)});
    const MarketplaceThreadSnapshotEntry row =
        *tables_.marketplaceThreadSnapshotEntries().findByKey(db_, "t1");
    EXPECT_EQ(row.updatedAt, at(10, 15, 30));
    EXPECT_FALSE(row.updatedAt.isUtc());
    ASSERT_TRUE(row.lastMessageAt);
    EXPECT_EQ(*row.lastMessageAt, at(10, 15, 30));
    EXPECT_EQ(row.subject, std::nullopt);
}

// The snapshot holds only what the service returned, and a draft has no other state: whatever a
// write carries, the column keeps its one value.
TEST_F(MarketplaceTablesTest, SyncStatusAndDraftStatusKeepTheirOneValue) {
    const auto& offers = tables_.marketplaceOfferSnapshotEntries();
    MarketplaceOfferSnapshotEntriesCompanion offer{.id = "o1",
                                                   .sourceProfileId = "m1",
                                                   .targetProfileId = "m2",
                                                   .title = "Rice",
                                                   .targetType = "request",
                                                   .updatedAt = at(9, 0, 0)};
    offer.syncStatus = std::string("pending_sync");
    offers.insert(db_, offer);
    offers.upsert(db_, offer);
    EXPECT_EQ(offers.findByKey(db_, "o1")->syncStatus, "synced");

    MarketplaceDraftEntriesCompanion draft{
        .id = "d1", .type = "offer", .title = "Rice", .createdAt = at(9, 0, 0), .updatedAt = at(9, 0, 0)};
    draft.status = std::string("sent");
    tables_.marketplaceDraftEntries().insert(db_, draft);
    EXPECT_EQ(tables_.marketplaceDraftEntries().findByKey(db_, "d1")->status, "draft");

    EXPECT_THROW(db_.exec("INSERT INTO marketplace_merchant_snapshot_entries (id, store_id, display_name, "
                          "store_name, is_active, updated_at) VALUES ('m', 's', 'd', 'n', 2, 0)"),
                 SqlError);
}

}  // namespace
}  // namespace nelvo::db
