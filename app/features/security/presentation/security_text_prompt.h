#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace nelvo {

// A small dialog asking for one text (a device label, a passkey name): the
// field holds `initial` and has the focus. The trimmed text on `confirm`, none
// on Cancel or Escape.
QCoro::Task<std::optional<QString>> askSecurityText(QWidget* parent, QString title, QString label,
                                                    QString initial, QString confirm);

}  // namespace nelvo
