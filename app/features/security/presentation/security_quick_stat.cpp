/*
 * Builds a small tile from an icon beside a label, a value below them and a caption at the bottom,
 * and paints the card they sit on. The constructor creates the text labels once, and setValue
 * later replaces the value alone. The getters read straight from the labels, so the tile keeps no
 * second copy of the text that could fall out of step.
 */
#include "features/security/presentation/security_quick_stat.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/security/presentation/security_icon_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

SecurityQuickStat::SecurityQuickStat(const QString& label, const QString& value, const QString& caption,
                                     const QIcon& icon, QWidget* parent)
    : QWidget(parent) {
    // paintEvent draws the background itself, so Qt must not fill the widget first.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(new SecurityIconTile(icon, 26, 16, 8, this));
    label_ = NelvoText::label(label, NelvoTextStyle::labelLarge, this);
    NelvoText::setTone(label_, NelvoTextTone::muted);
    // Longer titles ("Pontuação de segurança") take a second line in a narrow tile.
    label_->setWordWrap(true);
    // The stretch of 1 gives the label all the width the icon leaves, and that width decides where
    // it wraps.
    top->addWidget(label_, 1);
    column->addLayout(top);
    value_ = NelvoText::label(value, NelvoTextStyle::headlineSmall, this);
    // A value in words ("Passkeys available") is wider than a 200 tile in the heavy style.
    value_->setWordWrap(true);
    column->addWidget(value_);
    caption_ = NelvoText::label(caption, NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(caption_, NelvoTextTone::muted);
    caption_->setWordWrap(true);
    // Runs once all three labels exist; inside the loop, label is the widget and hides the
    // constructor's string of the same name.
    for (QLabel* label : {label_, value_, caption_}) {
        keepStartAligned(label);
    }
    column->addWidget(caption_);
}

void SecurityQuickStat::setValue(const QString& value) {
    value_->setText(value);
}
QString SecurityQuickStat::label() const {
    return label_->text();
}
QString SecurityQuickStat::value() const {
    return value_->text();
}
QString SecurityQuickStat::caption() const {
    return caption_->text();
}

void SecurityQuickStat::paintEvent(QPaintEvent* /*event*/) {
    // The colours are read on each paint, so a repaint after a theme change picks up the new ones.
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(tokens.surfaceAlt), toQColor(tokens.border), 16});
}

}  // namespace nelvo
