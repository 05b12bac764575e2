#pragma once

#include "design_system/overlay/in_window_placement.h"
#include "design_system/overlay/window_overlay.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

namespace nelvo {

// A dialog shown inside its window instead of as a window of its own: the window is dimmed and the
// dialog sits on a card in its middle, or on one of its edges as a sheet. A separate window falls
// behind the main one or opens partly off screen, and a translucent one needs a compositor to be
// seen at all; inside the window Qt draws everything itself. Presses beside the card reach nothing
// beneath. The layer owns the dialog and goes when the dialog finishes (accept, reject, Escape).
class InWindowDialogLayer final : public WindowOverlay {
    Q_OBJECT

public:
    // Takes ownership of `dialog`, shows it and gives it the focus.
    InWindowDialogLayer(QWidget* window, QDialog* dialog, InWindowPlacement placement = {});

    QDialog* dialog() const { return dialog_; }
    // Where the card is drawn, in the layer's coordinates.
    QRect cardRect() const;
    // The keyboard goes to the dialog's first field.
    void takeFocus() override;
    // Whether `widget` sits in a dialog of a layer that is shown: keys typed there are the dialog's.
    static bool holds(const QWidget* widget);

protected:
    void windowResized() override { placeDialog(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A side sheet changes edge with the reading direction.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Backtab go round the dialog's fields, never on to the page beneath.
    bool focusNextPrevChild(bool next) override;

private:
    void placeDialog();

    QPointer<QDialog> dialog_;
    InWindowPlacement placement_;
    QSize requested_;
};

// Shows `dialog` over the window of `parent` in a new layer; returns the dialog. Without a parent
// there is no window to show it in: the dialog is deleted and nullptr returned.
template <class D>
D* showInWindow(QWidget* parent, D* dialog, InWindowPlacement placement = {}) {
    if (!parent || !dialog) {
        delete dialog;
        return nullptr;
    }
    new InWindowDialogLayer(parent->window(), dialog, placement);
    return dialog;
}

// Shows `dialog` as showInWindow does and answers its result once it finished; a dialog deleted
// before it finished answers QDialog::Rejected. The dialog is still there (behind a QPointer) when
// the awaiting code goes on, and goes one turn of the event loop later.
QCoro::Task<int> showInWindowUntilFinished(QWidget* parent, QDialog* dialog,
                                           InWindowPlacement placement = {});

// The result of `dialog` once it finished, however it is shown; QDialog::Rejected for a dialog
// deleted before it finished (or already gone). The waiter goes on even when whoever shows the
// dialog deletes it as it finishes.
QCoro::Task<int> dialogFinished(QDialog* dialog);

}  // namespace nelvo
