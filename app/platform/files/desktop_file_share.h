#pragma once

#include "platform/files/safe_file_name.h"

#include <QByteArray>
#include <QString>

namespace nelvo {

// Hands a document to the desktop: the bytes go to a temporary file of ours under a safe form of
// `fileName`, which the desktop opens with the user's application for it. True when the desktop
// took it. Throws FileWriteFailed when the file cannot be written.
bool shareFileWithDesktop(const QByteArray& bytes, const QString& fileName);

}  // namespace nelvo
