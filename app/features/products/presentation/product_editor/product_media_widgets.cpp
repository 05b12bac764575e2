/*
 * Draws product images in small tiles, in a zoomable preview dialog and in a sheet where search
 * results are picked. Picked bytes are decoded straight away and take precedence over an address;
 * addresses go through a thumbnail cache whose ready signal makes the widgets look again. The
 * sheet keeps its selection as positions in the offered list, in tap order, and that order carries
 * through to the result. Both dialogs run as coroutines that hold guarded pointers, since windows
 * can be destroyed while they wait.
 */
#include "features/products/presentation/product_editor/product_media_widgets.h"

#include "core/network/server_media_url.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace nelvo {
namespace {

// Big enough for the preview dialog, small enough that a huge picture never fills the memory.
constexpr int kPreviewMaxSide = 1600;
constexpr int kCandidateTileWidth = 160;

// The alpha is kept in the name (#AARRGGBB), so translucent theme colours stay translucent in
// style sheets.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QColor faint(QRgb rgb, double alpha) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(alpha);
    return color;
}

// Fills the box without distortion and lets the excess spill over: a 200x100 image in a 100x100
// box is drawn 200 wide, 50 past either side. The caller has to set a clip beforehand.
void paintCover(QPainter& painter, const QRectF& box, const QImage& image) {
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    painter.drawImage(target, image);
}

// The wheel zooms; dragging pans.
class ZoomingView final : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void wheelEvent(QWheelEvent* event) override {
        // The two factors are reciprocal (1.25 * 0.8 = 1), so a step in and a step out return to
        // the same scale.
        const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        const double next = transform().m11() * factor;
        // A step that would leave the range is skipped whole, not clamped: at 17 the next scale
        // would be 21.25, so the view stays at 17.
        if (next > 0.05 && next < 20) {
            scale(factor, factor);
        }
        // Accepted even when the zoom is at its limit, so the wheel does not go on to scroll a
        // parent.
        event->accept();
    }
};

// One found image: the picture, a round selection mark, the product's name and where it was found.
class MediaCandidateTile final : public QWidget {
public:
    MediaCandidateTile(const product_editor::MediaCandidate& candidate, PosThumbnailCache* cache,
                       const QUrl& serviceBaseUrl, std::function<void()> tap, QWidget* parent)
        : QWidget(parent), tap_(std::move(tap)) {
        setObjectName(QStringLiteral("productMediaCandidate"));
        setCursor(Qt::PointingHandCursor);
        setFixedWidth(kCandidateTileWidth);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 8);
        column->setSpacing(4);
        // The picture is 148 wide: the tile's 160 less the left and right margins of 6.
        auto* image = new MediaPreviewTile(cache, serviceBaseUrl, kCandidateTileWidth - 12, this);
        image->setObjectName(QStringLiteral("productMediaCandidateImage"));
        image->setImage(QString::fromStdString(candidate.imageUrl), std::nullopt);
        // The picture lets the mouse through, so a click on it reaches this tile's own handlers.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setPlainFailureMark(true);
        column->addWidget(image);
        if (!candidate.productName.empty()) {
            auto* name = new QLabel(this);
            name->setObjectName(QStringLiteral("productMediaCandidateName"));
            name->setText(name->fontMetrics().elidedText(QString::fromStdString(candidate.productName),
                                                         Qt::ElideRight, kCandidateTileWidth - 12));
            // The name comes from search results, so it is shown literally even if it contains
            // something that looks like markup.
            name->setTextFormat(Qt::PlainText);
            column->addWidget(name);
        }
        const AppLocalizations& l10n = localizationsOf(parent);
        auto* source = new QLabel(candidate.source == product_editor::MediaCandidateSource::catalogue
                                      ? l10n.productMediaSearchSourceCatalog()
                                      : l10n.productMediaSearchSourceInternet(),
                                  this);
        source->setStyleSheet(QStringLiteral("color:%1;font-size:11px;")
                                  .arg(colorName(NelvoTheme::current().tokens.textSecondary)));
        column->addWidget(source);
    }
    void setSelected(bool selected) {
        selected_ = selected;
        update();
    }
    bool selected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& scheme = NelvoTheme::current().colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = selected_ ? 2.0 : 1.0;
        painter.setPen(
            QPen(selected_ ? QColor::fromRgba(scheme.primary) : faint(scheme.outlineVariant, 0.4), width));
        painter.setBrush(Qt::NoBrush);
        // The outline is inset by half its pen width, because a pen is centred on its path and the
        // outer half would be cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 12,
                                12);
    }
    // Accepting the press makes this widget the one that receives the matching release. The tap
    // fires on release, so moving off the tile before letting go cancels it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && tap_) {
            tap_();
        }
    }

