#pragma once

#include <QLayout>
#include <QList>

namespace nelvo {

// Equal columns by the width offered: 3 from 1100 logical pixels, 2 from 720, else 1; cells flow
// left to right and wrap, 12 pixels apart both ways.
class ProductEditorFieldGrid final : public QLayout {
public:
    static constexpr int kGap = 12;
    static int columnsFor(int width);

    explicit ProductEditorFieldGrid(QWidget* parent = nullptr);
    ~ProductEditorFieldGrid() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int laidOutWidth_ = 0;
};

}  // namespace nelvo
