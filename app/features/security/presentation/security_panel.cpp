/*
 * Lays out and paints a card with a fixed header above an optional body. The constructor builds
 * the whole column once; afterwards only the two header texts change, through their setters. The
 * widget is larger than the card it paints: paintEvent insets the card by kShadowRoom, and the
 * constructor adds the same amount to the layout margins, so the two must stay in step.
 */
#include "features/security/presentation/security_panel.h"

#include "design_system/display/gradient_accent_line.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/soft_shadow.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/security/presentation/security_icon_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

namespace {

constexpr double kRadius = SecurityPanel::kRadius;
constexpr int kShadowRoom = SecurityPanel::kShadowRoom;

// The shadow is black with alpha 70 of 255 on a dark theme and 22 on a light one.
BoxShadow panelShadow(const NelvoThemeTokens& tokens) {
    return BoxShadow{QColor(0, 0, 0, tokens.isDark ? 70 : 22), 12, QPointF(0, 3), -2};
}

}  // namespace

SecurityPanel::SecurityPanel(const QString& title, const QString& subtitle, const QIcon& icon, QWidget* child,
                             QWidget* trailing, int padding, QWidget* parent)
    : QWidget(parent), child_(child) {
    // The strip around the card and its rounded corners are not filled by paintEvent, so whatever
    // lies behind has to show through there.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    // With the default padding of 20 and a shadow room of 4 the contents start 24 from the
    // widget's edge, which is 20 inside the card's edge.
    const int m = padding + kShadowRoom;
    column->setContentsMargins(m, m, m, m);
    column->setSpacing(16);

    column->addWidget(new GradientAccentLine(3, 1.5, this));

    auto* header = new QHBoxLayout();
    header->setSpacing(14);
    header->addWidget(new SecurityIconTile(icon, 40, 20, 12, this), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(4);
    title_ = NelvoText::label(title, NelvoTextStyle::titleLarge, this);
    title_->setWordWrap(true);
    subtitle_ = NelvoText::label(subtitle, NelvoTextStyle::bodyMedium, this);
    NelvoText::setTone(subtitle_, NelvoTextTone::muted);
    subtitle_->setWordWrap(true);
    subtitle_->setVisible(!subtitle.isEmpty());
    keepStartAligned(title_);
    keepStartAligned(subtitle_);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    if (trailing) {
        trailing->setParent(this);
        header->addWidget(trailing, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    if (child_) {
        child_->setParent(this);
        column->addWidget(child_);
    }
    // Beside a taller neighbour the body stays under the header.
    column->addStretch(1);
}

void SecurityPanel::setTitle(const QString& title) {
    title_->setText(title);
}

void SecurityPanel::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
}

QString SecurityPanel::title() const {
    return title_->text();
}
QString SecurityPanel::subtitle() const {
    // isVisibleTo asks whether the line would show if the panel did, so the answer is right before
    // the panel is on screen too; isVisible would say false then.
    return subtitle_->isVisibleTo(this) ? subtitle_->text() : QString();
}

void SecurityPanel::paintEvent(QPaintEvent* /*event*/) {
    // The theme is looked up on each paint, so a repaint is enough to pick up new colours.
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A widget of 400 by 200 gets a card of 392 by 192 at (4, 4).
    const QRectF card = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    // The shadow goes first, as the card must lie on top of it.
    paintBoxShadow(p, card, kRadius, panelShadow(tokens));
    // Frosted glass: a translucent surface over whatever lies behind, with a hairline edge.
    paintCard(p, card,
              {toQColor(withOpacity(tokens.surface, tokens.isDark ? 0.82 : 0.90)),
               toQColor(withOpacity(tokens.isDark ? nelvo_colors::kWhite : tokens.borderStrong,
                                    tokens.isDark ? 0.10 : 0.55)),
               kRadius});
}

}  // namespace nelvo
