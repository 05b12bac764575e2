#pragma once

#include <QCoroTask>

class QWidget;

namespace nelvo {

class NelvoSheet;

// Shows `sheet` as a modal bottom sheet over the window of `context`, above every layer opened
// before it, and answers its result once it has closed, however it closed (done(), a press beside
// it, Escape). The layer owns the sheet and deletes it as it closes.
QCoro::Task<int> showMarketplaceSheet(QWidget* context, NelvoSheet* sheet);

}  // namespace nelvo
