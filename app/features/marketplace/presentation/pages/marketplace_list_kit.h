#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QRect>
#include <QStringList>

class QPainter;

#include <algorithm>
#include <functional>

namespace nelvo {

QColor marketplaceRgb(QRgb value);
// `rect` mirrored inside `outer` for right-to-left layouts.
QRect marketplaceVisual(const QRect& rect, const QRect& outer, bool rightToLeft);
// A row's rounded card on the theme's surface, lighter while the pointer is over it.
void marketplacePaintCardFrame(QPainter* painter, const QRect& frame, bool hovered, qreal radius);
// A fully rounded status badge: the text in the status colour on a light tint of it.
void marketplacePaintStatusBadge(QPainter* painter, const QRect& badge, const QString& text,
                                 const QColor& colour, const QFont& font);
// A row of chips from the start edge of `line` (mirrored inside `outer` for right-to-left), each
// its text on a light rounded pill; those that do not fit are left out. Each pill is copied from
// a kept drawing.
void marketplacePaintChips(QPainter* painter, const QStringList& chips, const QFont& font, const QRect& line,
                           const QRect& outer, bool rightToLeft);
// What every marketplace list is alike: rows of one height painted by its delegate on the tab's
// background, hover shown, nothing selected.
void marketplaceStyleListView(QListView* view);

// The rows of a list, each made when it is painted, so a list of any length costs only the rows on
// screen. `describe` gives a row's text for its display and accessible roles.
template <class Row>
class MarketplaceRowModel : public QAbstractListModel {
public:
    using Source = std::function<Row(int row)>;
    using Describe = QString (*)(const Row&);

    explicit MarketplaceRowModel(Describe describe, QObject* parent = nullptr)
        : QAbstractListModel(parent), describe_(describe) {}

    void setSource(int count, Source source) {
        beginResetModel();
        count_ = std::max(0, count);
        source_ = std::move(source);
        endResetModel();
    }
    Row rowAt(int row) const { return source_ && row >= 0 && row < count_ ? source_(row) : Row{}; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        return describe_(rowAt(index.row()));
    }

private:
    Describe describe_;
    int count_ = 0;
    Source source_;
};

}  // namespace nelvo
