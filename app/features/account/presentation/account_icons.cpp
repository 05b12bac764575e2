#include "features/account/presentation/account_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <memory>

namespace nelvo {

namespace {

const char* fileName(AccountIconName name) {
    static const std::array<const char*, 16> names = {
        "person",        "bolt",       "palette", "hub",           "history",  "shield",
        "verified_user", "storefront", "logout",  "arrow_forward", "settings", "notifications",
        "help",          "devices",    "key",     "contrast",
    };
    return names[static_cast<std::size_t>(name)];
}

// Renders the drawing at the size asked for, so the icons stay sharp at every scale.
class SvgEngine final : public QIconEngine {
public:
    explicit SvgEngine(const QString& path) : renderer_(std::make_shared<QSvgRenderer>(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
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
    QIconEngine* clone() const override { return new SvgEngine(*this); }
    QString key() const override { return QStringLiteral("nelvo_account_svg"); }
    bool isNull() override { return !renderer_->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QIcon accountIcon(AccountIconName name) {
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(name);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QString path = QStringLiteral(":/account/icons/%1.svg").arg(QLatin1String(fileName(name)));
        it = cache.insert(key, QIcon(new SvgEngine(path)));
    }
    return *it;
}

}  // namespace nelvo
