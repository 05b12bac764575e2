#include "features/products/data/catalogue_local_store.h"

#include <QString>
#include <QUuid>

#include <unordered_map>

namespace nelvo {
namespace {

using db::PosCategoryEntry;

constexpr char kCostUnseen[] = "catalog_cost_unseen";

}  // namespace

CatalogueLocalStore::CatalogueLocalStore(std::shared_ptr<AppDatabase> database, IdGenerator newId,
                                         const Clock& clock)
    : database_(std::move(database)), newId_(std::move(newId)), clock_(clock) {
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

QCoro::Task<std::vector<PosCategory>> CatalogueLocalStore::readCategories(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosCategory> categories;
        database_->posCategoryEntries().selectEach(
            connection, db::eq(&PosCategoryEntry::storeId, storeId) || db::isNull(&PosCategoryEntry::storeId),
            {db::asc(&PosCategoryEntry::sortOrder), db::asc(&PosCategoryEntry::name)}, {},
            [&](PosCategoryEntry&& row) { categories.push_back(_categoryFromRow(row)); });
        return categories;
    });
}

QCoro::Task<std::vector<PosProduct>> CatalogueLocalStore::readProductCategoryCarriers(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Two columns of each product in the product list's own order: a category takes its place
        // from its first product and its name from its last, as a walk of the list would give.
        SqlStatement statement = connection.prepare(
            "SELECT category_id, category_name FROM pos_product_entries "
            "WHERE store_id = ?1 AND is_active <> 0 AND category_id IS NOT NULL "
            "ORDER BY name ASC, id ASC");
        statement.bind(1, storeId);
        std::vector<PosProduct> carriers;
        std::unordered_map<std::string, std::size_t> placeOf;
        while (statement.step()) {
            if (statement.isNull(1)) {
                continue;
            }
            const auto trimmedText = [&statement](int column) {
                return QString::fromStdString(statement.columnText(column)).trimmed().toStdString();
            };
            std::string id = trimmedText(0);
            std::string name = trimmedText(1);
            if (id.empty() || name.empty()) {
                continue;
            }
            const auto [place, added] = placeOf.emplace(id, carriers.size());
            if (added) {
                PosProduct carrier;
                carrier.categoryId = id;
                carrier.category = PosCategory{.id = std::move(id), .name = std::move(name)};
                carriers.push_back(std::move(carrier));
            } else {
                carriers[place->second].category->name = std::move(name);
            }
        }
        return carriers;
    });
}

QCoro::Task<void> CatalogueLocalStore::setCatalogCostUnseen(bool unseen) {
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        const auto& table = database_->syncCursorEntries();
        if (unseen) {
            table.upsert(connection, db::SyncCursorEntriesCompanion{.resource = std::string(kCostUnseen),
                                                                    .lastSyncedAt = now().toUtc(),
                                                                    .metadataJson = std::string("{}")});
        } else {
            table.deleteByKey(connection, kCostUnseen);
        }
    });
}

QCoro::Task<bool> CatalogueLocalStore::catalogCostUnseen() {
    co_return co_await database_->read([&](SqlConnection& connection) {
        return database_->syncCursorEntries().findByKey(connection, kCostUnseen).has_value();
    });
}

}  // namespace nelvo
