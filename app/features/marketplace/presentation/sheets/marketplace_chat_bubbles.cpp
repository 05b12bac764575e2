/*
 * Draws the messages and the head of a marketplace conversation. The two bubble types fill a
 * column with labels in their constructors, answer size hints through shared helpers that measure
 * those labels, and paint their own background beneath them. A chat bubble paints a path with one
 * nearly square corner, a system bubble a bordered pill. The conversation header is plain labels
 * in layouts with a tinted icon, filled once from the thread it is given, so a changed thread
 * needs a new header.
 */
#include "features/marketplace/presentation/sheets/marketplace_chat_bubbles.h"

#include "core/format/date_time_format.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Caps both the width the bubbles ask for and the maximum width they accept; the two uses have to
// agree, or the height would be worked out for a width the bubble cannot have.
constexpr int kBubbleMaxWidth = 480;
constexpr qreal kRadius = 16;
constexpr qreal kSquareRadius = 3;

// Makes one selectable, wrapping label of a bubble. Its background is transparent so that the
// shape painted by the bubble shows through, and its colour is written with alpha, so a text at 60
// percent opacity becomes `#99rrggbb` and keeps its fading.
QLabel* bubbleText(const QString& text, NelvoTextStyle style, const QColor& colour, Qt::Alignment alignment,
                   const char* name, QWidget* parent) {
    auto* label = NelvoText::label(text, style, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name(QColor::HexArgb)));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A rounded rectangle whose lower left or lower right corner is nearly square.
