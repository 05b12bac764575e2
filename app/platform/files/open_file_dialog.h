#pragma once

#include "core/state/provider.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace nelvo {

// A file the user picked, read whole.
struct ChosenFile {
    QString name{};
    QByteArray bytes{};
};

// The system's open-file dialog for one file of the given extensions ("csv"), with its contents:
// none when the user cancelled. Tests inject their own answer.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    virtual QCoro::Task<std::optional<ChosenFile>> chooseFile(QWidget* parent, QStringList extensions) = 0;
};

// A picked file that could not be read; its message names the file and the system's reason.
class FileReadFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Over QFileDialog, opened window-modal so the event loop keeps running while it is shown.
class QtOpenFileDialog final : public OpenFileDialog {
public:
    QCoro::Task<std::optional<ChosenFile>> chooseFile(QWidget* parent, QStringList extensions) override;
};

inline const Provider<std::shared_ptr<OpenFileDialog>> openFileDialogProvider{
    "openFileDialogProvider",
    [](Ref&) -> std::shared_ptr<OpenFileDialog> { return std::make_shared<QtOpenFileDialog>(); }};

}  // namespace nelvo
