#include "platform/files/open_file_dialog.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace nelvo {

QCoro::Task<std::optional<ChosenFile>> QtOpenFileDialog::chooseFile(QWidget* parent, QStringList extensions) {
    QPointer<QFileDialog> dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    if (!patterns.isEmpty()) {
        dialog->setNameFilter(QStringLiteral("%1 (%2)").arg(extensions.join(QLatin1Char('/')).toUpper(),
                                                            patterns.join(QLatin1Char(' '))));
    }
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QString path;
    if (dialog) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            path = files.front();
        }
        dialog->deleteLater();
    }
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileReadFailed(
            QStringLiteral("Could not read %1: %2").arg(path, file.errorString()).toStdString());
    }
    co_return ChosenFile{.name = QFileInfo(path).fileName(), .bytes = file.readAll()};
}

}  // namespace nelvo
