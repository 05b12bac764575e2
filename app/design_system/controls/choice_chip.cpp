/*
 * Builds a checkable push button and sets the nelvoRole property that marks it as a chip for
 * styling.
 */
#include "design_system/controls/choice_chip.h"

#include <QPushButton>

namespace nelvo {

QPushButton* makeChoiceChip(const QString& label, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("nelvoRole", QStringLiteral("chip"));
    return chip;
}

}  // namespace nelvo
