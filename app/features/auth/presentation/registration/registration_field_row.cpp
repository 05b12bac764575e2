/*
 * Lays out one or two widgets in a grid and moves the second between the cell below and the cell
 * beside the first as the width changes. Each resize asks registration_layout for the mode, and
 * arrange touches the grid only when that mode differs.
 */
#include "features/auth/presentation/registration/registration_field_row.h"

#include "features/auth/presentation/registration/registration_layout.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace nelvo {

RegistrationFieldRow::RegistrationFieldRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)), first_(first), second_(second) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(registration_layout::kFieldGap);
    grid_->setVerticalSpacing(registration_layout::kFieldGap);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid_->addWidget(first_, 0, 0, Qt::AlignTop);
    if (second_) {
        // Starts stacked to agree with sideBySide_ being false, since arrange skips a mode it
        // believes is already set.
        grid_->addWidget(second_, 1, 0, Qt::AlignTop);
    }
}

void RegistrationFieldRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(registration_layout::fieldsSideBySide(event->size().width()));
}

void RegistrationFieldRow::arrange(bool sideBySide) {
    if (!second_ || sideBySide == sideBySide_) {
        return;
    }
    sideBySide_ = sideBySide;
    grid_->removeWidget(second_);
    if (sideBySide) {
        grid_->addWidget(second_, 0, 1, Qt::AlignTop);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        grid_->addWidget(second_, 1, 0, Qt::AlignTop);
        // The emptied column 1 must lose its stretch, or it would keep taking half the width.
        grid_->setColumnStretch(1, 0);
    }
}

}  // namespace nelvo
