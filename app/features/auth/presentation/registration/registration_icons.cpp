#include "features/auth/presentation/registration/registration_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace nelvo {

namespace {

const char* fileName(RegistrationIcon icon) {
    switch (icon) {
        case RegistrationIcon::person:
            return "person";
        case RegistrationIcon::mail:
            return "mail";
        case RegistrationIcon::phone:
            return "phone";
        case RegistrationIcon::lock:
            return "lock";
        case RegistrationIcon::eye:
            return "eye";
        case RegistrationIcon::eyeOff:
            return "eye_off";
        case RegistrationIcon::store:
            return "store";
        case RegistrationIcon::business:
            return "business";
        case RegistrationIcon::globe:
            return "globe";
        case RegistrationIcon::money:
            return "money";
        case RegistrationIcon::clock:
            return "clock";
        case RegistrationIcon::translate:
            return "translate";
        case RegistrationIcon::badge:
            return "badge";
        case RegistrationIcon::location:
            return "location";
        case RegistrationIcon::alert:
            return "alert";
        case RegistrationIcon::palette:
            return "palette";
        case RegistrationIcon::chevronDown:
            return "chevron_down";
        case RegistrationIcon::close:
            return "close";
        case RegistrationIcon::search:
            return "search";
        case RegistrationIcon::arrowForward:
            return "arrow_forward";
        case RegistrationIcon::arrowBack:
            return "arrow_back";
        case RegistrationIcon::rocket:
            return "rocket";
    }
    return "alert";
}

class SvgFileIconEngine final : public QIconEngine {
public:
    explicit SvgFileIconEngine(const QString& path) : renderer_(std::make_shared<QSvgRenderer>(path)) {}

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
    QIconEngine* clone() const override { return new SvgFileIconEngine(*this); }
    QString key() const override { return QStringLiteral("nelvo_registration_svg"); }
    bool isNull() override { return !renderer_->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QIcon registrationIcon(RegistrationIcon icon) {
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(icon);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QString path = QStringLiteral(":/registration/icons/%1.svg").arg(QLatin1String(fileName(icon)));
        it = cache.insert(key, QIcon(new SvgFileIconEngine(path)));
    }
    return *it;
}

}  // namespace nelvo