private:
    std::function<void()> tap_;
    bool selected_ = false;
};

// The round mark in a candidate's corner, above its picture.
class SelectionMark final : public QWidget {
public:
    explicit SelectionMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(22, 22);
        // Clicks on the mark fall through to the tile below it, which does the toggling.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setSelected(bool selected) {
        selected_ = selected;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(selected_ ? QColor::fromRgba(NelvoTheme::current().colorScheme.primary)
                                   : QColor(0, 0, 0, 110));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        if (selected_) {
            QPainterPath check;
            check.moveTo(6.5, 11.5);
            check.lineTo(9.8, 14.6);
            check.lineTo(15.8, 7.8);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        }
    }

private:
    bool selected_ = false;
};

}  // namespace

// The shape is laid out on a 24 by 24 grid, scaled to the shorter side of the box and centred. A
// box of 36 gives a unit of 1.5 and a pen of 2.7; in a box of 12 the pen would be 0.9 and is held
// at 1 so that the lines stay visible. Painter state is saved and restored, so callers keep their
// own pen and brush.
void paintImageGlyph(QPainter& painter, const QRectF& box, const QColor& color, bool broken) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = std::min(box.width(), box.height()) / 24.0;
    const QPointF origin(box.center().x() - 12 * unit, box.center().y() - 12 * unit);
    const auto at = [&](double x, double y) { return origin + QPointF(x * unit, y * unit); };
    painter.setPen(QPen(color, std::max(1.0, 1.8 * unit), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(at(3, 4), at(21, 20)), 2.5 * unit, 2.5 * unit);
    painter.drawEllipse(at(8.5, 9), 1.8 * unit, 1.8 * unit);
    QPainterPath hill;
    hill.moveTo(at(3.5, 18));
    hill.lineTo(at(9.5, 12.5));
    hill.lineTo(at(13.5, 16));
    hill.lineTo(at(16, 13.5));
    hill.lineTo(at(20.5, 18));
    painter.drawPath(hill);
    if (broken) {
        painter.drawLine(at(2, 2), at(22, 22));
    }
    painter.restore();
}

// Text that cannot be resolved against the service address is tried as it stands. Empty text, an
// invalid address or a scheme other than http and https leaves the source without an address,
// which callers detect with isPlaceholder().
PosThumbnailSource mediaImageSource(const QString& text, const QUrl& serviceBaseUrl) {
    PosThumbnailSource source;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return source;
    }
    const QUrl address(resolveServerMediaUrl(trimmed, serviceBaseUrl).value_or(trimmed));
    if (address.isValid() &&
        (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
        source.url = address;
    }
    return source;
}

QImage decodePickedImage(const std::string& bytes, int maxSide) {
    QByteArray data = QByteArray::fromStdString(bytes);
    // QBuffer works on the array it is given without copying it, so the array has to outlive the
    // buffer.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return PosThumbnailCache::decodeBounded(&buffer, maxSide);
}

// The cache is shared and not owned: the tile keeps a plain pointer, so the cache has to live as
// long as the tile is painted.
MediaPreviewTile::MediaPreviewTile(PosThumbnailCache* cache, QUrl serviceBaseUrl, int side, QWidget* parent)
    : QWidget(parent), cache_(cache), serviceBaseUrl_(std::move(serviceBaseUrl)), side_(side) {
    setFixedSize(side, side);
    // Ready is not matched to this tile's address; every signal causes a repaint, and shown() then
    // works out the state afresh.
    connect(cache_, &PosThumbnailCache::ready, this, qOverload<>(&QWidget::update));
}

void MediaPreviewTile::setImage(const QString& text, const std::optional<std::string>& bytes) {
    if (text == text_ && bytes == bytes_) {
        return;
    }
    // Compared before the members are overwritten. Decoding is the costly part, so a change of
    // text alone does not repeat it.
    const bool newBytes = bytes != bytes_;
    text_ = text;
    bytes_ = bytes;
    if (newBytes) {
        // Decoded at up to twice the tile's side, so a tile of 148 keeps up to 296 pixels and
        // stays sharp on dense screens. Without bytes the old picture is cleared.
        picked_ = bytes_ ? decodePickedImage(*bytes_, side_ * 2) : QImage();
    }
    update();
}

