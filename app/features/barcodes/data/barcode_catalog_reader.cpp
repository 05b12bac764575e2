#include "features/barcodes/data/barcode_catalog_reader.h"

#include "core/json/json_decode_error.h"
#include "database/core/app_database.h"
#include "database/core/sql_statement.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/repositories/pos_repository.h"

#include <unordered_map>

namespace nelvo {

namespace {

Json storedList(const std::string& text, const char* column) {
    Json value = text.empty() ? Json::array() : Json::parse(text);
    if (!value.is_array()) {
        throw JsonDecodeError(column, "expected an array");
    }
    return value;
}

Json textOrNull(SqlStatement& statement, int column) {
    return statement.isNull(column) ? Json(nullptr) : Json(statement.columnText(column));
}

PosProduct barcodeColumnsProduct(SqlStatement& statement, const std::string& storeId) {
    Json json = Json::object();
    json["id"] = statement.columnText(0);
    json["storeId"] = storeId;
    json["name"] = statement.columnText(1);
    json["sku"] = textOrNull(statement, 2);
    json["primaryBarcode"] = textOrNull(statement, 3);
    json["barcodeDetails"] = storedList(statement.columnText(4), "barcode_details_json");
    json["units"] = storedList(statement.columnText(5), "units_json");
    json["variants"] = storedList(statement.columnText(6), "variants_json");
    json["packagingLevels"] = storedList(statement.columnText(7), "packaging_levels_json");
    return PosProduct::fromJson(json);
}

}  // namespace

QCoro::Task<std::shared_ptr<const BarcodeManagerCatalog>> readBarcodeManagerCatalog(
    std::shared_ptr<PosRepository> repository, std::string storeId) {
    QCoro::Task<std::vector<std::string>> listing = repository->productIds(true, storeId);
    const std::vector<std::string> ids = co_await std::move(listing);
    std::shared_ptr<AppDatabase> database = repository->local()->database();
    const auto expand = [&](SqlConnection& connection) {
        std::unordered_map<std::string, std::size_t> placeOf;
        placeOf.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            placeOf.try_emplace(ids[i], i);
        }
        std::vector<std::vector<BarcodeManagerItem>> placed(ids.size());
        SqlStatement statement = connection.prepare(
            "SELECT id, name, sku, primary_barcode, barcode_details_json, units_json, variants_json, "
            "packaging_levels_json FROM pos_product_entries WHERE store_id = ?1");
        statement.bind(1, storeId);
        while (statement.step()) {
            const auto place = placeOf.find(statement.columnText(0));
            if (place == placeOf.end() || !placed[place->second].empty()) {
                continue;
            }
            placed[place->second] = expandBarcodeEntries(barcodeColumnsProduct(statement, storeId));
        }
        std::vector<BarcodeManagerItem> rows;
        for (auto& productRows : placed) {
            std::move(productRows.begin(), productRows.end(), std::back_inserter(rows));
        }
        // Sorted and indexed here too, off the screen's thread.
        return std::make_shared<const BarcodeManagerCatalog>(std::move(rows));
    };
    auto reading = database->read(expand);
    std::shared_ptr<const BarcodeManagerCatalog> catalog = co_await std::move(reading);
    co_return catalog;
}

}  // namespace nelvo
