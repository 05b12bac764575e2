/*
 * Provides a framed surface around one child and a column of placeholder bars, whose sizeHint()
 * and blocks() stack the bars by the same gap rule and must change together.
 */
#include "features/operations/presentation/pages/inventory_pending_views.h"

#include "design_system/theme/nelvo_theme.h"

#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr int kBarGap = 12;

}  // namespace

InventoryPendingSurface::InventoryPendingSurface(QWidget* child, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("inventoryPendingSurface"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setStyleSheet(QStringLiteral("#inventoryPendingSurface { background: %1; border: 1px solid %2; "
                                 "border-radius: 16px; }")
                      .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(child);
}

InventoryPlaceholderBars::InventoryPlaceholderBars(std::vector<Bar> bars, QWidget* parent)
    : InventoryShimmer(parent), bars_(std::move(bars)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize InventoryPlaceholderBars::sizeHint() const {
    int height = 0;
    int width = 0;
    for (const Bar& bar : bars_) {
        // The gap goes before each bar but the first: heights 16 and 20 give 16 + 12 + 20 = 48. No
        // bars give 0.
        height += bar.height + (height > 0 ? kBarGap : 0);
        width = std::max(width, bar.width);
    }
    return {std::max(width, 120), height};
}

std::vector<QRectF> InventoryPlaceholderBars::blocks() const {
    std::vector<QRectF> out;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double y = 0;
    for (const Bar& bar : bars_) {
        // A bar without a positive width fills the widget; a wider one is cut to it.
        const double w = bar.width > 0 ? std::min<double>(bar.width, width()) : width();
        // Right-to-left layout swaps the sides: in a width of 300, an 80 px bar at the end starts
        // at 220, or at 0 when mirrored.
        const bool right = bar.atEnd != rtl;
        out.emplace_back(right ? width() - w : 0, y, w, bar.height);
        y += bar.height + kBarGap;
    }
    return out;
}

}  // namespace nelvo
