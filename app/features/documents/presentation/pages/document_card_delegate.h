#pragma once

#include <QRgb>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace nelvo {

// What one result card shows: the number in bold with its chips, then up to three lines, the last
// in small type.
struct DocumentCardChip {
    QString label;
    QRgb tone = 0;
};
struct DocumentCardContent {
    QString title;
    std::vector<DocumentCardChip> chips;
    std::vector<QString> lines;
    bool smallLastLine = false;
};

// Paints the documents page's result cards (rounded, outlined, chevron at the end; below the
// content when the card is narrower than 560) from the content a function gives for a row.
class DocumentCardDelegate final : public QStyledItemDelegate {
public:
    using ContentOf = std::function<DocumentCardContent(const QModelIndex&)>;
    explicit DocumentCardDelegate(ContentOf contentOf, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ContentOf contentOf_;
};

}  // namespace nelvo
