#pragma once

#include "features/operations/domain/inventory_stock_table.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class SideSheetOverlay;
class WrapLayout;

QString inventorySortLabel(const AppLocalizations& texts, InventorySort sort);

// The advanced filters of the stock list on a draft: every change shows at once in the summary and
// the count of rows the draft would keep, and nothing reaches the list until Apply.
class InventoryAdvancedFilterSheet final : public QFrame {
    Q_OBJECT
public:
    InventoryAdvancedFilterSheet(InventoryAdvancedFilters filters, std::vector<std::string> categories,
                                 std::shared_ptr<const InventoryStockTable> rows, std::string searchText,
                                 QWidget* parent = nullptr);

    const InventoryAdvancedFilters& draft() const { return draft_; }
    // The summary pills: the active count, the results count, then one per active part.
    QStringList summaryTexts() const;
    void resetDraft();
    void apply();
    void cancel();

    QCheckBox* lowOnlySwitch() const { return lowOnly_; }
    QCheckBox* outOfStockSwitch() const { return outOfStock_; }
    QCheckBox* variantsSwitch() const { return variants_; }
    QCheckBox* barcodeSwitch() const { return barcode_; }
    QComboBox* categoryChoice() const { return category_; }
    QComboBox* sortChoice() const { return sort_; }

signals:
    void applied(const nelvo::InventoryAdvancedFilters& filters);
    void dismissed();

private:
    void showDraft();

    InventoryAdvancedFilters draft_;
    std::vector<std::string> categories_;
    std::shared_ptr<const InventoryStockTable> rows_;
    std::string searchText_;
    bool showing_ = false;
    QWidget* summary_ = nullptr;
    WrapLayout* summaryLayout_ = nullptr;
    QCheckBox* lowOnly_ = nullptr;
    QCheckBox* outOfStock_ = nullptr;
    QCheckBox* variants_ = nullptr;
    QCheckBox* barcode_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* sort_ = nullptr;
};

// The panel at the end edge of the window over a light barrier that a press does not close;
// `onApplied` runs with the filters when the user applies them, nothing runs otherwise.
SideSheetOverlay* showInventoryAdvancedFilterSheet(
    QWidget* context, InventoryAdvancedFilters filters, std::vector<std::string> categories,
    std::shared_ptr<const InventoryStockTable> rows, std::string searchText,
    std::function<void(const InventoryAdvancedFilters&)> onApplied);
// The panel's width for a window width: 460 from 1400, 420 from 1000, else the window limited to
// 320 to 420.
int inventoryFilterSheetWidth(int windowWidth);

}  // namespace nelvo
