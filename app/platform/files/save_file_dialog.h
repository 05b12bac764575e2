#pragma once

#include "core/state/provider.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace nelvo {

// What the user is asked when something is saved to a file of their choosing.
struct SaveFileRequest {
    QString title{};
    // Offered as the file name, in the user's documents folder.
    QString suggestedName{};
    // One extension without the dot ("pdf"); the dialog offers only files of it.
    QString extension{};
};

// The system's save-file dialog: the path the user chose, or none when they cancelled. Tests
// inject their own answer.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual QCoro::Task<std::optional<QString>> choosePath(QWidget* parent, SaveFileRequest request) = 0;
};

// Over QFileDialog, opened window-modal so the event loop keeps running while it is shown.
class QtSaveFileDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choosePath(QWidget* parent, SaveFileRequest request) override;
};

inline const Provider<std::shared_ptr<SaveFileDialog>> saveFileDialogProvider{
    "saveFileDialogProvider",
    [](Ref&) -> std::shared_ptr<SaveFileDialog> { return std::make_shared<QtSaveFileDialog>(); }};

// A file that could not be written; its message names the path and the system's reason.
class FileWriteFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path`, replacing any file there. The new content appears whole or not at all:
// a full disk or a failed write leaves the old file as it was. Throws FileWriteFailed.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

}  // namespace nelvo
