#pragma once

#include <QDialog>

namespace nelvo {

// Shows a dialog over its parent window without blocking the caller; it deletes itself when
// closed. The shortcut dialogs all open this way, so a shortcut handler never waits on them.
template <class D>
D* showWindowModal(D* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

}  // namespace nelvo
