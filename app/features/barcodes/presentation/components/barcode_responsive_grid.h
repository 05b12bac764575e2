/*
 * A layout that refolds its fields as its width changes and reports the height each width needs,
 * so a parent can reserve the room before placing it.
 */
#pragma once

#include <QLayout>
#include <QList>

namespace nelvo {

// Fields in one column below 640 wide, two from 640, three from 1000, with 12 between fields and
// between rows.
class BarcodeResponsiveGrid final : public QLayout {
public:
    static constexpr int kSpacing = 12;
    static int columnsFor(int width);
    static int fieldWidth(int width);

    explicit BarcodeResponsiveGrid(QWidget* parent = nullptr);
    ~BarcodeResponsiveGrid() override;

    // Takes ownership; the destructor deletes the items still held.
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    // Passes ownership to the caller, or returns null when the index is out of range.
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    // Returns the height needed; moves the items only when `apply` is true.
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
};

}  // namespace nelvo
