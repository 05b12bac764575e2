#pragma once

#include "design_system/overlay/window_overlay.h"

#include <QCoroTask>
#include <QPointer>

class QDialog;

namespace nelvo {

// A dialog shown inside its window instead of as a window of its own: the window is dimmed and the
// dialog sits on a card in its middle. A separate translucent window needs a compositor to be seen
// at all; inside the window Qt draws everything itself. Presses beside the card reach nothing
// beneath. The layer owns the dialog and goes when the dialog finishes (accept, reject, Escape).
class InWindowDialogLayer final : public WindowOverlay {
    Q_OBJECT

public:
    // Takes ownership of `dialog`, shows it and gives it the focus.
    InWindowDialogLayer(QWidget* window, QDialog* dialog);

    QDialog* dialog() const { return dialog_; }
    // Where the card is drawn, in the layer's coordinates.
    QRect cardRect() const;

protected:
    void windowResized() override { placeDialog(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeDialog();

    QPointer<QDialog> dialog_;
};

// Shows `dialog` over the window of `parent` in a new layer; returns the dialog.
template <class D>
D* showInWindow(QWidget* parent, D* dialog) {
    new InWindowDialogLayer(parent->window(), dialog);
    return dialog;
}

// Shows `dialog` as showInWindow does and answers its result once it finished; a dialog deleted
// before it finished answers QDialog::Rejected. Read the dialog's fields from its `finished`
// signal: the layer deletes it as it finishes.
QCoro::Task<int> showInWindowUntilFinished(QWidget* parent, QDialog* dialog);

// The result of `dialog` once it finished, however it is shown; QDialog::Rejected for a dialog
// deleted before it finished (or already gone). The waiter goes on even when whoever shows the
// dialog deletes it as it finishes.
QCoro::Task<int> dialogFinished(QDialog* dialog);

}  // namespace nelvo
