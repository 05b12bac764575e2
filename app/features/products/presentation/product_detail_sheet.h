#pragma once

#include "core/format/format_context.h"
#include "features/products/domain/pos_product.h"
#include "features/products/presentation/products_sheet_frame.h"

#include <QStringList>
#include <QUrl>

#include <functional>

class QHBoxLayout;
class QMenu;
class QPushButton;

namespace nelvo {

class AppLocalizations;
class PosThumbnailCache;
struct PosThumbnailSource;
struct ProductDetailView;

// The actions the products page hands a card or the detail sheet; each absent one is not offered.
struct ProductCardActions {
    std::function<void()> edit{};
    std::function<void()> toggleActive{};
    std::function<void()> remove{};
    // Opens the analytics sheet of the product; always offered.
    std::function<void()> analytics{};
};

// The entries of a card's menu (with `edit`) or of the detail sheet's (without it), in order.
enum class ProductMenuAction { edit, toggleActive, remove, analytics };
std::vector<ProductMenuAction> productMenuEntries(const ProductCardActions& actions, bool withEdit);
// Fills `menu` with those entries; a chosen one calls its action.
void fillProductMenu(QMenu* menu, const PosProduct& product, const ProductCardActions& actions,
                     bool withEdit);

// The read-only sheet of one product: its image, name and state, the price panel, its facts, the
// gallery, description, variants, packaging levels, units, modifier groups, specifications and
// barcodes, each shown only when the product has it.
class ProductDetailSheet final : public ProductsSheet {
    Q_OBJECT
public:
    ProductDetailSheet(PosProduct product, bool mayManage, ProductCardActions actions, FormatContext format,
                       QUrl serviceBaseUrl, QStringList mediaFolders, QWidget* parent);

    QPushButton* editButton() const { return edit_; }
    QPushButton* menuButton() const { return menuButton_; }
    // The titles of the blocks shown, in order (for tests).
    QStringList blockTitles() const;

private:
    QHBoxLayout* buildHeader(const AppLocalizations& t, const ProductDetailView& view,
                             const PosThumbnailSource& image, bool mayManage);
    QWidget* buildPricePanel(const AppLocalizations& t, const ProductDetailView& view, QWidget* content);
    QWidget* buildGallery(const ProductDetailView& view, QWidget* content);
    QWidget* buildVariantTable(const ProductDetailView& view, QWidget* content);
    QWidget* buildModifierGroups(const ProductDetailView& view, QWidget* content);
    void addBlock(QWidget* content, const QString& title, QWidget* block);

    PosProduct product_;
    ProductCardActions actions_;
    PosThumbnailCache* thumbnails_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QStringList blocks_;
};

}  // namespace nelvo
