#pragma once

#include "features/products/products.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nelvo {

// What the supplier product picker keeps of one catalogue product: what it filters, sorts and
// shows, nothing more, so a catalogue of 100,000 stays small.
struct SupplierAssignmentProduct {
    std::string id{};
    std::string name{};
    std::optional<std::string> sku{};
    std::optional<std::string> primaryBarcode{};
    std::optional<std::string> categoryId{};
    // The name of the category the product carries itself, if any.
    std::optional<std::string> categoryName{};
    std::optional<std::string> subcategoryName{};
    bool isActive = true;
    double stockOnHand = 0;
    std::int64_t priceMinor = 0;

    bool operator==(const SupplierAssignmentProduct&) const = default;
};

enum class SupplierProductSort { nameAsc, nameDesc, stockDesc, skuAsc };

struct SupplierAssignmentFilter {
    std::string query{};
    std::optional<std::string> categoryId{};
    bool showInactive = false;
    bool linkedOnly = false;
    SupplierProductSort sort = SupplierProductSort::nameAsc;
};

// The products a supplier may be linked to, read once when the supplier editor opens, with each
// product's search text and sort keys worked out then: a keystroke only scans and picks.
class SupplierAssignmentCatalog {
public:
    class Builder {
    public:
        explicit Builder(std::vector<PosCategory> categories);
        // Takes what the picker needs of `product`; the product itself is not kept.
        void add(const PosProduct& product);
        void add(SupplierAssignmentProduct product, const std::vector<std::string>& barcodes,
                 const std::optional<std::string>& brandName);
        std::shared_ptr<const SupplierAssignmentCatalog> build();

    private:
        std::unique_ptr<SupplierAssignmentCatalog> catalog_;
        std::vector<QString> texts_;
    };

    std::size_t size() const { return products_.size(); }
    const SupplierAssignmentProduct& product(std::size_t place) const { return products_[place]; }
    const std::vector<PosCategory>& categories() const { return categories_; }
    std::optional<std::size_t> placeOf(const std::string& productId) const;
    const SupplierAssignmentProduct* find(const std::string& productId) const;

    // The category shown for a product: its own category's name, else the name of its category in
    // the store's list, else its subcategory, else nothing.
    std::string categoryLabel(const SupplierAssignmentProduct& product) const;

    // The places of the products that pass `filter`, in its sort's order. `linked` holds the
    // product ids that have a link; it is read only when the filter asks for linked products.
    std::vector<std::uint32_t> select(const SupplierAssignmentFilter& filter,
                                      const std::unordered_set<std::string>& linked) const;

    // Lower-cases for comparison as the picker compares texts.
    static QString foldedText(const std::string& text);

private:
    SupplierAssignmentCatalog() = default;
    const std::vector<std::uint32_t>& order(SupplierProductSort sort) const;
    void matchQuery(const QString& query, std::vector<char>& matched) const;

    std::vector<SupplierAssignmentProduct> products_;
    std::vector<PosCategory> categories_;
    std::unordered_map<std::string, std::string> categoryNames_;
    std::unordered_map<std::string, std::uint32_t> places_;
    // Every product's lower-cased search text in place order, each ended by a U+0000.
    QString searchText_;
    std::vector<std::uint32_t> searchStarts_;
    std::vector<QString> foldedNames_;
    std::vector<QString> foldedSkus_;
    mutable std::mutex ordersMutex_;
    mutable std::array<std::vector<std::uint32_t>, 4> orders_;
    mutable std::array<bool, 4> ordered_{};
};

}  // namespace nelvo
