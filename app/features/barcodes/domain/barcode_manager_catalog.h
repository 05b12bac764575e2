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
    // Positions of the rows that pass the filter, in row order.
    std::vector<std::uint32_t> match(const BarcodeManagerFilter& filter) const;

    static bool passesStatus(const BarcodeManagerItem& row, const std::string& status);
    static bool passesContext(const BarcodeManagerItem& row, const std::string& context);
    static bool passesPurpose(const BarcodeManagerItem& row, const std::string& purpose);

private:
    std::vector<BarcodeManagerItem> rows_;
    std::string haystack_;
    std::vector<std::size_t> starts_;
};

// The rows a filter leaves, in display order, and the header's counts over them.
class BarcodeManagerRows {
public:
    BarcodeManagerRows() = default;
    BarcodeManagerRows(std::shared_ptr<const BarcodeManagerCatalog> catalog,
                       std::vector<std::uint32_t> positions)
        : catalog_(std::move(catalog)), positions_(std::move(positions)) {}

    std::size_t size() const { return positions_.size(); }
    bool empty() const { return positions_.empty(); }
    const BarcodeManagerItem& operator[](std::size_t i) const { return catalog_->rows()[positions_[i]]; }
    std::vector<BarcodeManagerItem> toVector() const;

    std::size_t activeCount() const;
    std::size_t archivedCount() const;
    // The products of the rows, each once, in the order of their first row.
    std::vector<std::shared_ptr<const BarcodeManagerProduct>> distinctProducts() const;

private:
    std::shared_ptr<const BarcodeManagerCatalog> catalog_;
    std::vector<std::uint32_t> positions_;
};

BarcodeManagerRows filterBarcodeManagerRows(const std::shared_ptr<const BarcodeManagerCatalog>& catalog,
                                            const BarcodeManagerFilter& filter);

}  // namespace nelvo