void MediaPreviewTile::setOnTap(std::function<void()> tap) {
    tap_ = std::move(tap);
    setCursor(tap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The order of the tests is the precedence: bytes decide alone, even when they fail to decode, and
// the address is not used as a fallback. Empty text is a placeholder, while text that gives no
// usable address counts as broken. Loading is what remains when the cache has neither an image nor
// a failure.
MediaPreviewTile::Shown MediaPreviewTile::shown() const {
    if (bytes_) {
        return picked_.isNull() ? Shown::broken : Shown::image;
    }
    if (text_.trimmed().isEmpty()) {
        return Shown::placeholder;
    }
    const PosThumbnailSource source = mediaImageSource(text_, serviceBaseUrl_);
    if (source.isPlaceholder() || cache_->failed(source)) {
        return Shown::broken;
    }
    return cache_->image(source).isNull() ? Shown::loading : Shown::image;
}

void MediaPreviewTile::paintEvent(QPaintEvent*) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, 10, 10);
    painter.fillPath(clip, QColor::fromRgba(scheme.surfaceContainerHighest));
    // The clip rounds the picture's corners and also cuts off what paintCover draws beyond the
    // box.
    painter.setClipPath(clip);
    QImage image = picked_;
    // The same precedence as in shown(): the cached picture replaces the decoded one only when
    // there are no bytes, so the image drawn and the state chosen below agree.
    if (!bytes_ && !text_.trimmed().isEmpty()) {
        const PosThumbnailSource source = mediaImageSource(text_, serviceBaseUrl_);
        if (!source.isPlaceholder()) {
            image = cache_->image(source);
        }
    }
    switch (shown()) {
        case Shown::image:
            paintCover(painter, box, image);
            break;
        case Shown::broken:
            // A failure has a fixed 32 pixel glyph. It is struck through in the outline colour, or
            // whole and in the primary colour when the plain mark was asked for.
            paintImageGlyph(painter, QRectF(0, 0, 32, 32).translated(box.center() - QPointF(16, 16)),
                            QColor::fromRgba(plainFailure_ ? scheme.primary : scheme.outline),
                            !plainFailure_);
            break;
        case Shown::loading:
        case Shown::placeholder: {
            const double glyph = side_ * 0.4;
            paintImageGlyph(
                painter, QRectF(0, 0, glyph, glyph).translated(box.center() - QPointF(glyph / 2, glyph / 2)),
                faint(scheme.outline, 0.6), false);
            break;
        }
    }
}

