/*
 * Asks for one existing file and loads it into memory. The dialog is configured first and then
 * handed to chosenPathOf, which shows it and schedules its deletion, so it must not be touched
 * after that. Cancelling gives no value, while a file that cannot be opened throws.
 */
#include "platform/files/open_file_dialog.h"

#include "platform/files/file_dialog_answer.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace nelvo {

QCoro::Task<std::optional<ChosenFile>> QtOpenFileDialog::chooseFile(QWidget* parent, QStringList extensions) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    // The extensions "csv" and "txt" give the filter "CSV/TXT (*.csv *.txt)"; an empty list leaves
    // the dialog unfiltered.
    if (!patterns.isEmpty()) {
        dialog->setNameFilter(QStringLiteral("%1 (%2)").arg(extensions.join(QLatin1Char('/')).toUpper(),
                                                            patterns.join(QLatin1Char(' '))));
    }
    QCoro::Task<std::optional<QString>> answering = chosenPathOf(dialog);
    const std::optional<QString> chosen = co_await std::move(answering);
    if (!chosen) {
        co_return std::nullopt;
    }
    const QString path = *chosen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileReadFailed(
            QStringLiteral("Could not read %1: %2").arg(path, file.errorString()).toStdString());
    }
    co_return ChosenFile{.name = QFileInfo(path).fileName(), .bytes = file.readAll()};
}

}  // namespace nelvo
