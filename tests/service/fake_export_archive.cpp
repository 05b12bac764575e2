/*
 * Turns the fake service's state into CSV tables and packs such tables into a ZIP archive held in
 * memory. fakeExportTables() reads the catalogue, operations, sales and documents, and builds each
 * table with a CsvTable, which places the commas and line ends. Its result, pairs of file name and
 * text, is what fakeZipArchive() takes. The archive is written to a libzip buffer that must
 * outlive the archive itself, so most of the care there goes into who frees what.
 */
#include "fake_export_archive.h"

#include "core/text/csv_text.h"
#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_shop.h"

#include <zip.h>

#include <cstdio>
#include <initializer_list>

namespace nelvo::test {

namespace {

// One CSV table: the header, then rows of quoted texts and plain numbers.
class CsvTable {
public:
    // The header goes through cell() like a data row, then first_ is set again so that the first
    // row does not begin with a comma.
    explicit CsvTable(std::initializer_list<const char*> columns) {
        for (const char* column : columns) {
            cell(csvTextField(column));
        }
        text_ += '\n';
        first_ = true;
    }
    CsvTable& text(const std::string& value) { return cell(csvTextField(value)); }
    CsvTable& number(double value) { return cell(csvNumber(value)); }
    void endRow() {
        text_ += '\n';
        first_ = true;
    }
    // Moves the text out, so the table is finished once this has been called.
    std::string take() { return std::move(text_); }

private:
    // Writes the comma before a field, not after it, so a row never ends in one: A and B give
    // "A,B".
    CsvTable& cell(const std::string& field) {
        if (!first_) {
            text_ += ',';
        }
        text_ += field;
        first_ = false;
        return *this;
    }
    std::string text_;
    bool first_ = true;
};

// The member that holds records (an array, or an object by id); an empty one when there is none.
const Json& recordsOf(const Json& holder, const char* key) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json none = Json::array();
    if (!holder.is_object()) {
        return none;
    }
    const auto found = holder.find(key);
    return found != holder.end() && (found->is_array() || found->is_object()) ? *found : none;
}

// Takes only an object, so a sale whose "totals" is missing or of another type is read as one with
// no totals.
const Json& objectOf(const Json& holder, const char* key) {
    static const Json none = Json::object();
    const auto found = holder.find(key);
    return found != holder.end() && found->is_object() ? *found : none;
}

// A nested "category" object wins even when it has no name; the flat "category_name" is read only
// without such an object.
std::string categoryName(const Json& product) {
    const auto category = product.find("category");
    if (category != product.end() && category->is_object()) {
        return fakeText(*category, "name");
    }
    return fakeText(product, "category_name");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> fakeExportTables(FakeService& service) {
    Json& catalog = fakeCatalog(service);
    std::vector<std::pair<std::string, std::string>> files;

    // Nothing ties a column to its value but position: the calls in the loop must follow the order
    // of this list. The same holds for each table below.
    CsvTable products{"id", "name", "sku", "barcode", "price", "cost", "category", "unit", "stock_on_hand"};
    for (const Json& product : catalog["products"]) {
        products.text(fakeText(product, "id"))
            .text(fakeText(product, "name"))
            .text(fakeText(product, "sku"))
            .text(fakeText(product, "primary_barcode"))
            .number(fakeNumber(product, "price"))
            .number(fakeNumber(product, "cost"))
            .text(categoryName(product))
            .text(fakeText(product, "base_unit_code"))
            .number(fakeNumber(product, "stock_on_hand"))
            .endRow();
    }
    files.emplace_back("products.csv", products.take());

    CsvTable categories{"id", "name"};
    for (const Json& category : catalog["categories"]) {
        categories.text(fakeText(category, "id")).text(fakeText(category, "name")).endRow();
    }
    files.emplace_back("categories.csv", categories.take());

    CsvTable customers{"id", "name", "phone", "email", "credit_limit", "debt_balance", "prepaid_balance"};
    for (const Json& customer : catalog["customers"]) {
        customers.text(fakeText(customer, "id"))
            .text(fakeText(customer, "name"))
            .text(fakeText(customer, "phone"))
            .text(fakeText(customer, "email"))
            .number(fakeNumber(customer, "credit_limit"))
            .number(fakeNumber(customer, "debt_balance"))
            .number(fakeNumber(customer, "prepaid_balance"))
            .endRow();
    }
    files.emplace_back("customers.csv", customers.take());

    CsvTable suppliers{"id", "name", "supplier_code", "phone", "email"};
    for (const Json& supplier : fakeOperations(service)["suppliers"]) {
        suppliers.text(fakeText(supplier, "id"))
            .text(fakeText(supplier, "name"))
            .text(fakeText(supplier, "supplier_code"))
            .text(fakeText(supplier, "phone"))
            .text(fakeText(supplier, "email"))
            .endRow();
    }
    files.emplace_back("suppliers.csv", suppliers.take());

    CsvTable sales{"id", "sale_number", "sold_at", "branch_id", "status", "grand_total", "refunded_total"};
    // Sales are kept by id, so the id comes from the key and not from the record. Reading a
    // missing "sale_records" adds a null member to the state, which recordsOf() treats as no
    // records.
    for (const auto& [id, sale] : recordsOf(service.state()["sale_records"], "sales").items()) {
        if (!sale.is_object()) {
            continue;
        }
        sales.text(id)
            .text(fakeText(sale, "sale_number"))
            .text(fakeText(sale, "sold_at"))
            .text(fakeText(sale, "branch_id"))
            .text(fakeText(sale, "status"))
            .number(fakeNumber(objectOf(sale, "totals"), "grand_total"))
            .number(fakeNumber(sale, "refunded_total"))
            .endRow();
    }
    files.emplace_back("sales.csv", sales.take());

    CsvTable stock{"product_id", "variant_id", "branch_id", "on_hand_quantity", "status"};
    for (const Json& row : catalog["inventory_stocks"]) {
        stock.text(fakeText(row, "store_product_id"))
            .text(fakeText(row, "store_product_variant_id"))
            .text(fakeText(row, "branch_id"))
            .number(fakeNumber(row, "on_hand_quantity"))
            .text(fakeText(row, "status"))
            .endRow();
    }
    files.emplace_back("stock.csv", stock.take());

    CsvTable documents{"id", "document_type", "document_number", "status", "total"};
    // Works for a list and for an object by id alike, since the loop visits only the values and
    // takes the id from the record.
    for (const Json& document : recordsOf(service.state()["documents"], "records")) {
        documents.text(fakeText(document, "id"))
            .text(fakeText(document, "document_type"))
            .text(fakeText(document, "document_number"))
            .text(fakeText(document, "status"))
            .number(fakeNumber(document, "total"))
            .endRow();
    }
    files.emplace_back("documents.csv", documents.take());
    return files;
}

QByteArray fakeZipArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    // Starts empty and grows as libzip writes the archive into it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        zip_error_fini(&error);
        return {};
    }
    // Truncating starts a new archive instead of reading the empty buffer as an existing one.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        // The archive takes over the buffer only when it opens, so after a failure it is still
        // ours to free.
        zip_source_free(buffer);
        return {};
    }
    // The archive now owns the first reference and gives it up on close or discard. This second
    // one is ours, and every path below frees it.
    zip_source_keep(buffer);  // read back after the archive is closed
    bool written = true;
    for (const auto& [name, text] : files) {
        // The texts outlive the archive's close, when libzip reads them.
        zip_source_t* file = zip_source_buffer(archive, text.data(), text.size(), 0);
        // A successful add hands the source to the archive; after a failed one it must be freed
        // here.
        if (file == nullptr || zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(file);
            written = false;
            break;
        }
    }
    // After a failed add the archive is not closed at all. A failed close leaves it open, so both
    // cases need the discard.
    if (!written || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    QByteArray bytes;
    if (zip_source_open(buffer) == 0) {
        // The size is found by going to the end, and reading then has to start again from the
        // front.
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            bytes.resize(static_cast<qsizetype>(size));
            if (zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size)) != size) {
                // A short read gives an empty result rather than a damaged archive.
                bytes.clear();
            }
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

}  // namespace nelvo::test
