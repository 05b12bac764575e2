#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QFileDialog;

namespace nelvo {

// The one way the application shows a system file dialog: window-modal, opened with open() so no
// event loop nests, deleted once answered. The path the user chose, or none when they cancelled
// (or the dialog went with its window).
QCoro::Task<std::optional<QString>> chosenPathOf(QFileDialog* dialog);

}  // namespace nelvo
