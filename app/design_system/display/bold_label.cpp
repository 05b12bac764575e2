/*
 * Builds a NelvoText label, then makes it bold and start-aligned.
 */
#include "design_system/display/bold_label.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"

#include <QFont>
#include <QLabel>

namespace nelvo {

QLabel* boldLabel(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* label = NelvoText::label(text, style, parent);
    // Starting from the label's own font keeps its other attributes.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    keepStartAligned(label);
    return label;
}

}  // namespace nelvo
