/*
 * Paints a vertical strip of product cards in one widget and turns a click on a card into a toggle
 * signal. The strip holds a shared catalogue and a vector of places, which are positions in that
 * catalogue, so both must be handed over together. Painting and clicking use the same arithmetic:
 * a y coordinate divided by kPitch gives the row, the row gives the place, and the place gives the
 * product. Whether a card looks chosen is asked through linkOf_ at paint time, so after a link
 * changes the owner only has to call update().
 */
#include "features/operations/presentation/components/supplier_product_assignment_list.h"

#include "core/format/number_format.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace nelvo {
namespace {

// A weight of zero or less, including the default -1, keeps the weight the theme gave the style.
QFont styleFont(NelvoTextStyle style, int weight = -1) {
    const NelvoTheme& theme = NelvoTheme::current();
    QFont font = theme.textStyle(style).font(theme.fontFamily);
    if (weight > 0) {
        font.setWeight(QFont::Weight(weight));
    }
    return font;
}

QColor mixed(QRgb over, QRgb under, double share) {
    const QColor a = QColor::fromRgba(over);
    const QColor b = QColor::fromRgba(under);
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

SupplierProductAssignmentList::SupplierProductAssignmentList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("supplierAssignmentProducts"));
    // The gaps and rounded corners are left unpainted, so the background behind the strip has to
    // show through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SupplierProductAssignmentList::setContent(std::shared_ptr<const SupplierAssignmentCatalog> catalog,
                                               std::vector<std::uint32_t> places) {
    catalog_ = std::move(catalog);
    places_ = std::move(places);
    // The last card has no gap below it: three cards take 3 * 124 - 12 = 360 pixels. An empty list
    // gets height 0. The fixed height is what makes a surrounding scroll area scroll.
    setFixedHeight(std::max(0, cardCount() * kPitch - (cardCount() > 0 ? kGap : 0)));
    update();
}

void SupplierProductAssignmentList::setFormat(const FormatContext& format, std::string currency) {
    format_ = format;
    currency_ = std::move(currency);
    update();
}

int SupplierProductAssignmentList::cardCount() const {
    // A widget is at most QWIDGETSIZE_MAX pixels tall.
    constexpr int kMostCards = QWIDGETSIZE_MAX / kPitch;
    // With a pitch of 124 the limit is 16777215 / 124 = 135300 cards. Places past that are kept in
    // places_ but are neither painted nor clickable.
    return int(std::min<std::size_t>(places_.size(), std::size_t(kMostCards)));
}

QRect SupplierProductAssignmentList::cardRect(int row) const {
    return {0, row * kPitch, width(), kCardHeight};
}

QSize SupplierProductAssignmentList::sizeHint() const {
    return {480, height()};
}

