/*
 * Provides the default app lock port, whose cover paints the theme's background and a centred lock
 * icon and ignores the picture of what lies beneath.
 */
#include "shell/app_lock_port.h"

#include "core/state/state.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"
#include "shell/shell_icons.h"

#include <QPainter>
#include <QWidget>

namespace nelvo {

namespace {

class PlainLockCover final : public QWidget {
public:
    PlainLockCover() { setObjectName(QStringLiteral("plainLockCover")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), toQColor(NelvoTheme::current().tokens.background));
        // Half the icon's 48 pixels is taken off each centre coordinate: a cover of 800 x 600 puts
        // its corner at 376, 276.
        const QRectF icon(width() / 2.0 - 24, height() / 2.0 - 24, 48, 48);
        paintIcon(p, shellIcon(QStringLiteral("lock")), icon, NelvoGradients::brand());
    }
};

}  // namespace

// The cover is returned without a parent, so the caller has to take ownership of it.
QWidget* AppLockPort::createLockOverlay(const QImage& /*beneath*/) {
    return new PlainLockCover;
}

const Provider<std::shared_ptr<AppLockPort>> appLockPortProvider{
    "appLockPortProvider", [](Ref&) { return std::make_shared<AppLockPort>(); }};

}  // namespace nelvo