void MediaPreviewTile::mousePressEvent(QMouseEvent* event) {
    // Without a tap handler the press goes to the base class, so a surrounding widget can still
    // react to it.
    if (tap_) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MediaPreviewTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && tap_ && rect().contains(event->position().toPoint())) {
        tap_();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// The preview has a cache of its own because its size bound is far above that of a tile. The cache
// is a child of this widget and goes away with it.
ImagePreviewContent::ImagePreviewContent(const QString& text, const std::optional<std::string>& bytes,
                                         const QUrl& serviceBaseUrl, QWidget* parent)
    : QWidget(parent), cache_(new PosThumbnailCache(this, kPreviewMaxSide)) {
    setObjectName(QStringLiteral("productMediaPreviewContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scene = new QGraphicsScene(this);
    item_ = scene->addPixmap(QPixmap());
    item_->setTransformationMode(Qt::SmoothTransformation);
    view_ = new ZoomingView(scene, this);
    view_->setDragMode(QGraphicsView::ScrollHandDrag);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setRenderHint(QPainter::SmoothPixmapTransform);
    view_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    view_->setBackgroundBrush(QColor::fromRgba(NelvoTheme::current().colorScheme.surfaceContainerLow));
    column->addWidget(view_);
    broken_ = new QLabel(this);
    broken_->setObjectName(QStringLiteral("productMediaPreviewBroken"));
    broken_->setAlignment(Qt::AlignCenter);
    QPixmap glyph(36, 36);
    // A new pixmap has undefined contents, so it is cleared before the glyph is drawn on it.
    glyph.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&glyph);
        paintImageGlyph(painter, QRectF(0, 0, 36, 36),
                        QColor::fromRgba(NelvoTheme::current().colorScheme.outline), true);
    }
    broken_->setPixmap(glyph);
    broken_->hide();
    column->addWidget(broken_, 1);

    // Picked bytes settle the matter at once, so the cache is neither asked nor listened to.
    if (bytes) {
        showImage(decodePickedImage(*bytes, kPreviewMaxSide));
        return;
    }
    const PosThumbnailSource source = mediaImageSource(text, serviceBaseUrl);
    // Three outcomes: an image is shown, an unusable address or a failed load shows the broken
    // mark, and a load still under way changes nothing until the next ready signal. The source is
    // captured by value because the lambda outlives the constructor.
    const auto tryShow = [this, source] {
        const QImage image = source.isPlaceholder() ? QImage() : cache_->image(source);
        if (!image.isNull()) {
            showImage(image);
        } else if (source.isPlaceholder() || cache_->failed(source)) {
            showImage(QImage());
        }
    };
    // Connected before the first attempt, so an answer that comes in between is not missed; the
    // direct call covers an image that is already cached.
    connect(cache_, &PosThumbnailCache::ready, this, tryShow);
    tryShow();
}

bool ImagePreviewContent::showsImage() const {
    return !item_->pixmap().isNull();
}

bool ImagePreviewContent::showsBrokenImage() const {
    // isHidden() reports the explicit hide or show, so the answer is right even before the dialog
    // itself is on screen; isVisible() would be false until then.
    return !broken_->isHidden();
}

void ImagePreviewContent::showImage(const QImage& image) {
    if (image.isNull()) {
        view_->hide();
        broken_->show();
        return;
    }
    item_->setPixmap(QPixmap::fromImage(image));
    // Scrolling is bounded by the scene rectangle, so it is set to the picture's own bounds.
    view_->scene()->setSceneRect(item_->boundingRect());
    fit();
}

// Starts again from the identity transform, so any zoom by the wheel is lost. This happens on each
// resize as well as when an image is set.
void ImagePreviewContent::fit() {
    if (!item_->pixmap().isNull()) {
        view_->resetTransform();
        view_->fitInView(item_, Qt::KeepAspectRatio);
    }
}

void ImagePreviewContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

// Text, bytes and address are taken by value because they must survive the suspension. Without a
// context or a window the coroutine ends and nothing is shown.
QCoro::Task<void> showMediaPreviewDialog(QWidget* context, QString text, std::optional<std::string> bytes,
                                         QUrl serviceBaseUrl) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return;
    }
    const AppLocalizations& l10n = localizationsOf(context);
    QPointer<QDialog> dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("productMediaPreviewDialog"));
    dialog->setWindowTitle(l10n.productMediaImagePreview());
    dialog->setModal(true);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(12);
    auto* title = new QLabel(l10n.productMediaImagePreview(), dialog);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    column->addWidget(title);
    auto* content = new ImagePreviewContent(text, bytes, serviceBaseUrl, dialog);
    content->setFixedHeight(360);
    column->addWidget(content);
    // The callback holds a guarded pointer, which turns null if the dialog is destroyed first.
    auto* close = product_editor_ui::textButton(
        QStringLiteral("productMediaPreviewClose"), l10n.commonClose(),
        [dialog] {
            if (dialog) {
                dialog->accept();
            }
        },
        dialog);
    column->addWidget(close, 0, Qt::AlignRight);
    co_await showInWindowUntilFinished(window, dialog.data(), InWindowPlacement::centred({640, 460}));
}

