#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace nelvo {

// The session page's decision dialogs, shown in the window of `parent`. Each calls back only when
// confirmed, and only while `parent` lives.

// Asks for the reason of a reject or cancel; confirming needs a reason that is not blank.
void askCountDecisionReason(QWidget* parent, const QString& title,
                            std::function<void(QString reason)> decided);

// Asks for the approval's reason code and note.
void askCountApproval(QWidget* parent, std::function<void(QString code, QString note)> approved);

}  // namespace nelvo
