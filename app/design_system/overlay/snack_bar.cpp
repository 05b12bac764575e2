/*
 * Stands a label at the bottom of a window, keeps it there as the window resizes and deletes it
 * after a delay. The public functions differ in the window they choose and in the colours; all of
 * them go through showOn(), which answers nullptr without a window.
 */
#include "design_system/overlay/snack_bar.h"

#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QTimer>

namespace nelvo {

SnackBar::SnackBar(QWidget* window, const QString& text) : QLabel(text, window) {
    setObjectName(QStringLiteral("snackBar"));
    // Over the window's layers too: a sheet's refusal is read while the sheet stays open.
    setProperty("nelvoFloatsAbove", true);
    // Markup in the text is shown as typed and not interpreted.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    const NelvoSnackBarTheme& theme = NelvoTheme::current().snackBar;
    setStyleSheet(QStringLiteral("#snackBar{background:%1;color:%2;border-radius:%3px;padding:14px 16px;}")
                      .arg(QColor::fromRgba(theme.background).name(QColor::HexArgb),
                           QColor::fromRgba(theme.text.color).name(QColor::HexArgb))
                      .arg(int(theme.radius)));
    window->installEventFilter(this);
}

SnackBar* SnackBar::showOn(QWidget* window, const QString& text, int ms) {
    if (!window) {
        return nullptr;
    }
    auto* bar = new SnackBar(window, text);
    bar->place();
    // Qualified because the static show() of this class hides the inherited one.
    bar->QLabel::show();
    bar->raise();
    // The bar is the timer's context: if the window is destroyed first and takes the bar along,
    // the call is dropped.
    QTimer::singleShot(ms, bar, &QObject::deleteLater);
    return bar;
}

SnackBar* SnackBar::show(QWidget* anyWidget, const QString& text, int ms) {
    QWidget* window = anyWidget ? anyWidget->window() : nullptr;
    // A dialog's snack bar belongs to the window beneath it.
    while (window && window->parentWidget() && window->isWindow() && window->windowType() == Qt::Dialog) {
        // One turn per dialog, so a dialog opened from another dialog still leads to the window
        // beneath both. A dialog without a parent keeps the bar itself.
        window = window->parentWidget()->window();
    }
    return showOn(window, text, ms);
}

SnackBar* SnackBar::showOver(QWidget* anyWidget, const QString& text, int ms) {
    return showOn(anyWidget ? anyWidget->window() : nullptr, text, ms);
}

void SnackBar::takeErrorTone() {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    setProperty("errorTone", true);
    // This replaces the whole style sheet, so radius and padding are repeated. The padding has to
    // equal the constructor's, as place() has already measured the bar with it.
    setStyleSheet(QStringLiteral("#snackBar{background:%1;color:%2;border-radius:%3px;padding:14px 16px;}")
                      .arg(QColor::fromRgba(scheme.error).name(QColor::HexArgb),
                           QColor::fromRgba(scheme.onError).name(QColor::HexArgb))
                      .arg(int(NelvoTheme::current().snackBar.radius)));
}

SnackBar* SnackBar::showError(QWidget* anyWidget, const QString& text, int ms) {
    SnackBar* bar = show(anyWidget, text, ms);
    if (bar) {
        bar->takeErrorTone();
    }
    return bar;
}

SnackBar* SnackBar::showErrorOver(QWidget* anyWidget, const QString& text, int ms) {
    SnackBar* bar = showOver(anyWidget, text, ms);
    if (bar) {
        bar->takeErrorTone();
    }
    return bar;
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The resize is only observed, and the window still handles it itself.
    return QLabel::eventFilter(watched, event);
}

void SnackBar::place() {
    QWidget* window = parentWidget();
    // A window 1000 wide gives a bar of 560 at x 220; one 400 wide gives 368 at x 16.
    const int width = std::min(window->width() - 32, 560);
    // The height follows from the width because the text wraps; the size hint serves when the
    // label reports no such height.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - 24, width, height);
}

}  // namespace nelvo
