#pragma once

#include <QLabel>

namespace nelvo {

// A short confirmation at the bottom of a window that goes by itself. It stands on the window, not
// on the dialog that asked for it, so it stays when that dialog closes.
class SnackBar final : public QLabel {
    Q_OBJECT
public:
    static constexpr int kDefaultMs = 4000;
    // Shows `text` over `anyWidget`'s window for `ms`; nothing when there is no window.
    static SnackBar* show(QWidget* anyWidget, const QString& text, int ms = kDefaultMs);
    // The same on the theme's error colour, for a failure.
    static SnackBar* showError(QWidget* anyWidget, const QString& text, int ms = kDefaultMs);
    // Over `anyWidget`'s own window even when that is a dialog: for what a dialog that stays open
    // has to say (over the window beneath, the dialog would hide it).
    static SnackBar* showOver(QWidget* anyWidget, const QString& text, int ms = kDefaultMs);
    static SnackBar* showErrorOver(QWidget* anyWidget, const QString& text, int ms = kDefaultMs);

private:
    SnackBar(QWidget* window, const QString& text);
    static SnackBar* showOn(QWidget* window, const QString& text, int ms);
    void takeErrorTone();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();
};

}  // namespace nelvo
