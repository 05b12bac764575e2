/*
 * Picks the brand artwork for a language and paints it in two small widgets. Both widgets draw
 * through loadImage, which shares decoded images by path, and paintFitted, which scales them into
 * the widget's rectangle. Missing artwork leaves the widget blank, while the size functions fall
 * back to fixed proportions.
 */
#include "design_system/display/brand_images.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace nelvo {

namespace {

// A path that fails to load is cached as a null image too, so it is not tried again.
QImage loadImage(const QString& path) {
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        it = cache.insert(path, QImage(path));
    }
    return *it;
}

// The image scaled to fit `box` whole, centred.
void paintFitted(QPainter& p, const QImage& image, const QRectF& box) {
    if (image.isNull() || box.isEmpty()) {
        return;
    }
    // A 400x100 image in a 200x200 box becomes 200x50, with 75 free above and below.
    QSizeF size = image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(target, image);
}

}  // namespace

QString brandWordmarkAsset(const QString& languageCode) {
    return languageCode == QLatin1String("ar")
               ? QStringLiteral(":/assets/branding/wordmarks/wordmark-ar.png")
               : QStringLiteral(":/assets/branding/wordmarks/wordmark-en.png");
}

int brandWordmarkHeightForWidth(const QString& languageCode, int width) {
    const QSize artwork = QImage(brandWordmarkAsset(languageCode)).size();
    // Artwork of 600x200 drawn 300 wide gives 100; an unreadable image gives a third of the width,
    // which also avoids dividing by zero.
    return artwork.isEmpty() ? width / 3 : qRound(double(width) * artwork.height() / artwork.width());
}

QString brandMarkAsset() {
    return QStringLiteral(":/assets/branding/marks/logo-icon.png");
}

BrandWordmark::BrandWordmark(const QString& languageCode, int height, QWidget* parent)
    : QWidget(parent), asset_(brandWordmarkAsset(languageCode)), height_(height) {
    setFixedHeight(height);
}

BrandWordmark* BrandWordmark::withWidth(const QString& languageCode, int width, QWidget* parent) {
    auto* wordmark =
        new BrandWordmark(languageCode, brandWordmarkHeightForWidth(languageCode, width), parent);
    wordmark->setFixedWidth(width);
    return wordmark;
}

void BrandWordmark::setLanguageCode(const QString& languageCode) {
    asset_ = brandWordmarkAsset(languageCode);
    // The artworks may differ in proportions, so the width hint can change while the height stays.
    updateGeometry();
    update();
}

QSize BrandWordmark::sizeHint() const {
    const QImage image = loadImage(asset_);
    if (image.isNull() || image.height() == 0) {
        return QSize(height_ * 4, height_);
    }
    // Rounded up so that the hint is never narrower than the scaled artwork: 401x200 at height 30
    // gives 61.
    return QSize(qCeil(double(image.width()) * height_ / image.height()), height_);
}

void BrandWordmark::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    paintFitted(p, loadImage(asset_), QRectF(rect()));
}

BrandMarkIcon::BrandMarkIcon(int size, QWidget* parent) : QWidget(parent), size_(size) {
    setFixedSize(size, size);
}

void BrandMarkIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    paintFitted(p, loadImage(brandMarkAsset()), QRectF(rect()));
}

}  // namespace nelvo
