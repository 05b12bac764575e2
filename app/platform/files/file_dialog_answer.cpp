/*
 * Shows a prepared file dialog and suspends until it finishes, then turns the result into an
 * optional path.
 */
#include "platform/files/file_dialog_answer.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace nelvo {

QCoro::Task<std::optional<QString>> chosenPathOf(QFileDialog* shown) {
    // Becomes null if the parent window destroys the dialog during the wait.
    QPointer<QFileDialog> dialog = shown;
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            chosen = files.front();
        }
        // Deferred because this coroutine can resume inside the dialog's own finished signal.
        dialog->deleteLater();
    }
    co_return chosen;
}

}  // namespace nelvo
