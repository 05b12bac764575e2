#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/products/presentation/controllers/pos_thumbnail_source.h"
#include "features/products/presentation/product_editor/product_media_rules.h"

#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGraphicsPixmapItem;
class QGraphicsView;
class QLabel;
class QPushButton;

namespace nelvo {

class PosThumbnailCache;

// Where the image of a media text loads from: an address the service resolves, http or https only.
// Any other text (a picked file's path among them) is never opened.
PosThumbnailSource mediaImageSource(const QString& text, const QUrl& serviceBaseUrl);

// A picked file's bytes as an image, no larger than needed to cover a `maxSide` square.
QImage decodePickedImage(const std::string& bytes, int maxSide);

// A square with rounded corners showing picked bytes first, else the image at the text's address,
// cropped to fill; a broken-image mark when neither can be shown, a faint placeholder without
// content. Tappable while a tap handler is set.
class MediaPreviewTile final : public QWidget {
    Q_OBJECT

public:
    enum class Shown { placeholder, image, loading, broken };

    MediaPreviewTile(PosThumbnailCache* cache, QUrl serviceBaseUrl, int side, QWidget* parent = nullptr);
    void setImage(const QString& text, const std::optional<std::string>& bytes);
    void setOnTap(std::function<void()> tap);
    // An image that cannot be shown is drawn as a plain picture in the primary colour instead of the
    // crossed-out mark, as the tiles of found images show it.
    void setPlainFailureMark(bool plain) { plainFailure_ = plain; }
    Shown shown() const;
    bool tappable() const { return static_cast<bool>(tap_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PosThumbnailCache* cache_;
    QUrl serviceBaseUrl_;
    int side_;
    QString text_;
    std::optional<std::string> bytes_;
    QImage picked_;
    std::function<void()> tap_;
    bool plainFailure_ = false;
};

// The whole image, fitted, in a view that pans by dragging and zooms with the wheel.
class ImagePreviewContent final : public QWidget {
    Q_OBJECT

public:
    ImagePreviewContent(const QString& text, const std::optional<std::string>& bytes,
                        const QUrl& serviceBaseUrl, QWidget* parent = nullptr);
    bool showsImage() const;
    bool showsBrokenImage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showImage(const QImage& image);
    void fit();

    QGraphicsView* view_;
    QGraphicsPixmapItem* item_;
    QLabel* broken_;
    PosThumbnailCache* cache_;
};

// "Image preview" with its one Close action; returns when it closes.
QCoro::Task<void> showMediaPreviewDialog(QWidget* context, QString text, std::optional<std::string> bytes,
                                         QUrl serviceBaseUrl);

// The found images to choose from, each a tile that toggles its selection; Add hands the chosen
// ones back in the order they were chosen.
class MediaSearchSheet final : public NelvoSheet {
    Q_OBJECT

public:
    MediaSearchSheet(std::vector<product_editor::MediaCandidate> offered, const QUrl& serviceBaseUrl,
                     QWidget* parent = nullptr);
    void toggle(std::size_t position);
    std::vector<product_editor::MediaCandidate> chosen() const;
    QPushButton* addButton() const { return add_; }

private:
    void refresh();

    std::vector<product_editor::MediaCandidate> offered_;
    std::vector<std::size_t> selection_;
    std::vector<QWidget*> tiles_;
    std::vector<QWidget*> marks_;
    QPushButton* add_;
};

// The sheet over `context`'s window: the chosen candidates, none when it was dismissed.
QCoro::Task<std::optional<std::vector<product_editor::MediaCandidate>>> showMediaSearchSheet(
    QWidget* context, std::vector<product_editor::MediaCandidate> offered, QUrl serviceBaseUrl);

// The line drawing of a picture (a frame, a sun, a hill), crossed out when `broken`.
void paintImageGlyph(QPainter& painter, const QRectF& box, const QColor& color, bool broken);

}  // namespace nelvo
