/*
 * Writes a document to one fixed subfolder of the temporary location, then asks the desktop to
 * open it from there. The file is left in place, since the opening application reads it after this
 * call returns.
 */
#include "platform/files/desktop_file_share.h"

#include "platform/files/safe_file_name.h"
#include "platform/files/save_file_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace nelvo {

bool shareFileWithDesktop(const QByteArray& bytes, const QString& fileName) {
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString sub = QStringLiteral("nelvo-shared");
    if (!folder.mkpath(sub) || !folder.cd(sub)) {
        throw FileWriteFailed(
            QStringLiteral("Could not make the folder %1").arg(folder.filePath(sub)).toStdString());
    }
    // Sharing the same name again reuses this path and replaces the earlier copy.
    const QString path = folder.filePath(safeFileName(fileName, QStringLiteral("document.pdf")));
    writeFileReplacing(path, bytes);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace nelvo
