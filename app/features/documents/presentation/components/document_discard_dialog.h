#pragma once

#include <QCoroTask>

class QWidget;

namespace nelvo {

// Asks whether to give up a change the service refused; true when the user confirms.
QCoro::Task<bool> confirmDocumentDiscard(QWidget* context);

}  // namespace nelvo
