/*
 * Draws a key name as a small raised cap. The size hint and the painting use the same font and
 * spacing constants, so the text fits the space reserved for it; change them together.
 */
#include "features/shortcuts/presentation/keycap.h"

#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr double kRadius = 10;
// Height in pixels of the strip below the cap where the shadow shows.
constexpr int kShadow = 2;
}  // namespace

Keycap::Keycap(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setObjectName(QStringLiteral("keycap"));
    setAccessibleName(label);
    // Layouts may neither stretch nor shrink the cap, so sizeHint decides its size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Key names read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
}

QFont Keycap::capFont() const {
    QFont f = font();
    f.setFamily(NelvoTheme::current().fontFamily);
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return f;
}

QSize Keycap::sizeHint() const {
    const QFontMetrics metrics(capFont());
    // The minimum of 24 keeps one-letter caps from getting too narrow: a text 5 wide would need 21
    // and gets 24, one 30 wide gets 46.
    return {std::max(metrics.horizontalAdvance(label_) + 2 * kPadX, 24),
            metrics.height() + 2 * kPadY + kShadow};
}

void Keycap::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels.
    const QRectF cap = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kShadow);
    QPainterPath shadow;
    shadow.addRoundedRect(cap.translated(0, kShadow), kRadius, kRadius);
    // Painted before the body, which then covers all but the lower edge.
    p.fillPath(shadow, QColor(0, 0, 0, 15));
    QPainterPath body;
    body.addRoundedRect(cap, kRadius, kRadius);
    p.fillPath(body, toQColor(tokens.isDark ? tokens.surfaceMuted : 0xFFFFFFFF));
    p.setPen(QPen(toQColor(tokens.border), 1));
    p.drawPath(body);
    p.setFont(capFont());
    p.setPen(toQColor(tokens.textPrimary));
    p.drawText(cap, Qt::AlignCenter, label_);
}

}  // namespace nelvo
