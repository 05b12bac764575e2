#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace nelvo {

// A pill: the style sheet's 16 px radius on a 32 px chip.
inline constexpr int kProductsChipHeight = 32;

// The page's style sheet rule for its chips (the inactive switch and the category chips).
QString productsChipStyle();
// A checkable chip that rule draws.
QPushButton* makeProductsChip(const QString& label, QWidget* parent);

}  // namespace nelvo
