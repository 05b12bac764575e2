/*
 * Draws the rows and chips of the search lists with QPainter and turns clicks on them into
 * callbacks. The widgets copy what they show in their constructors; onTap and onRemove are public
 * and are tested when a click arrives, so an unset one does nothing. Widgets with one target take
 * their clicks from PressableWidget, while the recent row tells its two targets apart itself on
 * release. Painting reads the theme afresh, lays boxes out as for left-to-right text and mirrors
 * them inside the widget for right-to-left.
 */
#include "shell/search/search_dialog_parts.h"

#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

namespace nelvo {

// One colour serves a result's icon box, its icon and its badge. A value outside the listed kinds
// leaves the switch and gets the brand colour, the same as a page.
QRgb searchTypeColor(SearchItemType type) {
    switch (type) {
        case SearchItemType::page:
            return nelvo_colors::kBrand;
        case SearchItemType::record:
            return nelvo_colors::kGradientMiddle;
        case SearchItemType::recent:
            return nelvo_colors::kAccent;
        case SearchItemType::action:
            return nelvo_colors::kAmber;
    }
    return nelvo_colors::kBrand;
}

// Searches lower-cased copies but returns a start and length meant for the original text, which is
// why both must be equally long. For the text "Invoices" and the query "VO" the copies are
// "invoices" and "vo", and the result is (2, 2). Without the check for an empty query, indexOf()
// would find it at 0 and yield a range of length 0. Positions count UTF-16 units, as QString does.
std::optional<std::pair<int, int>> searchMatchRange(const QString& text, const QString& query) {
    const QString q = query.toLower();
    const QString lower = text.toLower();
    if (q.isEmpty() || lower.size() != text.size()) {
        return std::nullopt;
    }
    const qsizetype at = lower.indexOf(q);
    if (at < 0) {
        return std::nullopt;
    }
    return std::pair<int, int>(int(at), int(q.size()));
}

namespace {

// An unlisted kind gives an empty text, which leaves a badge of just its 12 pixels of padding.
QString typeBadge(const AppLocalizations& t, SearchItemType type) {
    switch (type) {
        case SearchItemType::page:
            return t.shellSearchmodalPage();
        case SearchItemType::record:
            return t.shellSearchmodalRecord();
        case SearchItemType::recent:
            return t.shellSearchmodalRecent2();
        case SearchItemType::action:
            return t.shellSearchmodalAction();
    }
    return {};
}

// One line of text with the match (if any) in the brand colour on a soft brand wash.
void drawMarked(QPainter& p, const QRect& box, const QString& text, const QString& query, const QFont& font,
                const QColor& ink, bool rtl) {
    const QFontMetrics metrics(font);
    // Shortened before the search, so the range fits the text that is really drawn; a match cut
    // off by the ellipsis is not marked.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    p.setFont(font);
    p.setPen(ink);
    // Each text keeps the direction of its own script (a route such as "/security" reads left to
    // right on an Arabic page); only its place in the box follows the page.
    const int align =
        int(Qt::AlignVCenter) | int(Qt::AlignAbsolute) | int(rtl ? Qt::AlignRight : Qt::AlignLeft);
    const auto range = searchMatchRange(shown, query);
    if (!range) {
        // The caller goes on drawing with the same painter, so the page direction is put back
        // after the automatic one has served this text.
        const Qt::LayoutDirection pageDirection = p.layoutDirection();
        p.setLayoutDirection(Qt::LayoutDirectionAuto);
        p.drawText(box, align, shown);
        p.setLayoutDirection(pageDirection);
        return;
    }
    // drawText() uses one font and one colour per call, so a text with a match goes through
    // QTextLayout, where the match is a format range over the base font. The rest is drawn with
    // the pen set above.
    QTextLayout layout(shown, font);
    QTextCharFormat mark;
    mark.setForeground(toQColor(t.brand));
    mark.setBackground(toQColor(withOpacity(t.brand, t.isDark ? 0.18 : 0.10)));
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    mark.setFont(bold);
    layout.setFormats({QTextLayout::FormatRange{range->first, range->second, mark}});
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    layout.setTextOption(option);
    // Lines can be created only between beginLayout() and endLayout(). Just one is made, as the
    // text was already shortened for a single row.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(box.width());
    layout.endLayout();
    layout.draw(&p, QPointF(box.left(), box.top() + (box.height() - line.height()) / 2));
}

}  // namespace

// ---- SearchResultTile

SearchResultTile::SearchResultTile(const GlobalSearchItem& item, const QString& query, bool selected,
                                   QWidget* parent)
    : PressableWidget(parent),
      title_(item.title),
      subtitle_(item.subtitle),
      icon_(item.icon),
      type_(item.type),
      hasRoute_(item.route.has_value()),
      query_(query),
      selected_(selected) {
    // The selection is fixed for the life of the tile: there is no setter, and the object name is
    // chosen from it here. Moving the highlight therefore takes new tiles.
    setObjectName(selected ? QStringLiteral("searchResultSelected") : QStringLiteral("searchResult"));
    setAccessibleName(item.title);
    setCursor(Qt::PointingHandCursor);
    // onTap is looked up at the click, so it can be assigned or replaced after construction.
    connect(this, &PressableWidget::clicked, this, [this] {
        if (onTap) {
            onTap();
        }
    });
}

void SearchResultTile::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    const AppLocalizations& texts = localizationsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is inset from the widget, so the cards of two touching rows still have 2 pixels
    // between them.
    const QRect tile = rect().adjusted(8, 1, -8, -1);
    // Selection is tested before hover, so the highlighted row keeps its look while the pointer is
    // on it.
    if (selected_) {
        paintCard(p, QRectF(tile),
                  {toQColor(withOpacity(t.brand, t.isDark ? 0.13 : 0.07)),
                   toQColor(withOpacity(t.brand, 0.20)), 12});
    } else if (isHovered()) {
        paintCard(p, QRectF(tile), {toQColor(withOpacity(t.border, 0.5)), Qt::transparent, 12});
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Takes a rectangle worked out for left-to-right and mirrors it within the widget when the
    // layout runs right-to-left. Boxes must pass through it exactly once, since a second pass
    // would mirror them back.
    const auto place = [&](const QRect& ltr) { return QStyle::visualRect(layoutDirection(), rect(), ltr); };
    const QRgb kind = searchTypeColor(type_);
    const double wash = t.isDark ? 0.15 : 0.08;
    const QRect box = place(QRect(tile.left() + 12, (height() - 34) / 2, 34, 34));
    paintCard(p, QRectF(box), {toQColor(withOpacity(kind, wash)), Qt::transparent, 8});
    paintIcon(p, shellIcon(icon_), QRectF(box.center().x() - 7.5, box.center().y() - 7.5, 16, 16),
              toQColor(kind));

    const QFont badgeFont = nelvoFont(10, 600);
    const QString badge = typeBadge(texts, type_);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 12;
    // The far end is filled inwards: chevron, badge, then text. In a tile 360 wide the card's
    // right() is 351, so with a route the badge ends at 351 - 12 - 18 = 321; without one it moves
    // out to 339.
    const int chevron = hasRoute_ ? 18 : 0;
    const int end = tile.right() - 12 - chevron;
    const QRect badgeRect = place(QRect(end - badgeWidth, (height() - 18) / 2, badgeWidth, 18));
    paintCard(p, QRectF(badgeRect), {toQColor(withOpacity(kind, wash)), Qt::transparent, 9});
    p.setFont(badgeFont);
    p.setPen(toQColor(kind));
    p.drawText(badgeRect, Qt::AlignCenter, badge);
    if (hasRoute_) {
        paintReadingDirectionIcon(p, shellIcon(QStringLiteral("chevron_right")),
                                  QRectF(place(QRect(tile.right() - 12 - 10, (height() - 10) / 2, 10, 10))),
                                  toQColor(isHovered() || selected_ ? t.textSecondary : t.textMuted),
                                  layoutDirection());
    }
    // Text starts after the icon box, at 8 + 12 + 34 + 12 = 66. With end at 321 and a badge 40
    // wide it gets 321 - 40 - 8 - 66 = 207. In a very narrow tile the difference turns negative
    // and is held at 0.
    const int textStart = tile.left() + 12 + 34 + 12;
    const int textWidth = std::max(0, end - badgeWidth - 8 - textStart);
    if (subtitle_.isEmpty()) {
        drawMarked(p, place(QRect(textStart, 0, textWidth, height())), title_, query_, nelvoFont(14, 500),
                   toQColor(t.textPrimary), rtl);
    } else {
        // Title and subtitle meet around the middle without overlapping: at a height of 52 the
        // title box covers 7 to 26 and the subtitle box 27 to 44.
        const int middle = height() / 2;
        drawMarked(p, place(QRect(textStart, middle - 19, textWidth, 20)), title_, query_, nelvoFont(14, 500),
                   toQColor(t.textPrimary), rtl);
        drawMarked(p, place(QRect(textStart, middle + 1, textWidth, 18)), subtitle_, query_, nelvoFont(12),
                   toQColor(t.textMuted), rtl);
    }
}

// ---- SearchRecentTile

SearchRecentTile::SearchRecentTile(const QString& term, QWidget* parent) : QWidget(parent), term_(term) {
    setObjectName(QStringLiteral("searchRecentTerm"));
    setAccessibleName(term);
    setCursor(Qt::PointingHandCursor);
}

// Painting and hit testing share this rectangle, so the cross and its click area stay together. In
// a row 360 wide it covers 322 to 339 across, and 20 to 37 once mirrored for right-to-left.
QRect SearchRecentTile::removeRect() const {
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(width() - 8 - 12 - 18, (height() - 18) / 2, 18, 18));
}

