#pragma once

#include <QCoroTask>

class QWidget;

namespace nelvo {

class ProviderContainer;

// When the till stopped after storing a sale and before printing its receipt, offers that receipt
// once: a dialog names the sale and prints it as a reprint from the sale's details would. Nothing
// when no receipt is owed or the owed sale was never stored.
QCoro::Task<void> offerOwedReceipt(QWidget* context, ProviderContainer& container);

}  // namespace nelvo
