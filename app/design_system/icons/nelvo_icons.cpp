#include "design_system/icons/nelvo_icons.h"

#include "design_system/icons/svg_icon.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHash>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <array>

namespace nelvo {

namespace {

const char* fileName(NelvoIconName name) {
    static const std::array<const char*, 44> names = {
        "add",          "close",         "check",       "chevron_down",
        "chevron_left", "chevron_right", "calendar",    "refresh",
        "check_circle", "error",         "warning",     "info",
        "inbox",        "sync",          "trending_up", "search",
        "receipt",      "cart",          "people",      "box",
        "dashboard",    "sparkle",       "eye",         "eye_off",
        "circle",       "lock",          "fingerprint", "key",
        "devices",      "light_mode",    "dark_mode",   "language",
        "palette",      "arrow_forward", "filter",      "filter_marked",
        "clock",        "play",          "pause",       "edit",
        "barcode",      "approval",      "check_box",   "check_box_empty",
    };
    return names[static_cast<std::size_t>(name)];
}

// The drawing in the text colour of the theme in effect when it is painted: Qt's own buttons paint
// an icon as it is, and a drawing in one fixed colour would vanish on one of the two themes.
class ThemeToneIconEngine final : public QIconEngine {
public:
    explicit ThemeToneIconEngine(QIcon drawing) : drawing_(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        const QColor tone = QColor::fromRgba(mode == QIcon::Disabled ? tokens.textMuted : tokens.textPrimary);
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Drawn and tinted once for each size and tone: list rows paint their icons on every paint.
        const QString key = QStringLiteral("nelvo-icon:%1:%2x%3@%4:%5")
                                .arg(drawing_.cacheKey())
                                .arg(rect.width())
                                .arg(rect.height())
                                .arg(dpr)
                                .arg(tone.rgba(), 0, 16);
        QPixmap tinted;
        if (!QPixmapCache::find(key, &tinted)) {
            tinted = QPixmap::fromImage(tintedIconImage(drawing_, rect.size(), dpr, tone));
            QPixmapCache::insert(key, tinted);
        }
        painter->drawPixmap(rect, tinted);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // A tool button without room for its icon asks for no size at all: nothing to paint on.
        if (size.isEmpty()) {
            return {};
        }
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new ThemeToneIconEngine(*this); }
    QString key() const override { return QStringLiteral("nelvo_theme_tone"); }
    bool isNull() override { return drawing_.isNull(); }

private:
    QIcon drawing_;
};

}  // namespace

QIcon nelvoIcon(NelvoIconName name) {
    static QHash<int, QIcon> made;
    auto it = made.find(int(name));
    if (it == made.end()) {
        const QIcon drawing =
            svgIcon(QStringLiteral(":/design_system/icons/%1.svg").arg(QLatin1String(fileName(name))));
        it = made.insert(int(name), QIcon(new ThemeToneIconEngine(drawing)));
    }
    return *it;
}

}  // namespace nelvo
