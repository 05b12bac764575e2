#pragma once

#include "features/sale/presentation/controllers/pos_floating_header.h"

#include <QWidget>

class QAbstractItemView;

namespace nelvo {

// The catalogue card's scrolling body: the header above the content, and, while the content is the
// product grid, the header floating over the grid's leading band so that it scrolls away with the
// tiles and comes back as soon as the cashier scrolls up.
class PosFloatingHeaderBody final : public QWidget {
    Q_OBJECT
public:
    // `grid` is one of the pages of `content`; its leading band is set to the header's height.
    PosFloatingHeaderBody(QWidget* header, QWidget* content, QAbstractItemView* grid, int headerExtent,
                          QWidget* parent = nullptr);

    // Whether the grid shows (the header floats over it) or another page (the header stands above).
    void setFloating(bool floating);
    bool isFloating() const { return floating_; }
    // How far the header sits above its place now: 0 shown, its height gone.
    int headerHidden() const { return floating_ ? state_.hidden() : 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* header_;
    QWidget* content_;
    QAbstractItemView* grid_;
    PosFloatingHeader state_;
    bool floating_ = false;
};

}  // namespace nelvo
