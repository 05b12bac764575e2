#pragma once

#include <QLayout>
#include <QList>

namespace nelvo {

// Lays its items out in rows, starting a new row when the next item would not fit; rows run from
// the start edge, right to left in a right-to-left layout. Its height follows its width.
class WrapLayout final : public QLayout {
public:
    explicit WrapLayout(QWidget* parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // Removes and deletes every item and its widget.
    void clear();
    // Centres each row in the width instead of starting it at the start edge.
    void setCentred(bool centred) { centred_ = centred; }
    // Places each row against the end edge (the right one left to right). The widget must be given
    // its width by its parent's layout: alone, it asks only for its widest item.
    void setEndAligned(bool endAligned) { endAligned_ = endAligned; }

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontal_;
    int vertical_;
    bool centred_ = false;
    bool endAligned_ = false;
};

}  // namespace nelvo