void SearchRecentTile::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect tile = rect().adjusted(8, 1, -8, -1);
    if (hovered_) {
        paintCard(p, QRectF(tile), {toQColor(withOpacity(t.border, 0.5)), Qt::transparent, 12});
    }
    const auto place = [&](const QRect& ltr) { return QStyle::visualRect(layoutDirection(), rect(), ltr); };
    const QRect box = place(QRect(tile.left() + 12, (height() - 30) / 2, 30, 30));
    paintCard(p, QRectF(box), {toQColor(withOpacity(t.border, 0.5)), Qt::transparent, 8});
    paintIcon(p, shellIcon(QStringLiteral("history")),
              QRectF(box.center().x() - 6, box.center().y() - 6, 13, 13), toQColor(t.textMuted));
    const int textStart = tile.left() + 12 + 30 + 12;
    // The 40 pixels kept free at the end hold the remove cross whether or not it is drawn, so
    // hovering does not change where the term is cut.
    const QRect text = place(QRect(textStart, 0, std::max(0, tile.right() - 40 - textStart), height()));
    const QFont font = nelvoFont(14);
    p.setFont(font);
    p.setPen(toQColor(t.textSecondary));
    p.drawText(text, int(Qt::AlignVCenter) | int(Qt::AlignLeft),
               QFontMetrics(font).elidedText(term_, Qt::ElideRight, text.width()));
    if (hovered_) {
        paintIcon(p, shellIcon(QStringLiteral("close")), QRectF(removeRect()).adjusted(2, 2, -2, -2),
                  toQColor(t.textMuted));
    }
}

