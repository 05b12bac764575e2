/*
 * Writes the PDF to a temporary folder, runs pdftotext on it and returns its standard output as
 * UTF-8 text; a failed write, timeout or non-zero exit code gives an empty string.
 */
#include "pdf_text.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace nelvo::test {

QString pdfText(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    // Closing flushes buffered bytes, so the other process reads the complete document.
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace nelvo::test
