#include "features/documents/presentation/pages/document_card_delegate.h"

#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace nelvo {
namespace {

constexpr int kPadding = 14;
constexpr int kGap = 8;
constexpr int kChevron = 16;

QFont smaller(const QFont& font) {
    return scaledFont(font, 0.85);
}

}  // namespace

DocumentCardDelegate::DocumentCardDelegate(ContentOf contentOf, QObject* parent)
    : QStyledItemDelegate(parent), contentOf_(std::move(contentOf)) {}

QSize DocumentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const DocumentCardContent content = contentOf_(index);
    const QFontMetrics metrics(option.font);
    int height = kPadding * 2 + metrics.height() + 10;
    for (std::size_t i = 0; i < content.lines.size(); ++i) {
        height += metrics.height() + 4;
    }
    if (option.rect.width() > 0 && option.rect.width() < 560) {
        height += kChevron;
    }
    return {option.rect.width(), height + kGap};
}

void DocumentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const DocumentCardContent content = contentOf_(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(frame, QColor::fromRgba(hovered ? tokens.surfaceAlt : tokens.surface));
    painter->setPen(QPen(QColor::fromRgba(tokens.border), 1));
    painter->drawPath(frame);

    const bool rtl = option.direction == Qt::RightToLeft;
    const bool narrow = card.width() < 560;
    QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (!narrow) {
        inner.adjust(rtl ? kChevron + kGap : 0, 0, rtl ? 0 : -(kChevron + kGap), 0);
    }
    // Absolute: the painter already mirrors a relative alignment in a right-to-left view.
    const Qt::Alignment along = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;

    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int y = inner.top();
    int x = rtl ? inner.right() : inner.left();
    const auto place = [&](int width) {
        const QRect rect = rtl ? QRect(x - width + 1, y, width, boldMetrics.height() + 6)
                               : QRect(x, y, width, boldMetrics.height() + 6);
        x = rtl ? x - width - 8 : x + width + 8;
        return rect;
    };
    painter->setFont(bold);
    painter->setPen(QColor::fromRgba(tokens.textPrimary));
    const int titleWidth = std::min(boldMetrics.horizontalAdvance(content.title) + 2, inner.width());
    painter->drawText(place(titleWidth), along,
                      boldMetrics.elidedText(content.title, Qt::ElideRight, titleWidth));
    const QFont chipFont = smaller(option.font);
    const QFontMetrics chipMetrics(chipFont);
    painter->setFont(chipFont);
    for (const DocumentCardChip& chip : content.chips) {
        const int width = chipMetrics.horizontalAdvance(chip.label) + 16;
        const QRect rect = place(width);
        QColor fill = QColor::fromRgba(chip.tone);
        fill.setAlphaF(0.12);
        QColor outline = QColor::fromRgba(chip.tone);
        outline.setAlphaF(0.24);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2.0,
                            rect.height() / 2.0);
        painter->fillPath(pill, fill);
        painter->setPen(outline);
        painter->drawPath(pill);
        painter->setPen(QColor::fromRgba(chip.tone));
        painter->drawText(rect, Qt::AlignCenter, chip.label);
    }
    y += boldMetrics.height() + 10;

    const QFontMetrics metrics(option.font);
    for (std::size_t i = 0; i < content.lines.size(); ++i) {
        const bool small = content.smallLastLine && i + 1 == content.lines.size();
        const QFont font = small ? smaller(option.font) : option.font;
        painter->setFont(font);
        painter->setPen(QColor::fromRgba(i == 0 ? tokens.textPrimary : tokens.textSecondary));
        const QRect line(inner.left(), y, inner.width(), metrics.height());
        painter->drawText(line, along,
                          QFontMetrics(font).elidedText(content.lines[i], Qt::ElideRight, inner.width()));
        y += metrics.height() + 4;
    }

    // The chevron points along the reading direction.
    const int cx =
        narrow ? (rtl ? card.left() + kPadding + kChevron / 2 : card.right() - kPadding - kChevron / 2)
               : (rtl ? card.left() + kPadding + kChevron / 2 : card.right() - kPadding - kChevron / 2);
    const int cy = narrow ? card.bottom() - kPadding - kChevron / 2 + 4 : card.center().y();
    painter->setPen(QPen(QColor::fromRgba(tokens.textMuted), 2));
    const int d = rtl ? 1 : -1;
    painter->drawLine(QPoint(cx + d * 3, cy - 5), QPoint(cx - d * 2, cy));
    painter->drawLine(QPoint(cx - d * 2, cy), QPoint(cx + d * 3, cy + 5));
    painter->restore();
}

}  // namespace nelvo
