#pragma once

#include "core/format/format_context.h"

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QUrl>

#include <unordered_map>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class PosThumbnailCache;
struct PosThumbnailSource;
struct PosProduct;

// Paints the sale page's product cards straight from the grid model: no widget per product.
class PosProductCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Inputs {
        FormatContext format{};
        std::function<std::optional<std::string>()> activeBranchId{};
        QUrl serviceBaseUrl{};
        QStringList mediaFolders{};
    };

    PosProductCardDelegate(Inputs inputs, PosThumbnailCache* thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The size of every card; the page sets it from the grid's width.
    void setTileSize(QSize size) { tileSize_ = size; }
    // The page passes the container's format on whenever it changes.
    void setFormat(FormatContext format) { inputs_.format = std::move(format); }
    QSize tileSize() const { return tileSize_; }

    // The texts of a card, for the page's tests and its accessibility names.
    QString priceText(const PosProduct& product) const;
    QString stockText(const PosProduct& product, const QObject* context) const;

private:
    // The card's frame and image placeholder (or, while loading, its placeholder blocks), drawn once
    // per size and look: a paint copies it instead of filling rounded shapes for every card.
    QPixmap chrome(QSize size, const QPalette& palette, bool hovered, bool loaded, qreal ratio) const;
    // The badge of a product that needs configuration.
    QPixmap badge(const QPalette& palette, qreal ratio) const;
    // The thumbnail covering its rounded square, or a null pixmap while none can be shown.
    QPixmap thumbnail(const PosThumbnailSource& source, qreal ratio) const;

    Inputs inputs_;
    PosThumbnailCache* thumbnails_;
    QSize tileSize_{200, 202};
    mutable std::unordered_map<QString, QPixmap> chromes_;
    mutable QCache<QString, QPixmap> covers_{400};
};

inline constexpr QRgb kPosStockOutColour = 0xFFB1452F;
inline constexpr QRgb kPosStockLowColour = 0xFFB17A00;

}  // namespace nelvo
