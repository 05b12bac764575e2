#pragma once

#include "features/operations/presentation/pages/inventory_lists.h"

#include <QFrame>

#include <vector>

namespace nelvo {

// A full-width card-coloured surface with a divider-coloured border and rounded corners around one
// child: the frame of the placeholders a pending sheet or dialog shows.
class InventoryPendingSurface final : public QFrame {
    Q_OBJECT
public:
    explicit InventoryPendingSurface(QWidget* child, QWidget* parent = nullptr);
};

// Shimmering placeholder bars stacked 12 apart: each of its height, of its width (0: the full
// width), at the start or the end of the line.
class InventoryPlaceholderBars final : public InventoryShimmer {
    Q_OBJECT
public:
    struct Bar {
        int height = 14;
        int width = 0;
        bool atEnd = false;
    };
    explicit InventoryPlaceholderBars(std::vector<Bar> bars, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    std::vector<QRectF> blocks() const override;

private:
    std::vector<Bar> bars_;
};

}  // namespace nelvo
