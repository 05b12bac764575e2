#pragma once

#include <QByteArray>
#include <QString>

namespace nelvo {

// A file name made safe to use inside a folder of ours: path separators, control characters and
// characters that Windows refuses become "_", leading dots and blanks go, and an empty result
// becomes `fallback`. Document numbers come from the service, so they never reach a path as they are.
QString safeFileName(const QString& name, const QString& fallback);

// Hands a document to the desktop: the bytes go to a temporary file of ours under a safe form of
// `fileName`, which the desktop opens with the user's application for it. True when the desktop
// took it. Throws FileWriteFailed when the file cannot be written.
bool shareFileWithDesktop(const QByteArray& bytes, const QString& fileName);

}  // namespace nelvo
