#pragma once

#include "features/operations/presentation/components/counting/count_session_views.h"

class QWidget;

namespace nelvo {

// The session page's header card: name and number, the status pill, the progress and the three
// small figures.
QWidget* countSessionHeaderCard(const CountSessionHeaderView& view, const AppLocalizations& texts,
                                QWidget* parent);

// One row of the recent activity: the event's icon on a wash of the primary colour, its label,
// who and when, and the quantity it moved.
QWidget* countEventRow(const CountEventRowView& view, QWidget* parent);

}  // namespace nelvo
