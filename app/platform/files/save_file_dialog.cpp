/*
 * Asks where to save, and separately writes bytes to a path. The two halves are independent:
 * choosing a path writes nothing, and the caller passes the chosen path on to the writer.
 */
#include "platform/files/save_file_dialog.h"

#include "platform/files/file_dialog_answer.h"
#include "platform/files/safe_file_name.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace nelvo {

QCoro::Task<std::optional<QString>> QtSaveFileDialog::choosePath(QWidget* parent, SaveFileRequest request) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(parent, request.title,
                                   QDir(folder).filePath(safeFileName(request.suggestedName, QString())));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.extension.isEmpty()) {
        // The extension "pdf" gives the filter "PDF (*.pdf)", and the default suffix turns a typed
        // "report" into "report.pdf".
        dialog->setNameFilter(
            QStringLiteral("%1 (*.%2)").arg(request.extension.toUpper(), request.extension));
        dialog->setDefaultSuffix(request.extension);
    }
    QCoro::Task<std::optional<QString>> answering = chosenPathOf(dialog);
    co_return co_await std::move(answering);
}

void writeFileReplacing(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileWriteFailed(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
    }
    // QSaveFile collects the bytes in a temporary file, and commit() moves it over the target. A
    // short write skips the commit, so the old file stays.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // Copied before cancelWriting, which may change the file's error state.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteFailed(QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
    }
}

}  // namespace nelvo