QPainterPath bubblePath(const QRectF& r, bool squareLowerRight) {
    // An own message gets a lower left radius of 16 and a lower right one of 3; another's message
    // gets the reverse.
    const qreal bl = squareLowerRight ? kRadius : kSquareRadius;
    const qreal br = squareLowerRight ? kSquareRadius : kRadius;
    QPainterPath path;
    // The outline runs clockwise from the top left. Qt counts arc angles counter-clockwise from
    // three o'clock, hence the negative sweeps: in a rectangle 100 wide at the origin, the first
    // arc starts at (84, 0) and ends at (100, 16). The shape needs at least 32 in both directions,
    // twice the large radius, for the corners not to overlap.
    path.moveTo(r.left() + kRadius, r.top());
    path.lineTo(r.right() - kRadius, r.top());
    path.arcTo(QRectF(r.right() - 2 * kRadius, r.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + kRadius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    path.closeSubpath();
    return path;
}

// As wide as the longest line of its labels needs, up to the bubble's widest, and as tall as that
// width makes it; word-wrapped labels alone would ask for a narrow column.
QSize naturalSize(const QWidget* bubble) {
    // Requires a layout with height-for-width labels as direct children. With side margins of 14,
    // a longest line of 200 gives 200 + 2 + 28 = 230, while one of 600 gives 630 and is cut to
    // 480, where the text wraps and the height grows.
    const QMargins margins = bubble->layout()->contentsMargins();
    int widest = 0;
    for (const QLabel* label : bubble->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrics(label->font());
        // Lines are measured one by one, since a message with line breaks is as wide as its
        // longest line and not as all of them together. The two extra pixels give a line some
        // slack before it has to wrap.
        for (const QString& line : label->text().split(u'\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line) + 2);
        }
    }
    const int width = std::min(widest + margins.left() + margins.right(), kBubbleMaxWidth);
    return QSize(width, bubble->layout()->heightForWidth(width));
}

QSize smallest(const QWidget* bubble) {
    // Lets a narrow window squeeze a bubble down to 120 and no further: a natural width of 300
    // gives 120, one of 90 stays 90. The height is the one the text needs at that width.
    const int width = std::min(120, naturalSize(bubble).width());
    return QSize(width, bubble->layout()->heightForWidth(width));
}

}  // namespace

// Stacks sender, body and time. The name is left out of own messages, so `sender_` stays null
// there.
MarketplaceChatBubble::MarketplaceChatBubble(const FormatContext& format,
                                             const MarketplaceMessageRecord& message, bool own,
                                             QWidget* parent)
    : QFrame(parent), own_(own) {
    setObjectName(own ? QStringLiteral("marketplaceOwnBubble") : QStringLiteral("marketplaceOtherBubble"));
    setMaximumWidth(kBubbleMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const NelvoTheme& theme = NelvoTheme::current();
    const QColor text =
        QColor::fromRgba(own ? theme.colorScheme.onPrimaryContainer : theme.colorScheme.onSurface);
    // Leading and trailing follow the reading direction, so own text sits on the right in a
    // left-to-right language and on the left in a right-to-left one.
    const Qt::Alignment side = (own ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);
    if (!own) {
        sender_ =
            bubbleText(QString::fromStdString(message.senderName), NelvoTextStyle::labelMedium,
                       QColor::fromRgba(theme.colorScheme.primary), side, "marketplaceBubbleSender", this);
        QFont bold = sender_->font();
        bold.setWeight(QFont::Bold);
        sender_->setFont(bold);
        column->addWidget(sender_);
    }
    body_ = bubbleText(QString::fromStdString(message.body), NelvoTextStyle::bodyMedium, text, side,
                       "marketplaceBubbleBody", this);
    column->addWidget(body_);
    // The time uses the body's colour at 60 percent opacity, so it stays matched to the bubble's
    // fill on both sides.
    QColor faded = text;
    faded.setAlphaF(0.6);
    time_ = bubbleText(formatDateTime(format, message.createdAt), NelvoTextStyle::labelSmall, faded, side,
                       "marketplaceBubbleTime", this);
    column->addWidget(time_);
}

QSize MarketplaceChatBubble::sizeHint() const {
    return naturalSize(this);
}

QSize MarketplaceChatBubble::minimumSizeHint() const {
    return smallest(this);
}

void MarketplaceChatBubble::paintEvent(QPaintEvent*) {
    const NelvoTheme& theme = NelvoTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // These fills are the counterparts of the text colours picked in the constructor; change them
    // in pairs or the text may become hard to read.
    painter.setBrush(QColor::fromRgba(own_ ? theme.colorScheme.primaryContainer
                                           : theme.colorScheme.surfaceContainerHighest));
    painter.drawPath(bubblePath(QRectF(rect()), own_));
}

// Holds a single centred label. The margins are wider at the sides than above and below because
// the ends of the pill are round.
MarketplaceSystemBubble::MarketplaceSystemBubble(const MarketplaceMessageRecord& message, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("marketplaceSystemBubble"));
    setMaximumWidth(kBubbleMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 6, 16, 6);
    body_ = bubbleText(QString::fromStdString(message.body), NelvoTextStyle::bodySmall,
                       QColor::fromRgba(NelvoTheme::current().tokens.textSecondary), Qt::AlignCenter,
                       "marketplaceBubbleBody", this);
    QFont italic = body_->font();
    italic.setItalic(true);
    body_->setFont(italic);
    column->addWidget(body_);
}

QSize MarketplaceSystemBubble::sizeHint() const {
    return naturalSize(this);
}

QSize MarketplaceSystemBubble::minimumSizeHint() const {
    return smallest(this);
}

void MarketplaceSystemBubble::paintEvent(QPaintEvent*) {
    const NelvoTheme& theme = NelvoTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(theme.colorScheme.surfaceContainerHighest);
    fill.setAlphaF(0.7);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor::fromRgba(theme.divider), 1));
    // A pen one pixel wide is centred on its outline, so the pill is drawn half a pixel inside the
    // widget to keep the border from being cut off. A widget 30 high gives a pill 29 high with a
    // radius of 14.5, which makes the ends full half circles.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

MarketplaceConversationHeader::MarketplaceConversationHeader(const AppLocalizations& t,
                                                             const MarketplaceThreadRecord& thread,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("marketplaceConversationHeader"));
    const NelvoTheme& theme = NelvoTheme::current();
    const QColor primary = QColor::fromRgba(theme.colorScheme.primary);
    // Used twice: always under the title, and as the title itself when the thread has no subject.
    const QString about = marketplaceContextLabel(t, thread.contextType);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const std::string& kind = thread.contextType;
    // The comparison is exact, and a context type other than these four gets the people icon.
    const QString iconName = kind == "listing"   ? QStringLiteral("storefront")
                             : kind == "request" ? QStringLiteral("request_quote")
                             : kind == "offer"   ? QStringLiteral("payments")
                             : kind == "order"   ? QStringLiteral("receipt_long")
                                                 : QStringLiteral("people");
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("marketplaceConversationIcon"));
    icon->setProperty("iconName", iconName);
    QPixmap drawn = shellIcon(iconName).pixmap(28, 28);
    {
        // SourceIn keeps the icon's transparency and replaces its colour, so the fill colours the
        // drawn shape and not the whole square. The block ends the painter before the pixmap is
        // handed to the label.
        QPainter tint(&drawn);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(drawn.rect(), primary);
    }
    icon->setPixmap(drawn);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // An absent subject and an empty one are treated alike: for an "order" thread without a
    // subject, the order label appears both as title and beneath it.
    const bool hasSubject = thread.subject && !thread.subject->empty();
    title_ = NelvoText::label(hasSubject ? QString::fromStdString(*thread.subject) : about,
                              NelvoTextStyle::titleLarge, this);
    title_->setObjectName(QStringLiteral("marketplaceConversationTitle"));
    QFont bold = title_->font();
    bold.setWeight(QFont::Bold);
    title_->setFont(bold);
    title_->setWordWrap(true);
    keepStartAligned(title_);
    column->addWidget(title_);
    auto* under = new QHBoxLayout;
    under->setSpacing(8);
    context_ = NelvoText::label(about, NelvoTextStyle::labelMedium, this);
    context_->setObjectName(QStringLiteral("marketplaceConversationContext"));
    context_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(primary.name()));
    under->addWidget(context_);
    // Any other status leaves `closed_` null and the line with the context label alone.
    if (thread.status == "closed") {
        closed_ = NelvoText::label(t.marketplaceClosed(), NelvoTextStyle::labelSmall, this);
        closed_->setObjectName(QStringLiteral("marketplaceConversationClosed"));
        closed_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px;"
                                              " padding: 1px 8px; }")
                                   .arg(QColor::fromRgba(theme.tokens.danger).name(),
                                        QColor::fromRgba(theme.tokens.dangerSoft).name()));
        under->addWidget(closed_);
    }
    // Takes up the rest of the line, so the labels keep their own width at its start.
    under->addStretch(1);
    column->addLayout(under);
    row->addLayout(column, 1);
}

}  // namespace nelvo
