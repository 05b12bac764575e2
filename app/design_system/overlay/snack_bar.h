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

private:
    SnackBar(QWidget* window, const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();
};

}  // namespace nelvo
