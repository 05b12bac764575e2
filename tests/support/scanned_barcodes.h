#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace nelvo::test {

// Whether zbarimg, the decoder that reads printed barcodes here, is installed.
inline bool barcodeDecoderInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// What a scanner reads off the first page of the PDF printed at `dpi`: one entry per code found,
// as zbarimg names it ("EAN-13:6001234567899", "CODE-128:MF-10"); empty when nothing decodes.
inline QStringList scannedBarcodes(const QByteArray& pdf, int dpi) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("label.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    file.close();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-gray"),
                  file.fileName(), dir.filePath(QStringLiteral("page"))});
    render.waitForFinished(60000);
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    if (pages.isEmpty()) {
        return {};
    }
    QProcess decode;
    decode.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.filePath(pages.front())});
    decode.waitForFinished(60000);
    return QString::fromUtf8(decode.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace nelvo::test
