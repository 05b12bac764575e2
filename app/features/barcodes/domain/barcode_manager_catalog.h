#pragma once

#include "features/barcodes/domain/barcode_manager_item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

// The page's search text and three filters, as typed and chosen.
struct BarcodeManagerFilter {
    std::string search{};
    std::string status = "all";
    std::string context = "all";
    std::string purpose = "all";
};

// Every barcode row of one product list, sorted once, with the lower-cased search texts laid end
// to end: a keystroke only scans that text and keeps the rows that pass, already in order.
class BarcodeManagerCatalog {
public:
    explicit BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows);

    const std::vector<BarcodeManagerItem>& rows() const { return rows_; }
    // Each row's product as a number from 0, in the order the products first occur.
    std::uint32_t productOf(std::size_t row) const { return productOf_[row]; }
    std::size_t productCount() const { return productCount_; }
    // Positions of the rows that pass the filter, in row order.
    std::vector<std::uint32_t> match(const BarcodeManagerFilter& filter) const;

    static bool passesStatus(const BarcodeManagerItem& row, const std::string& status);
    static bool passesContext(const BarcodeManagerItem& row, const std::string& context);
    static bool passesPurpose(const BarcodeManagerItem& row, const std::string& purpose);

private:
    std::vector<BarcodeManagerItem> rows_;
    std::vector<std::uint32_t> productOf_;
    std::size_t productCount_ = 0;
    std::string haystack_;
    std::vector<std::size_t> starts_;
};

// The rows a filter leaves, in display order, and the header's counts over them.
class BarcodeManagerRows {
public:
    BarcodeManagerRows() = default;
    // Counts the rows once, so a copy or a repaint of the header costs nothing.
    BarcodeManagerRows(std::shared_ptr<const BarcodeManagerCatalog> catalog,
                       std::vector<std::uint32_t> positions);

    std::size_t size() const { return positions_ ? positions_->size() : 0; }
    bool empty() const { return size() == 0; }
    const BarcodeManagerItem& operator[](std::size_t i) const { return catalog_->rows()[(*positions_)[i]]; }
    std::vector<BarcodeManagerItem> toVector() const;

    std::size_t activeCount() const { return active_; }
    std::size_t archivedCount() const { return archived_; }
    std::size_t productCount() const { return products_; }
    // The products of the rows, each once, in the order of their first row.
    std::vector<std::shared_ptr<const BarcodeManagerProduct>> distinctProducts() const;

private:
    std::shared_ptr<const BarcodeManagerCatalog> catalog_;
    std::shared_ptr<const std::vector<std::uint32_t>> positions_;
    std::size_t active_ = 0;
    std::size_t archived_ = 0;
    std::size_t products_ = 0;
};

BarcodeManagerRows filterBarcodeManagerRows(const std::shared_ptr<const BarcodeManagerCatalog>& catalog,
                                            const BarcodeManagerFilter& filter);

}  // namespace nelvo
