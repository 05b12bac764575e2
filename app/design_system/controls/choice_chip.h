#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace nelvo {

// A choice chip is a 32 px pill; rows that hold chips size themselves by it.
inline constexpr int kChoiceChipHeight = 32;

// A checkable pill that the app's style sheet draws as a choice chip: plain when unchecked, in the
// brand tint when checked. Every row of filter or preset chips is made of these.
QPushButton* makeChoiceChip(const QString& label, QWidget* parent = nullptr);

}  // namespace nelvo
