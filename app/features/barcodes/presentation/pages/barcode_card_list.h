#pragma once

#include "design_system/display/uniform_row_list_view.h"
#include "features/barcodes/presentation/components/barcode_card_parts.h"
#include "features/barcodes/presentation/components/barcode_preview.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

namespace nelvo {

// What one painted card shows; built for a row only while it is on screen.
struct BarcodeCardButton {
    QString id;
    QString label;
    bool enabled = true;
    bool filled = false;
};
struct BarcodeCardChip {
    QString label;
    BarcodeTone tone = BarcodeTone::muted;
};
struct BarcodeCardSpec {
    QString title;
    QStringList lines;
    QString status;
    BarcodeTone statusTone = BarcodeTone::muted;
    std::optional<BarcodePreviewContent> preview;
    QString code;  // drawn left to right
    QString summary;
    std::vector<BarcodeCardChip> chips;
    std::vector<BarcodeCardButton> buttons;
};

// The cards of a long list: a count and a way to describe row i; nothing is built per row ahead.
class BarcodeCardListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using Describe = std::function<BarcodeCardSpec(int row)>;
    explicit BarcodeCardListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(int count, Describe describe);
    BarcodeCardSpec describe(int row) const { return describe_ ? describe_(row) : BarcodeCardSpec{}; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int count_ = 0;
    Describe describe_;
};

class BarcodeCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BarcodeCardDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    static constexpr int kPreviewHeight = 52;
    // The card's parts within the row's rectangle.
    struct Geometry {
        QRect card;
        QRect status;
        QRect preview;
        std::vector<QRect> buttons;
    };
    static Geometry layout(const BarcodeCardSpec& spec, const QRect& row, const QFontMetrics& metrics,
                           Qt::LayoutDirection direction);
    static int heightFor(const BarcodeCardSpec& spec, const QFontMetrics& metrics);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void buttonClicked(int row, const QString& buttonId, const QPoint& globalPosition);
};

// A list of cards of one height (the first card's), placed by arithmetic: a reset or a scroll
// costs the same for 400,000 rows as for ten, and only the cards on screen are described.
class BarcodeCardListView final : public UniformRowListView {
    Q_OBJECT
public:
    explicit BarcodeCardListView(QWidget* parent = nullptr);
    BarcodeCardListModel* cards() const { return model_; }
    BarcodeCardDelegate* delegate() const { return delegate_; }
    // Presses the button `buttonId` of `row` as a click on it does (tests and key handling).
    bool pressButton(int row, const QString& buttonId);
    void setRows(int count, BarcodeCardListModel::Describe describe);

signals:
    void buttonClicked(int row, const QString& buttonId, const QPoint& globalPosition);

protected:
    void changeEvent(QEvent* event) override;

private:
    void measureRows();

    BarcodeCardListModel* model_;
    BarcodeCardDelegate* delegate_;
};

}  // namespace nelvo
