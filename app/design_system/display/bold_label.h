#pragma once

#include "design_system/theme/nelvo_text_style.h"

#include <QString>

class QLabel;
class QWidget;

namespace nelvo {

// A label of the style in bold that starts where the reading direction starts, also for Latin
// codes and names shown in Arabic.
QLabel* boldLabel(const QString& text, NelvoTextStyle style, QWidget* parent);

}  // namespace nelvo
