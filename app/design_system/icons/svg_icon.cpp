/*
 * Draws SVG files as icons through an icon engine that renders the vector again for the size
 * requested. svgIcon() makes an engine the first time a path is asked for and afterwards answers
 * from a static cache, so a file that failed to load stays cached as a null icon too. Mode and
 * state are ignored, which makes a disabled icon look like an enabled one.
 */
#include "design_system/icons/svg_icon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace nelvo {

namespace {

class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& path) : renderer_(std::make_shared<QSvgRenderer>(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        renderer_->render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new pixmap's pixels are uninitialised, so they are cleared before drawing.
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
    // Shared so that clone(), which copies the engine, reuses the parsed document instead of
    // loading the file again.
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QIcon svgIcon(const QString& path) {
    static QHash<QString, QIcon> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.insert(path, QIcon(new SvgIconEngine(path)));
    }
    return *it;
}

}  // namespace nelvo
