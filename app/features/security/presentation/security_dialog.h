#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

namespace nelvo {

// The window of the security dialogs: frameless, modal to the window it opens over, centred on
// it, showing one security panel on a transparent ground. Escape closes it (as Cancel) only when
// the dialog may be dismissed; Enter never presses a button by itself.
class SecurityDialog : public QDialog {
    Q_OBJECT

public:
    SecurityDialog(QWidget* parent, bool dismissible);

    // Takes ownership of `panel`; at most `maxWidth` wide and 90 % of the screen's height,
    // scrolling when taller.
    void setPanel(QWidget* panel, int maxWidth);
    bool isDismissible() const { return dismissible_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool dismissible_;
    bool blends_;
};

// Opens the dialog and completes with its result when it closes; it is deleted afterwards.
QCoro::Task<int> runSecurityDialog(QPointer<QDialog> dialog);

}  // namespace nelvo