// Acts on release and only if the pointer is still over the row, so dragging off cancels. The
// remove area lies inside the row and must be tested first, or removing a term would also count as
// tapping it. Nothing here uses the tile after a callback returns.
void SearchRecentTile::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        return;
    }
    if (removeRect().contains(at)) {
        if (onRemove) {
            onRemove();
        }
    } else if (onTap) {
        onTap();
    }
}

// The hover state decides both the card and the cross, so a change has to ask for a repaint.
void SearchRecentTile::enterEvent(QEnterEvent* /*event*/) {
    hovered_ = true;
    update();
}

void SearchRecentTile::leaveEvent(QEvent* /*event*/) {
    hovered_ = false;
    update();
}

// ---- SearchChoice

SearchChoice::SearchChoice(const QString& label, const QIcon& icon, bool selected, Look look, QWidget* parent)
    : PressableWidget(parent), label_(label), icon_(icon), selected_(selected), look_(look) {
    setObjectName(selected ? QStringLiteral("searchChoiceSelected") : QStringLiteral("searchChoice"));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    connect(this, &PressableWidget::clicked, this, [this] {
        if (onTap) {
            onTap();
        }
    });
}

// The chip is measured at weight 700, the weight of its selected look, so it keeps its width when
// it is selected. The active chip adds 9 + 4 + 3 + 12 = 28 for its margins and cross; these must
// match the numbers in paintEvent(). A label 60 wide gives 60 + 28 + 1 = 89.
QSize SearchChoice::sizeHint() const {
    if (look_ == Look::option) {
        return {220, 30};
    }
    const QFont font = nelvoFont(look_ == Look::chip ? 12 : 11, look_ == Look::chip ? 700 : 600);
    const int extra = look_ == Look::activeChip ? 9 + 4 + 3 + 12 : 24;
    return {QFontMetrics(font).horizontalAdvance(label_) + extra + 1, look_ == Look::chip ? 28 : 24};
}

