#include "platform/files/desktop_file_share.h"

#include "platform/files/save_file_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace nelvo {

QString safeFileName(const QString& name, const QString& fallback) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        cleaned.append(c.category() == QChar::Other_Control || refused.contains(c) ? QChar(u'_') : c);
    }
    qsizetype start = 0;
    while (start < cleaned.size() && (cleaned[start] == u'.' || cleaned[start].isSpace())) {
        ++start;
    }
    cleaned = cleaned.mid(start).trimmed();
    return cleaned.isEmpty() ? fallback : cleaned;
}

bool shareFileWithDesktop(const QByteArray& bytes, const QString& fileName) {
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString sub = QStringLiteral("nelvo-shared");
    if (!folder.mkpath(sub) || !folder.cd(sub)) {
        throw FileWriteFailed(
            QStringLiteral("Could not make the folder %1").arg(folder.filePath(sub)).toStdString());
    }
    const QString path = folder.filePath(safeFileName(fileName, QStringLiteral("document.pdf")));
    writeFileReplacing(path, bytes);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace nelvo
