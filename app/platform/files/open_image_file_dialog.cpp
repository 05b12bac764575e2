/*
 * Lets the user pick one existing image, starting in the pictures folder, and returns its path
 * without opening it. All setup precedes chosenPathOf, which shows the dialog and schedules its
 * deletion.
 */
#include "platform/files/open_image_file_dialog.h"

#include "platform/files/file_dialog_answer.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace nelvo {

QCoro::Task<std::optional<QString>> QtOpenImageFileDialog::chooseImage(QWidget* parent, QString title) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    auto* dialog = new QFileDialog(parent, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    QCoro::Task<std::optional<QString>> answering = chosenPathOf(dialog);
    co_return co_await std::move(answering);
}

}  // namespace nelvo
