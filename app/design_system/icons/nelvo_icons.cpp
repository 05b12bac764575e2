#include "design_system/icons/nelvo_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <memory>

namespace nelvo {

namespace {

const char* fileName(NelvoIconName name) {
    static const std::array<const char*, 34> names = {
        "add",       "close",    "check",        "chevron_down",  "chevron_left", "chevron_right",
        "calendar",  "refresh",  "check_circle", "error",         "warning",      "info",
        "inbox",     "sync",     "trending_up",  "search",        "receipt",      "cart",
        "people",    "box",      "dashboard",    "sparkle",       "eye",          "eye_off",
        "circle",    "lock",     "fingerprint",  "key",           "devices",      "light_mode",
        "dark_mode", "language", "palette",      "arrow_forward",
    };
    return names[static_cast<std::size_t>(name)];
}

// Draws the vector file at the size asked for, so icons stay sharp at every scale.
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString path)
        : path_(std::move(path)), renderer_(std::make_shared<QSvgRenderer>(path_)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        renderer_->render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("nelvo_svg"); }
    bool isNull() override { return !renderer_->isValid(); }

private:
    QString path_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QIcon nelvoIcon(NelvoIconName name) {
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(name);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QString path =
            QStringLiteral(":/design_system/icons/%1.svg").arg(QLatin1String(fileName(name)));
        it = cache.insert(key, QIcon(new SvgIconEngine(path)));
    }
    return *it;
}

}  // namespace nelvo