void SearchChoice::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto place = [&](const QRect& ltr) { return QStyle::visualRect(layoutDirection(), rect(), ltr); };
    const int align = int(Qt::AlignVCenter) | int(Qt::AlignLeft);
    // Both chip looks paint themselves completely and return; what follows them is the option row.
    if (look_ == Look::chip) {
        const double radius = height() / 2.0;
        if (selected_) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), radius, radius);
            p.fillPath(shape, NelvoGradients::brand());
        } else {
            paintCard(p, QRectF(rect()), {toQColor(withOpacity(t.border, 0.4)), toQColor(t.border), radius});
        }
        p.setFont(nelvoFont(12, selected_ ? 700 : 500));
        p.setPen(selected_ ? QColor(Qt::white) : toQColor(t.textSecondary));
        p.drawText(rect(), Qt::AlignCenter, label_);
        return;
    }
    if (look_ == Look::activeChip) {
        paintCard(p, QRectF(rect()),
                  {toQColor(withOpacity(t.brand, t.isDark ? 0.15 : 0.08)),
                   toQColor(withOpacity(t.brand, 0.28)), height() / 2.0});
        p.setFont(nelvoFont(11, 600));
        p.setPen(toQColor(t.brand));
        // Takes the same 28 off the width that sizeHint() added, so at the hinted size the label
        // has its measured width plus 1.
        p.drawText(place(QRect(9, 0, width() - 9 - 4 - 12 - 3, height())), align, label_);
        paintIcon(p, shellIcon(QStringLiteral("close")),
                  QRectF(place(QRect(width() - 4 - 12, (height() - 12) / 2, 12, 12))), toQColor(t.brand));
        return;
    }
    if (selected_) {
        paintCard(p, QRectF(rect()).adjusted(0, 0, 0, -2),
                  {toQColor(withOpacity(t.brand, t.isDark ? 0.13 : 0.07)),
                   toQColor(withOpacity(t.brand, 0.22)), 8});
    } else if (isHovered()) {
        paintCard(p, QRectF(rect()).adjusted(0, 0, 0, -2),
                  {toQColor(withOpacity(t.border, 0.5)), Qt::transparent, 8});
    }
    const QColor ink = toQColor(selected_ ? t.brand : t.textSecondary);
    // The bottom 2 pixels stay empty as a gap to the next option, so content is centred in the
    // height without them, as the card is.
    const int rowHeight = height() - 2;
    paintIcon(p, icon_, QRectF(place(QRect(8, (rowHeight - 13) / 2, 13, 13))), ink);
    p.setFont(nelvoFont(12.5, selected_ ? 600 : 400));
    p.setPen(ink);
    // Room for the check mark is kept even when it is not drawn, so the label does not shift on
    // selection. At a width of 220 the label box starts at 29 and is 166 wide, ending 4 before the
    // mark at 199.
    p.drawText(place(QRect(8 + 13 + 8, 0, width() - 8 - 13 - 8 - 8 - 13 - 4, rowHeight)), align, label_);
    if (selected_) {
        paintIcon(p, shellIcon(QStringLiteral("check")),
                  QRectF(place(QRect(width() - 8 - 13, (rowHeight - 13) / 2, 13, 13))), toQColor(t.brand));
    }
}

}  // namespace nelvo
