/*
 * Turns lists of ids into full products or cards, in the order of the ids. The two coroutines
 * first look in a cache of decoded rows that is valid for one generation of the product table,
 * read only the ids it lacks, store those and merge both sets. An IN query returns rows in no set
 * order, so every result is put back in its place by id. A repeated id gives one result, and an id
 * without a row gives none.
 */
#include "features/products/data/catalogue_local_store.h"

#include "database/core/stored_columns.h"
#include "features/products/data/catalogue_columns.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {
namespace {

using namespace catalogue_columns;
using db::kIdsPerQuery;
using db::PosProductEntry;

// The models that `read` hands to its placing function, in the order of `ids` (a repeated id at its
// first place); ids that got none are left out.
template <class Model, class Read>
std::vector<Model> inIdOrder(const std::vector<std::string>& ids, Read read) {
    // For the ids b, a, b the map holds b at 0 and a at 1. The third slot is never filled and is
    // skipped at the end, so the result is b, a.
    std::unordered_map<std::string, std::size_t> placeOf;
    placeOf.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        placeOf.try_emplace(ids[i], i);
    }
    std::vector<std::optional<Model>> placed(ids.size());
    read([&](const std::string& id, Model model) {
        // A model whose id was not asked for is dropped.
        if (const auto place = placeOf.find(id); place != placeOf.end()) {
            placed[place->second] = std::move(model);
        }
    });
    std::vector<Model> models;
    models.reserve(ids.size());
    for (auto& model : placed) {
        if (model) {
            models.push_back(std::move(*model));
        }
    }
    return models;
}

// The ids that a look-up in a decoded cache found nothing for, in their order.
std::vector<std::string> idsNotKept(const std::vector<std::string>& ids,
                                    const std::vector<std::optional<PosProduct>>& kept) {
    // `kept` must have one slot for each id, in the same order, as the two are walked by the same
    // index.
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!kept[i]) {
            missing.push_back(ids[i]);
        }
    }
    return missing;
}

}  // namespace

// Reads straight from the table and leaves the cache of decoded products alone; readProductsByIds
// adds that around it. The ids are not checked against a store or for being active.
std::vector<PosProduct> CatalogueLocalStore::productsByIds(SqlConnection& connection,
                                                           const std::vector<std::string>& ids) const {
    return inIdOrder<PosProduct>(ids, [&](const auto& place) {
        db::forEachIdSlice(ids, [&](const std::vector<std::string>& slice) {
            database_->posProductEntries().selectEach(
                connection, db::isIn(&PosProductEntry::id, slice), {}, {},
                [&](PosProductEntry&& row) { place(row.id, _productFromRow(row)); });
        });
    });
}

QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProductsByIds(std::vector<std::string> ids) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Taken once and used for both the look-up and the storing, so what is read here is kept
        // under the generation it was read at. No write can land in between, as reads and writes
        // take turns on the database thread.
        const std::uint64_t generation = database_->tableGeneration("pos_product_entries");
        std::vector<std::optional<PosProduct>> cached = decodedProducts_->find(ids, generation);
        std::vector<PosProduct> read = productsByIds(connection, idsNotKept(ids, cached));
        // Has to come before the merge below, which moves the products out of `read`.
        decodedProducts_->store(read, generation);
        // Points into `read`, which is not resized from here on, so the pointers hold until the
        // merge is done.
        std::unordered_map<std::string, PosProduct*> readById;
        for (PosProduct& product : read) {
            readById.emplace(product.id, &product);
        }
        std::vector<PosProduct> products;
        products.reserve(ids.size());
        std::unordered_set<std::string> placed;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Only the first place of a repeated id counts. Skipping the later ones also keeps a
            // product from being taken again after it has been moved out.
            if (!placed.insert(ids[i]).second) {
                continue;
            }
            if (cached[i]) {
                products.push_back(std::move(*cached[i]));
            } else if (const auto found = readById.find(ids[i]); found != readById.end()) {
                products.push_back(std::move(*found->second));
            }
        }
        return products;
    });
}

QCoro::Task<std::vector<PosProductCard>> CatalogueLocalStore::readProductCards(std::vector<std::string> ids) {
    co_return co_await database_->read(
        [&](SqlConnection& connection) { return productCards(connection, ids); });
}

