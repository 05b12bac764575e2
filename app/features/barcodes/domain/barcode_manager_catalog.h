#pragma once

#include "core/search/text_pool.h"
#include "features/barcodes/domain/barcode_manager_item.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The page's search text and three filters, as typed and chosen.
struct BarcodeManagerFilter {
    std::string search{};
    std::string status = "all";
    std::string context = "all";
    std::string purpose = "all";
};

// Every barcode row of one product list, sorted once. A row's search text is five pieces joined by
// blanks (product name and SKU; code; normalized code; type, source and purpose; variant, unit
// and level names and codes). Pieces that many rows share are kept once, and the filters read
// small per-row numbers, so a keystroke scans a few megabytes and never touches a row itself.
class BarcodeManagerCatalog {
public:
    // `complete` is false for the first rows of a list still being read.
    explicit BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows, bool complete = true);

    bool isComplete() const { return complete_; }

    const std::vector<BarcodeManagerItem>& rows() const { return rows_; }
    // Each row's product as a number from 0, in the order the products first occur.
    std::uint32_t productOf(std::size_t row) const { return keys_[row].pieces[0]; }
    std::size_t productCount() const { return productCount_; }
    bool isArchived(std::size_t row) const { return keys_[row].status & kArchived; }
    bool isListedActive(std::size_t row) const { return keys_[row].status == kActive; }
    // Positions of the rows that pass the filter, in row order.
    std::vector<std::uint32_t> match(const BarcodeManagerFilter& filter) const;
    // The header's counts over every row.
    std::size_t activeCount() const { return activeCount_; }
    std::size_t archivedCount() const { return archivedCount_; }

    static bool passesStatus(const BarcodeManagerItem& row, const std::string& status);
    static bool passesContext(const BarcodeManagerItem& row, const std::string& context);
    static bool passesPurpose(const BarcodeManagerItem& row, const std::string& purpose);

private:
    static constexpr std::size_t kPieces = 5;
    static constexpr std::uint8_t kActive = 1;
    static constexpr std::uint8_t kArchived = 2;
    // The pool each piece is drawn from.
    enum Pool : std::uint8_t { products, codes, vocabulary, references };
    static constexpr std::array<Pool, kPieces> kPoolOf{products, codes, codes, vocabulary, references};

    struct RowKey {
        std::array<std::uint32_t, kPieces> pieces{};
        std::uint32_t context = 0;
        std::uint32_t purpose = 0;
        std::uint8_t status = 0;
    };

    std::string_view piece(const RowKey& key, std::size_t i) const {
        return pools_[kPoolOf[i]].text(key.pieces[i]);
    }
    // Whether the row's text from the start of piece `from` on begins with `prefix`.
    bool tailStartsWith(const RowKey& key, std::size_t from, std::string_view prefix) const;
    std::string rowText(const RowKey& key) const;
    // The rows whose text holds `needle`, in row order.
    std::vector<std::uint32_t> searched(const std::string& needle) const;
    void indexRowsOfTexts();

    // For each text of a pool, the rows that draw a piece from it, each once, in row order.
    struct RowsOfTexts {
        std::vector<std::uint32_t> starts;  // one more entry marks the end
        std::vector<std::uint32_t> rows;
    };

    std::vector<BarcodeManagerItem> rows_;
    std::vector<RowKey> keys_;
    std::size_t productCount_ = 0;
    bool complete_ = true;
    std::array<TextPool, 4> pools_;
    std::array<RowsOfTexts, 4> rowsOfTexts_;
    std::size_t activeCount_ = 0;
    std::size_t archivedCount_ = 0;
    std::vector<std::string> contexts_;
    std::vector<std::string> purposes_;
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
    // False while these are only the first rows of a list still being read.
    bool isComplete() const { return !catalog_ || catalog_->isComplete(); }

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
