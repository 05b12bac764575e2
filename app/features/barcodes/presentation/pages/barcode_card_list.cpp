/*
 * Draws long lists of cards from descriptions that are built on demand. The view hands a count and
 * a describe function to its model; the delegate asks for a description whenever it measures,
 * paints or handles a click. Three routines share one vertical arithmetic: heightFor() adds up the
 * parts, layout() places the status, preview and buttons, and paint() walks down the same steps
 * for the text. A change to a gap or height in one must be made in the others, or parts overlap
 * and clicks miss. Button presses leave through one signal, which the view passes on.
 */
#include "features/barcodes/presentation/pages/barcode_card_list.h"

#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kGap = 6;
constexpr int kInset = 16;
constexpr int kPillHeight = 22;
constexpr int kChipHeight = 22;
constexpr int kButtonHeight = 32;

QColor rgba(QRgb value) {
    return QColor::fromRgba(value);
}

int lineHeight(const QFontMetrics& metrics) {
    return metrics.height() + 4;
}

void paintPill(QPainter& painter, const QRect& box, const QString& text, const BarcodeToneColors& colors) {
    QPainterPath pill;
    pill.addRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
    painter.fillPath(pill, colors.background);
    painter.setPen(colors.text);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// The count and the function change together inside the reset, so a view never asks the new
// function for a row of the old count. The function must answer for rows 0 to count - 1 until the
// next call.
void BarcodeCardListModel::setRows(int count, Describe describe) {
    beginResetModel();
    count_ = count;
    describe_ = std::move(describe);
    endResetModel();
}

// Only the accessible text is served here, because the delegate draws from describe() and not from
// roles.
QVariant BarcodeCardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::AccessibleTextRole) {
        return {};
    }
    const BarcodeCardSpec spec = describe(index.row());
    return spec.title + QLatin1Char(' ') + spec.code;
}

// With a font height of 16 a text line takes 20. A card with two lines, preview, code, summary and
// buttons comes to 32 + 20 + 40 = 92, then 74, 26, 26, 28 and 42 more, and 12 for the outer gaps:
// 300.
int BarcodeCardDelegate::heightFor(const BarcodeCardSpec& spec, const QFontMetrics& metrics) {
    int height = 2 * kInset + lineHeight(metrics) + int(spec.lines.size()) * lineHeight(metrics);
    if (spec.preview) {
        height += kGap + kPreviewHeight + 16;
    }
    if (!spec.code.isEmpty()) {
        height += kGap + lineHeight(metrics);
    }
    if (!spec.summary.isEmpty()) {
        height += kGap + lineHeight(metrics);
    }
    // The chip row is counted even when there are no chips.
    height += kGap + kChipHeight;
    if (!spec.buttons.empty()) {
        height += kGap + 4 + kButtonHeight;
    }
    return height + 2 * kGap;
}

// Computes the rectangles that paint() and editorEvent() both use, so what is clicked is what was
// drawn.
BarcodeCardDelegate::Geometry BarcodeCardDelegate::layout(const BarcodeCardSpec& spec, const QRect& row,
                                                          const QFontMetrics& metrics,
                                                          Qt::LayoutDirection direction) {
    Geometry g;
    g.card = row.adjusted(0, kGap, 0, -kGap);
    const QRect inner = g.card.adjusted(kInset, kInset, -kInset, -kInset);
    // Positions are worked out left to right and mirrored within the inner area. With an inner
    // area of x 16 to 315, a button at 16 with width 80 lands at 236 in a right-to-left layout.
    const auto place = [&](const QRect& logical) { return QStyle::visualRect(direction, inner, logical); };
    const int statusWidth = metrics.horizontalAdvance(spec.status) + 24;
    // QRect::right() is left + width - 1, so the 1 is added back to make the pill end exactly on
    // the inner edge.
    g.status = place(QRect(inner.right() - statusWidth + 1, inner.top(), statusWidth, kPillHeight));
    int y = inner.top() + lineHeight(metrics) + int(spec.lines.size()) * lineHeight(metrics);
    if (spec.preview) {
        g.preview = place(QRect(inner.left(), y + kGap,
                                std::min(inner.width(), barcodePreviewWidth(kPreviewHeight) + 16),
                                kPreviewHeight + 16));
    }
    int buttonX = inner.left();
    // Buttons hang from the bottom edge, not from the text above. In the 300-high example they
    // start at 246, 10 below the chips that end at 236, which is the kGap + 4 that heightFor()
    // adds.
    const int buttonY = inner.bottom() - kButtonHeight + 1;
    for (const BarcodeCardButton& button : spec.buttons) {
        const int width = metrics.horizontalAdvance(button.label) + 32;
        g.buttons.push_back(place(QRect(buttonX, buttonY, width, kButtonHeight)));
        buttonX += width + 8;
    }
    return g;
}

void BarcodeCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const auto* cards = qobject_cast<const BarcodeCardListModel*>(index.model());
    if (!cards) {
        return;
    }
    const BarcodeCardSpec spec = cards->describe(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const Qt::LayoutDirection direction = option.direction;
    QFont font = option.font;
    const QFontMetrics metrics(font);
    const Geometry g = layout(spec, option.rect, metrics, direction);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintCard(*painter, g.card, CardLook{rgba(tokens.surface), rgba(tokens.border), 16, 1});
    const QRect inner = g.card.adjusted(kInset, kInset, -kInset, -kInset);
    const auto place = [&](const QRect& logical) { return QStyle::visualRect(direction, inner, logical); };
    // The rectangles are already placed for the direction; the painter must not mirror the
    // alignment a second time.
    const int textFlags = (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                          Qt::AlignAbsolute;
    // The title and the lines stop 12 pixels short of the status pill; the code and summary
    // further down use the full width.
    const int textWidth = inner.width() - g.status.width() - 12;
    QFont bold = font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(rgba(tokens.textPrimary));
    int y = inner.top();
    painter->drawText(place(QRect(inner.left(), y, textWidth, lineHeight(metrics))), textFlags,
                      metrics.elidedText(spec.title, Qt::ElideRight, textWidth));
    painter->setFont(font);
    paintPill(*painter, g.status, spec.status, statusPillColors(spec.statusTone));
    y += lineHeight(metrics);
    painter->setPen(rgba(tokens.textSecondary));
    for (const QString& line : spec.lines) {
        painter->drawText(place(QRect(inner.left(), y, textWidth, lineHeight(metrics))), textFlags,
                          metrics.elidedText(line, Qt::ElideRight, textWidth));
        y += lineHeight(metrics);
    }
    if (spec.preview) {
        paintBarcodePreview(*painter, g.preview, *spec.preview, kPreviewHeight, false,
                            localizationsOf(option.widget).barcodeScanTesterNoBarcodePreview(),
                            BarcodePreviewColors::current());
        // Must equal what heightFor() adds for the preview: 6 + 52 + 16 = 74.
        y += kGap + kPreviewHeight + 16;
    }
    if (!spec.code.isEmpty()) {
        y += kGap;
        painter->setPen(rgba(tokens.textPrimary));
        // Codes read left to right whatever the language.
        painter->drawText(place(QRect(inner.left(), y, inner.width(), lineHeight(metrics))),
                          textFlags | Qt::TextForceLeftToRight,
                          metrics.elidedText(spec.code, Qt::ElideRight, inner.width()));
        y += lineHeight(metrics);
    }
    if (!spec.summary.isEmpty()) {
        y += kGap;
        painter->setPen(rgba(tokens.textSecondary));
        painter->drawText(place(QRect(inner.left(), y, inner.width(), lineHeight(metrics))), textFlags,
                          metrics.elidedText(spec.summary, Qt::ElideRight, inner.width()));
        y += lineHeight(metrics);
    }
    y += kGap;
    QFont small = font;
    // Chips use a smaller font with a floor of 10 pixels: a height of 16 gives 11, a height of 12
    // gives 10.
    small.setPixelSize(std::max(10, metrics.height() - 5));
    painter->setFont(small);
    const QFontMetrics smallMetrics(small);
    int chipX = inner.left();
    for (const BarcodeCardChip& chip : spec.chips) {
        const int width = smallMetrics.horizontalAdvance(chip.label) + 18;
        // There is height for a single row, so the first chip that does not fit ends the row, even
        // if a later one would be narrow enough.
        if (chipX + width > inner.right()) {
            break;
        }
        paintPill(*painter, place(QRect(chipX, y, width, kChipHeight)), chip.label,
                  softChipColors(chip.tone));
        chipX += width + 6;
    }
    // layout() measured the button labels with the row's font, so it has to be back before they
    // are drawn.
    painter->setFont(font);
    for (std::size_t i = 0; i < spec.buttons.size(); ++i) {
        const BarcodeCardButton& button = spec.buttons[i];
        const QRect box = g.buttons[i];
        QPainterPath shape;
        // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp
        // and inside the box.
        shape.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const QColor brand = rgba(tokens.brand);
        const QColor muted = rgba(tokens.textMuted);
        if (button.filled) {
            painter->fillPath(shape, button.enabled ? brand : rgba(tokens.surfaceMuted));
            painter->setPen(button.enabled ? QColor(Qt::white) : muted);
        } else {
            painter->setPen(QPen(button.enabled ? rgba(tokens.borderStrong) : rgba(tokens.border), 1));
            painter->drawPath(shape);
            painter->setPen(button.enabled ? rgba(tokens.textPrimary) : muted);
        }
        painter->drawText(box, Qt::AlignCenter, button.label);
    }
    painter->restore();
}

QSize BarcodeCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* cards = qobject_cast<const BarcodeCardListModel*>(index.model());
    const BarcodeCardSpec spec = cards ? cards->describe(index.row()) : BarcodeCardSpec{};
    // The height does not depend on the width, so the stand-by width of 320 for an empty rectangle
    // leaves the measured height right.
    return {option.rect.width() > 0 ? option.rect.width() : 320, heightFor(spec, QFontMetrics(option.font))};
}

