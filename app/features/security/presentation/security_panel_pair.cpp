/*
 * Switches one box layout between a row and a column as the widget's width crosses
 * kSideBySideWidth. A missing right panel is replaced by an empty widget marked with a property,
 * which arrange shows only in the row, so that the left panel keeps to its half.
 */
#include "features/security/presentation/security_panel_pair.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace nelvo {

SecurityPanelPair::SecurityPanelPair(QWidget* left, QWidget* right, QWidget* parent) : QWidget(parent) {
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(18);
    layout_->addWidget(left, 1, Qt::AlignTop);
    spacer_ = right ? right : new QWidget(this);
    layout_->addWidget(spacer_, 1, Qt::AlignTop);
    spacer_->setVisible(right != nullptr);
    if (!right) {
        spacer_->setProperty("emptyHalf", true);
    }
    arrange(width());
}

void SecurityPanelPair::arrange(int width) {
    const bool wide = width >= kSideBySideWidth;
    // Most resizes stay on one side of the limit and end here; 1079 stacks the panels, 1080 sets
    // them side by side.
    if (wide == sideBySide_ &&
        layout_->direction() == (wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
        return;
    }
    sideBySide_ = wide;
    layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (spacer_->property("emptyHalf").toBool()) {
        // The empty half keeps its room only beside the other.
        spacer_->setVisible(wide);
    }
}

void SecurityPanelPair::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

}  // namespace nelvo