MediaSearchSheet::MediaSearchSheet(std::vector<product_editor::MediaCandidate> offered,
                                   const QUrl& serviceBaseUrl, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent), offered_(std::move(offered)) {
    setObjectName(QStringLiteral("productMediaSearchSheet"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    QVBoxLayout* column = this->column();
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(6);
    auto* title = new QLabel(l10n.productMediaSearchDialogTitle(), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    column->addWidget(title);
    auto* subtitle = new QLabel(l10n.productMediaSearchDialogSubtitle(), this);
    subtitle->setStyleSheet(
        QStringLiteral("color:%1;").arg(colorName(NelvoTheme::current().tokens.textSecondary)));
    column->addWidget(subtitle);
    column->addSpacing(8);
    auto* cache = new PosThumbnailCache(this);
    std::vector<QWidget*> tiles;
    // The position is captured by value and serves as the candidate's identity from here on, so
    // offered_ must not be reordered or shortened while the sheet exists.
    for (std::size_t i = 0; i < offered_.size(); ++i) {
        auto* tile = new MediaCandidateTile(
            offered_[i], cache, serviceBaseUrl, [this, i] { toggle(i); }, this);
        auto* mark = new SelectionMark(tile);
        // 160 - 6 - 22 - 6 = 126, which puts the mark's right edge at 148, 6 pixels inside the
        // picture's edge at 154. The 12 from the top is the margin of 6 plus the same gap.
        mark->move(kCandidateTileWidth - 6 - 22 - 6, 12);
        mark->setObjectName(QStringLiteral("productMediaCandidateMark"));
        tiles.push_back(tile);
        marks_.push_back(mark);
    }
    // tiles_ and marks_ run parallel to offered_: index i means the same candidate in all three,
    // and refresh() relies on it.
    tiles_ = tiles;
    column->addWidget(product_editor_ui::wrapRow(tiles, this));
    column->addSpacing(12);
    add_ = new QPushButton(this);
    add_->setObjectName(QStringLiteral("productMediaSearchAddSelected"));
    add_->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:11px 18px;font-weight:bold;}QPushButton:disabled{background:%2;"
                       "color:%3;}")
            .arg(colorName(scheme.primary), colorName(scheme.surfaceContainerHighest),
                 colorName(scheme.outline)));
    connect(add_, &QPushButton::clicked, this, [this] {
        if (!selection_.empty()) {
            accept();
        }
    });
    column->addWidget(add_);
    refresh();
}

// A second tap removes a position, and choosing it again puts it at the end: taps on 2, 0, 2, 2
// give [2], [2, 0], [0], [0, 2].
void MediaSearchSheet::toggle(std::size_t position) {
    if (position >= offered_.size()) {
        return;
    }
    const auto it = std::find(selection_.begin(), selection_.end(), position);
    if (it != selection_.end()) {
        selection_.erase(it);
    } else {
        selection_.push_back(position);
    }
    refresh();
}

// Tap order is kept, not display order, because applyChosenMedia may make the first entry the
// featured image.
std::vector<product_editor::MediaCandidate> MediaSearchSheet::chosen() const {
    std::vector<product_editor::MediaCandidate> chosen;
    for (const std::size_t position : selection_) {
        chosen.push_back(offered_[position]);
    }
    return chosen;
}

// Brings the button and all tiles in line with selection_. It runs at the end of the constructor
// and after each toggle, so code that changes the selection elsewhere has to call it too.
void MediaSearchSheet::refresh() {
    const AppLocalizations& l10n =
        localizationsOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    add_->setText(l10n.productMediaSearchAddSelected(qint64(selection_.size())));
    add_->setEnabled(!selection_.empty());
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const bool selected = std::find(selection_.begin(), selection_.end(), i) != selection_.end();
        // The cast is unchecked; it holds because the constructor puts nothing but candidate tiles
        // into this list, and selection marks into the other.
        static_cast<MediaCandidateTile*>(tiles_[i])->setSelected(selected);
        auto* mark = static_cast<SelectionMark*>(marks_[i]);
        mark->setSelected(selected);
        mark->raise();
        tiles_[i]->setProperty("selected", selected);
    }
}

// An empty optional means that the sheet was dismissed, or that there was no window to show it in.
// The add button accepts only with a selection, so that path yields at least one candidate.
QCoro::Task<std::optional<std::vector<product_editor::MediaCandidate>>> showMediaSearchSheet(
    QWidget* context, std::vector<product_editor::MediaCandidate> offered, QUrl serviceBaseUrl) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return std::nullopt;
    }
    QPointer<MediaSearchSheet> sheet = new MediaSearchSheet(std::move(offered), serviceBaseUrl, window);
    const int result =
        co_await showInWindowUntilFinished(window, sheet.data(), InWindowPlacement::sheet(720));
    std::optional<std::vector<product_editor::MediaCandidate>> chosen;
    // The sheet is a child of the window and can be destroyed with it during the wait, so the
    // pointer is tested before the choice is read.
    if (sheet && result == QDialog::Accepted) {
        chosen = sheet->chosen();
    }
    co_return chosen;
}

}  // namespace nelvo