// Acts on the release of the left button. The layout is computed again from a new description, so
// the row, font and direction must be those used for painting.
bool BarcodeCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* cards = qobject_cast<const BarcodeCardListModel*>(model);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!cards || mouse->button() != Qt::LeftButton) {
        return false;
    }
    const BarcodeCardSpec spec = cards->describe(index.row());
    const Geometry g = layout(spec, option.rect, QFontMetrics(option.font), option.direction);
    for (std::size_t i = 0; i < g.buttons.size(); ++i) {
        // layout() adds one rectangle per button in order, so index i means the same button in
        // both lists. A click on a disabled button is reported as not handled.
        if (g.buttons[i].contains(mouse->position().toPoint()) && spec.buttons[i].enabled) {
            emit buttonClicked(index.row(), spec.buttons[i].id, mouse->globalPosition().toPoint());
            return true;
        }
    }
    return false;
}

BarcodeCardListView::BarcodeCardListView(QWidget* parent)
    : UniformRowListView(parent),
      model_(new BarcodeCardListModel(this)),
      delegate_(new BarcodeCardDelegate(this)) {
    // The view takes ownership of neither the model nor the delegate; both are freed as its
    // children.
    setModel(model_);
    setItemDelegate(delegate_);
    connect(delegate_, &BarcodeCardDelegate::buttonClicked, this, &BarcodeCardListView::buttonClicked);
}

// Replaces the rows and keeps the scroll position. The row height has to be known before the
// geometry update sets the scroll range, and the old value goes back last, limited to the new
// range if the list became shorter.
void BarcodeCardListView::setRows(int count, BarcodeCardListModel::Describe describe) {
    const int scroll = verticalScrollBar()->value();
    model_->setRows(count, std::move(describe));
    measureRows();
    updateGeometries();
    verticalScrollBar()->setValue(scroll);
    viewport()->update();
}

void BarcodeCardListView::measureRows() {
    // With no first card to measure, the previous row height stays.
    if (rowCount() == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    setRowHeight(delegate_->sizeHint(option, model_->index(0)).height());
}

void BarcodeCardListView::changeEvent(QEvent* event) {
    UniformRowListView::changeEvent(event);
    // The row height is derived from font metrics, so a new font or style makes the stored one
    // stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measureRows();
        updateGeometries();
    }
}

// Reports false for a row out of range, an unknown button or a disabled one. The position sent is
// the centre of the row, not of the button.
bool BarcodeCardListView::pressButton(int row, const QString& buttonId) {
    if (row < 0 || row >= model_->rowCount()) {
        return false;
    }
    const BarcodeCardSpec spec = model_->describe(row);
    for (const BarcodeCardButton& button : spec.buttons) {
        if (button.id == buttonId && button.enabled) {
            const QRect box = visualRect(model_->index(row));
            emit buttonClicked(row, buttonId, viewport()->mapToGlobal(box.center()));
            return true;
        }
    }
    return false;
}

}  // namespace nelvo
