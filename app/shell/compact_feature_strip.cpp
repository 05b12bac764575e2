/*
 * Shows the navigation entries as a horizontally scrolling row of chips and emits a route when one
 * is tapped. setEntries rebuilds the chips and then reapplies the remembered width and location,
 * since new chips start with default scale and no active mark. Tapping does not mark a chip: the
 * highlight changes only when setLocation is called with the new route.
 */
#include "shell/compact_feature_strip.h"

#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shell/domain/route_words.h"
#include "features/shell/domain/shell_metrics.h"
#include "shell/shell_icons.h"
#include "shell/transparent_scroll.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>

#include <cmath>

namespace nelvo {

namespace {

// Reports taps through a plain callback, so it needs no signal of its own. The strip writes
// active, scale and fontSize directly and must then ask for a repaint or a new layout itself.
class FeatureChip final : public QWidget {
public:
    FeatureChip(NavEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {
        // Reads entry_, not the parameter, which has been moved from by now.
        setObjectName(QStringLiteral("featureChip_") + entry_.id);
        setAccessibleName(entry_.label);
        setCursor(Qt::PointingHandCursor);
        // The row scrolls rather than squeezing a label.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    std::function<void()> onTap;
    bool active = false;
    double scale = 1;
    double fontSize = 12.5;
    const NavEntry& entry() const { return entry_; }

    // Must agree with the offsets in paintEvent. At scale 1 the width is 12 + 15 + 6 + 12 = 45,
    // plus the text and 1 spare pixel, and the height is 46 - 12 = 34. Painting starts the text at
    // 33 and leaves 12 at the end, so the label gets its own width plus that pixel.
    QSize sizeHint() const override {
        const QFontMetrics metrics(nelvoFont(fontSize, 600));
        const int w = int(std::round(12 * scale * 2 + 15 * scale + 6 * scale)) +
                      metrics.horizontalAdvance(entry_.label) + 1;
        return {w, int(std::round(46 * scale - 12 * scale))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& t = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half the height gives fully rounded ends, 17 for a chip 34 high.
        const double radius = height() / 2.0;
        if (active) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), radius, radius);
            p.fillPath(shape, NelvoGradients::brand());
        } else {
            paintCard(p, QRectF(rect()), {toQColor(t.surface), toQColor(t.border), radius});
        }
        const QColor ink = active ? QColor(Qt::white) : toQColor(t.textSecondary);
        const double inset = 12 * scale;
        const double icon = 15 * scale;
        // Icon and text are laid out left to right, then mirrored by visualRect, so in a
        // right-to-left language the icon comes first from the right.
        const QRect iconLtr(int(inset), int((height() - icon) / 2), int(icon), int(icon));
        paintIcon(p, shellIcon(entry_.icon), QRectF(QStyle::visualRect(layoutDirection(), rect(), iconLtr)),
                  ink);
        const int textStart = int(inset + icon + 6 * scale);
        const QRect textLtr(textStart, 0, width() - textStart - int(inset), height());
        p.setFont(nelvoFont(fontSize, 600));
        p.setPen(ink);
        p.drawText(QStyle::visualRect(layoutDirection(), rect(), textLtr), Qt::AlignCenter, entry_.label);
    }
    // Acts on release and only inside the chip, so dragging off before letting go cancels the tap.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (onTap && rect().contains(event->position().toPoint())) {
            onTap();
        }
    }

private:
    NavEntry entry_;
};

}  // namespace

CompactFeatureStrip::CompactFeatureStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("compactFeatureStrip"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch takes the spare width and keeps the chips together at the start of the
    // row.
    row_->addStretch(1);
    scroll->setWidget(content);
    makeScrollTransparent(scroll, content);
    outer->addWidget(scroll);
    // Gives the row its spacing and the strip its height before a real width is known. It needs
    // row_, so it follows the layout setup.
    setWindowWidth(1200);
}

// Deletes the old chips at once, which also removes them from the row, leaving just the stretch.
// An empty list leaves an empty strip.
void CompactFeatureStrip::setEntries(const std::vector<NavEntry>& entries) {
    for (QWidget* chip : chips_) {
        delete chip;
    }
    chips_.clear();
    for (const NavEntry& entry : entries) {
        auto* chip = new FeatureChip(entry, this);
        // The id is copied into the callback, so the caller's list need not outlive this call. An
        // entry with the id "pos" emits "/pos".
        chip->onTap = [this, id = entry.id] { emit navigate(QLatin1Char('/') + id); };
        // Inserts before the stretch: the first chip sees a count of 1 and goes to 0, the third
        // sees 3 and goes to 2, so the entries keep their order.
        row_->insertWidget(row_->count() - 1, chip);
        chips_.push_back(chip);
    }
    setWindowWidth(windowWidth_);
    setLocation(location_);
}

void CompactFeatureStrip::setLocation(const QString& location) {
    location_ = location;
    for (QWidget* widget : chips_) {
        // The cast holds because setEntries puts nothing but FeatureChip objects in chips_.
        auto* chip = static_cast<FeatureChip*>(widget);
        chip->active = isFeatureRouteActive(chip->entry().id, location_);
        // A repaint is enough, as the active state does not affect the chip's size.
        chip->update();
    }
}

// Scales the spacing, the strip's height and the chips together; a scale of 1 gives a spacing of 8
// and a height of 46.
void CompactFeatureStrip::setWindowWidth(int width) {
    windowWidth_ = width;
    const double scale = shellScale(width);
    row_->setSpacing(int(std::round(8 * scale)));
    setFixedHeight(int(std::round(46 * scale)));
    for (QWidget* widget : chips_) {
        auto* chip = static_cast<FeatureChip*>(widget);
        chip->scale = scale;
        chip->fontSize = shellFont(12.5, width);
        // The layout caches size hints, so without this the row would keep the sizes of the old
        // scale.
        chip->updateGeometry();
    }
}

// Returns a list because each chip is matched to the location on its own, so none or several can
// be active. The ids come in row order.
QStringList CompactFeatureStrip::activeIds() const {
    QStringList ids;
    for (QWidget* widget : chips_) {
        auto* chip = static_cast<FeatureChip*>(widget);
        if (chip->active) {
            ids.append(chip->entry().id);
        }
    }
    return ids;
}

// Returns the first match, or null for an unknown id. The strip owns the chip, and the next
// setEntries deletes it, so the pointer should not be kept.
QWidget* CompactFeatureStrip::chip(const QString& id) const {
    for (QWidget* widget : chips_) {
        if (static_cast<FeatureChip*>(widget)->entry().id == id) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace nelvo
