#pragma once

#include <QCoroTask>

class QWidget;

namespace nelvo {

// "Reset local security?": true for "Sign out and reset", false for Cancel.
QCoro::Task<bool> confirmSecurityReset(QWidget* parent);

}  // namespace nelvo