// Gives the cards for `ids` from the kept faces plus freshly read rows. Must run inside a database
// read, like the other methods that take a connection.
std::vector<PosProductCard> CatalogueLocalStore::productCards(SqlConnection& connection,
                                                              const std::vector<std::string>& ids) const {
    // Each keystroke of a search shows first cards that the last one mostly showed too: the faces
    // read lately are kept for the table's generation, and only the others are read and decoded.
    const std::uint64_t generation = database_->tableGeneration("pos_product_entries");
    std::vector<std::optional<PosProduct>> kept = decodedCards_->find(ids, generation);
    const std::vector<std::string> missing = idsNotKept(ids, kept);
    // When every face is kept, no query is made at all.
    std::vector<PosProductCard> read =
        missing.empty() ? std::vector<PosProductCard>{} : cardRows(connection, missing);
    // The cache keeps products, not cards, so only the face of each card is copied into it; a kept
    // face is wrapped into a card again below. The copies leave `read` whole for the placing.
    std::vector<PosProduct> faces;
    faces.reserve(read.size());
    for (const PosProductCard& card : read) {
        faces.push_back(card.face);
    }
    decodedCards_->store(faces, generation);
    return inIdOrder<PosProductCard>(ids, [&](const auto& place) {
        // Kept and fresh cards may be placed in any order, since inIdOrder sorts them by the place
        // of their id.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (kept[i]) {
                place(ids[i], PosProductCard{std::move(*kept[i])});
            }
        }
        for (PosProductCard& card : read) {
            // The id is copied first because place takes it by reference and the card by value:
            // moving the card would empty the very string the reference points to, and the look-up
            // would miss.
            const std::string id = card.face.id;
            place(id, std::move(card));
        }
    });
}

// Reads and decodes the cards from the table, without the cache. The columns are fetched by
// number, so the order of the SELECT list and the numbers used below must change together.
std::vector<PosProductCard> CatalogueLocalStore::cardRows(SqlConnection& connection,
                                                          const std::vector<std::string>& ids) const {
    return inIdOrder<PosProductCard>(ids, [&](const auto& place) {
        for (std::size_t from = 0; from < ids.size(); from += kIdsPerQuery) {
            const std::size_t to = std::min(ids.size(), from + kIdsPerQuery);
            // One text per slice length, so the connection's statement cache keeps it prepared.
            std::string sql =
                "SELECT id, store_id, category_id, category_name, name, localized_name_json, brand_name, "
                "media_json, track_inventory, is_customizable, is_active, price, stock_on_hand, "
                "stock_threshold_low, variants_json, modifier_groups_json, branch_settings_json, sku "
                "FROM pos_product_entries WHERE id IN (";
            // Three ids give "?1, ?2, ?3". The numbers start again at 1 for each slice, so full
            // slices share one text and only a shorter last one differs.
            for (std::size_t i = from; i < to; ++i) {
                sql += (i == from ? "?" : ", ?") + std::to_string(i - from + 1);
            }
            SqlStatement statement = connection.prepare(sql + ")");
            for (std::size_t i = from; i < to; ++i) {
                statement.bind(int(i - from) + 1, ids[i]);
            }
            const auto optionalText = [&](int column) {
                return statement.isNull(column) ? std::nullopt : std::optional(statement.columnText(column));
            };
            // Most products have no variants, modifiers or branch settings: an empty list is not parsed.
            const auto listOf = [&]<class T>(std::vector<T>& field, int column, const char* name,
                                             const char* key) {
                // Only the exact text "[]" is skipped, leaving the field empty; anything else, an
                // empty text included, goes to the parser.
                const std::string text = statement.columnText(column);
                if (text != "[]") {
                    field = storedRecordList<T>(text, name, key);
                }
            };
            // Only what a card shows is decoded, each column straight into its field.
            while (statement.step()) {
                PosProductCard card;
                PosProduct& face = card.face;
                face.id = statement.columnText(0);
                face.storeId = statement.columnText(1);
                face.categoryId = optionalText(2);
                // The category is put together from the row's own columns, without a look in the
                // category table. It has just an id, a store and a name, and the name is empty
                // when the column is null.
                if (face.categoryId) {
                    face.category = PosCategory{.id = *face.categoryId,
                                                .storeId = face.storeId,
                                                .name = optionalText(3).value_or("")};
                }
                face.name = statement.columnText(4);
                face.localizedName = storedField(
                    statement.columnText(5), Shape::Object, "localized_name_json", "localizedName",
                    [](const LocalJsonReader& r, const char* key) { return r.textMap(key); });
                face.brandName = optionalText(6);
                face.media =
                    storedField(statement.columnText(7), Shape::Object, "media_json", "media",
                                [](const LocalJsonReader& r, const char* key) { return r.valueMap(key); });
                face.trackInventory = statement.columnInt64(8) != 0;
                face.isCustomizable = statement.columnInt64(9) != 0;
                face.isActive = statement.columnInt64(10) != 0;
                // A missing price counts as 0.0. storedPrice gives both the minor units and a flag
                // for a price that could not be read, and the card needs the two together.
                const StoredPrice price =
                    storedPrice(statement.isNull(11) ? 0.0 : statement.columnDouble(11));
                face.priceMinor = price.minor;
                face.priceUnreadable = price.unreadable;
                face.stockOnHand = statement.columnDouble(12);
                face.stockThresholdLow = statement.columnDouble(13);
                listOf(face.variants, 14, "variants_json", "variants");
                listOf(face.modifierGroups, 15, "modifier_groups_json", "modifierGroups");
                listOf(face.branchSettings, 16, "branch_settings_json", "branchSettings");
                face.sku = optionalText(17);
                // Copied for the same reason as in productCards: the card that owns the id is
                // moved in the same call.
                const std::string id = face.id;
                place(id, std::move(card));
            }
        }
    });
}

}  // namespace nelvo
