#pragma once

#include "core/state/provider.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace nelvo {

// The system's open-file dialog asked for one image: the chosen path, or none when the user
// cancelled. Tests inject their own answer.
class OpenImageFileDialog {
public:
    virtual ~OpenImageFileDialog() = default;
    virtual QCoro::Task<std::optional<QString>> chooseImage(QWidget* parent, QString title) = 0;
};

// Over QFileDialog, opened window-modal so the event loop keeps running while it is shown.
class QtOpenImageFileDialog final : public OpenImageFileDialog {
public:
    QCoro::Task<std::optional<QString>> chooseImage(QWidget* parent, QString title) override;
};

inline const Provider<std::shared_ptr<OpenImageFileDialog>> openImageFileDialogProvider{
    "openImageFileDialogProvider",
    [](Ref&) -> std::shared_ptr<OpenImageFileDialog> { return std::make_shared<QtOpenImageFileDialog>(); }};

}  // namespace nelvo