void SupplierProductAssignmentList::paintEvent(QPaintEvent* event) {
    if (!catalog_ || places_.empty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    // Rows come straight from the exposed rectangle: y from 300 to 700 gives rows 2 to 5. The last
    // row is clamped to the cards laid out, because it indexes places_ in paintCard().
    const int first = std::max(0, exposed.top() / kPitch);
    const int last = std::min(cardCount() - 1, exposed.bottom() / kPitch);
    for (int row = first; row <= last; ++row) {
        paintCard(painter, row);
    }
}

void SupplierProductAssignmentList::paintCard(QPainter& p, int row) const {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AppLocalizations& texts = localizationsOf(this);
    const SupplierAssignmentProduct& product = catalog_->product(places_[std::size_t(row)]);
    // Asked again on each paint, so the lookup should stay cheap. A non-null link is what makes
    // the card count as chosen.
    const SupplierProductLinkDraft* link = linkOf_ ? linkOf_(product.id) : nullptr;
    const bool selected = link != nullptr;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;

    const QRectF card = QRectF(cardRect(row)).adjusted(1, 1, -1, -1);
    p.save();
    if (selected) {
        // A stronger shadow under a chosen card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(card.translated(0, 2), 16, 16);
    }
    p.setPen(QPen(selected ? QColor::fromRgba(tokens.accent) : QColor::fromRgba(tokens.border),
                  selected ? 1.6 : 1));
    p.setBrush(selected ? mixed(tokens.accent, tokens.surface, 0.08) : QColor::fromRgba(tokens.surface));
    p.drawRoundedRect(card, 16, 16);

    // The rest is stacked from this box. For row 0 it spans y 13 to 101: name at 13, tags at 39,
    // stock and price at 67, footer at 87. Changing one offset means checking the others against
    // kCardHeight.
    const QRectF content = card.adjusted(14, 12, -14, -10);
    // Leading badge: the product mark, or a check on a chosen card.
    const QRectF badge(rtl ? content.right() - 36 : content.left(), content.top(), 36, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor::fromRgba(tokens.accent) : QColor::fromRgba(tokens.surfaceMuted));
    p.drawRoundedRect(badge, 10, 10);
    if (selected) {
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = badge.center();
        p.drawLine(QPointF(c.x() - 7, c.y()), QPointF(c.x() - 2, c.y() + 5));
        p.drawLine(QPointF(c.x() - 2, c.y() + 5), QPointF(c.x() + 7, c.y() - 5));
    } else {
        p.setPen(QPen(QColor::fromRgba(tokens.textMuted), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(badge.adjusted(10, 11, -10, -9));
        p.drawLine(QPointF(badge.left() + 10, badge.top() + 16),
                   QPointF(badge.right() - 10, badge.top() + 16));
    }

    const QRectF body = rtl ? content.adjusted(0, 0, -48, 0) : content.adjusted(48, 0, 0, 0);
    const QFont nameFont = styleFont(NelvoTextStyle::titleSmall, 700);
    p.setFont(nameFont);
    p.setPen(QColor::fromRgba(tokens.textPrimary));
    const QRectF nameRect(body.left(), body.top(), body.width(), 20);
    p.drawText(nameRect, start | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(QString::fromStdString(product.name), Qt::ElideRight,
                                                  nameRect.width()));

    // Tags: category, SKU, barcode, active state.
    QStringList tags;
    const std::string category = catalog_->categoryLabel(product);
    if (!category.empty()) {
        tags << QString::fromStdString(category);
    }
    if (product.sku && !product.sku->empty()) {
        tags << QString::fromStdString(*product.sku);
    }
    if (product.primaryBarcode && !product.primaryBarcode->empty()) {
        tags << QString::fromStdString(*product.primaryBarcode);
    }
    tags << (product.isActive ? texts.commonActive() : texts.commonInactive());
    const QFont tagFont = styleFont(NelvoTextStyle::labelSmall);
    const QFontMetricsF tagMetrics(tagFont);
    p.setFont(tagFont);
    double x = rtl ? body.right() : body.left();
    const double tagTop = body.top() + 26;
    // Tags run from the start edge until one no longer fits, and the rest are dropped, so the
    // active state, added last, goes first. A tag takes at most half the body: with 300 pixels, a
    // 200 pixel text gets a 150 pixel tag, and a second one that wide no longer fits after the 6
    // pixel gap.
    for (const QString& tag : tags) {
        const double w = std::min(tagMetrics.horizontalAdvance(tag) + 16, body.width() / 2);
        if ((rtl && x - w < body.left()) || (!rtl && x + w > body.right())) {
            break;
        }
        const QRectF rect(rtl ? x - w : x, tagTop, w, 22);
        p.setPen(QPen(QColor::fromRgba(tokens.border), 1));
        p.setBrush(QColor::fromRgba(tokens.surfaceAlt));
        p.drawRoundedRect(rect, 11, 11);
        p.setPen(QColor::fromRgba(tokens.textSecondary));
        p.drawText(rect.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                   tagMetrics.elidedText(tag, Qt::ElideRight, rect.width() - 16));
        x += rtl ? -(w + 6) : w + 6;
    }

    // Stock and price.
    const QFont small = styleFont(NelvoTextStyle::bodySmall);
    const QRectF figures(body.left(), tagTop + 28, body.width(), 18);
    p.setFont(small);
    p.setPen(QColor::fromRgba(tokens.textSecondary));
    p.drawText(figures, start | Qt::AlignVCenter,
               texts.productsStock() + QStringLiteral(": ") + formatQuantity(format_, product.stockOnHand));
    p.setFont(styleFont(NelvoTextStyle::labelLarge, 700));
    p.setPen(QColor::fromRgba(tokens.textPrimary));
    MoneyFormatOptions money;
    if (!currency_.empty()) {
        money.currencyCode = currency_;
    }
    // priceMinor is divided by 100 for display, so 1250 is formatted as 12.5 units.
    p.drawText(figures, end | Qt::AlignVCenter,
               formatMoney(format_, double(product.priceMinor) / 100.0, money));

    // The link's footer.
    if (link) {
        const QRectF footer(content.left(), content.bottom() - 14, content.width(), 16);
        const QString label = link->supplierSku && !link->supplierSku->empty()
                                  ? QString::fromStdString(*link->supplierSku)
                                  : texts.suppliersPreferred();
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens.accent));
        const QFontMetricsF metrics(small);
        // The 24 pixels held back leave room for the star, which needs a 6 pixel gap and 16 pixels
        // of width after the text.
        const QString shown = metrics.elidedText(label, Qt::ElideRight, footer.width() - 24);
        p.drawText(footer, start | Qt::AlignVCenter, shown);
        if (link->isPreferred) {
            const double w = metrics.horizontalAdvance(shown);
            const QRectF star(rtl ? footer.right() - w - 20 : footer.left() + w + 6, footer.top(), 16, 16);
            p.setPen(QColor::fromRgba(tokens.warning));
            p.drawText(star, Qt::AlignCenter, QStringLiteral("\u2605"));
        }
    }
    p.restore();
}

// The position of the release picks the card. Division alone is not enough: y = 119 gives row 0
// but lies in the gap below it, and y = -5 also truncates to row 0, so cardRect() has the final
// say.
void SupplierProductAssignmentList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !catalog_) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const int row = at.y() / kPitch;
    if (row < 0 || row >= cardCount() || !cardRect(row).contains(at)) {
        return;
    }
    emit productToggled(catalog_->product(places_[std::size_t(row)]).id);
}

}  // namespace nelvo
