#pragma once

#include "core/format/format_context.h"

#include <QCache>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QUrl>

#include <functional>

namespace nelvo {

class PosThumbnailCache;
struct PosProduct;

// Paints the products page's cards straight from the grid model: the image with the state pill
// over its corner, the name, category, brand, the variant count or SKU, the price above the stock
// and, for users who may manage products, the menu button. No widget per product.
class ProductsCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 312;
    static constexpr int kImageHeight = 132;

    struct Inputs {
        FormatContext format{};
        QUrl serviceBaseUrl{};
        QStringList mediaFolders{};
        // Whether the cards carry the menu button.
        std::function<bool()> showsMenu{};
        std::function<QString(const char* key)> text{};
    };

    ProductsCardDelegate(Inputs inputs, PosThumbnailCache* thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the menu button of a card drawn in `tile` sits (empty while cards carry none).
    QRect menuRect(const QRect& tile, Qt::LayoutDirection direction) const;

    // The card's texts, for the page's tests and accessibility names.
    QString priceText(const PosProduct& product) const;
    QString stockText(const PosProduct& product) const;
    void setFormat(FormatContext format) { inputs_.format = std::move(format); }

private:
    QPixmap cover(const PosProduct& product, QSize size, qreal ratio) const;

    Inputs inputs_;
    PosThumbnailCache* thumbnails_;
    mutable QCache<QString, QPixmap> covers_{200};
};

// "Stock: 12" or "Stock: ∞", with the colour it is drawn in (0 for the default colour).
struct ProductsStockLabel {
    QString text;
    QRgb colour = 0;
};
ProductsStockLabel productsStockLabel(const FormatContext& format, const QString& stockWord,
                                      double stockOnHand, double stockThresholdLow, bool trackInventory);

}  // namespace nelvo
