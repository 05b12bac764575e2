/*
 * Builds the small widgets that the counting screens share: cards, headers, pills, bars, captioned
 * values and the adjustment tile. Each builder creates its widget under the given parent, takes
 * its colours from the current theme or from a tone at that moment, and writes them into a style
 * sheet as fixed text. A widget therefore keeps the colours it was built with until it is built
 * again. Most style sheets are tied to an object name, so changing such a name also drops the look
 * that goes with it.
 */
#include "features/operations/presentation/components/counting/counting_parts.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Writes a colour for a style sheet with its own opacity, given as a fraction: red 10, green 20,
// blue 30 at 0.12 becomes "rgba(10,20,30,0.12)". The alpha already in the colour is ignored.
QString rgba(QColor color, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(alpha);
}

// Gives "#rrggbb". Any alpha in the token is lost here, so a see-through token needs `rgba` or the
// HexArgb form instead.
QString tokenName(unsigned int argb) {
    return QColor::fromRgba(argb).name();
}

}  // namespace

// Lays out a header row above an initially empty body. The header is a widget of its own so that
// `setAction` can add to its row later, after the content has been filled in.
CountSectionSurface::CountSectionSurface(const QString& title, const QString& subtitle, QWidget* parent)
    : QFrame(parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The name is the selector of the style sheet below. Without it the background and border
    // would also reach the child widgets.
    setObjectName(QStringLiteral("countSectionSurface"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        QStringLiteral("#countSectionSurface { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(tokenName(tokens.surface), tokenName(tokens.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    header_ = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* titleLabel = NelvoText::label(title, NelvoTextStyle::titleMedium, this);
    titleLabel->setObjectName(QStringLiteral("countSectionTitle"));
    texts->addWidget(titleLabel);
    // An empty subtitle gets no label at all, so it leaves no blank line or spacing under the
    // title.
    if (!subtitle.isEmpty()) {
        QLabel* sub = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, this);
        sub->setWordWrap(true);
        NelvoText::setTone(sub, NelvoTextTone::secondary);
        texts->addWidget(sub);
    }
    // The stretch gives the texts all spare width, which pushes a later action to the far end of
    // the row.
    headerRow->addLayout(texts, 1);
    column->addWidget(header_);
    // Once added, this layout belongs to the column. Callers may add to it through `body()` but
    // must not delete it.
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    column->addLayout(body_);
}

// Hands the widget to the header, which then owns it. A second call adds another action beside the
// first instead of replacing it. The cast holds because the constructor always gives the header a
// QHBoxLayout.
void CountSectionSurface::setAction(QWidget* action) {
    action->setParent(header_);
    static_cast<QHBoxLayout*>(header_->layout())->addWidget(action, 0, Qt::AlignTop);
}

QWidget* countEmptyState(const QString& title, const QString& message, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("countEmptyState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(6);
    QLabel* titleLabel = NelvoText::label(title, NelvoTextStyle::titleSmall, box);
    titleLabel->setObjectName(QStringLiteral("countEmptyTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    QLabel* messageLabel = NelvoText::label(message, NelvoTextStyle::bodySmall, box);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    NelvoText::setTone(messageLabel, NelvoTextTone::secondary);
    column->addWidget(titleLabel);
    column->addWidget(messageLabel);
    return box;
}

// The danger colour is used twice: at 0.12 opacity for the fill and in full for the text, so the
// message stands out from its own tint. The error is turned into text once, when the card is
// built.
QWidget* countErrorCard(const std::exception_ptr& error, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QLabel* label = new QLabel(NelvoErrorText::of(parent, error), parent);
    label->setObjectName(QStringLiteral("countErrorCard"));
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("#countErrorCard { background: %1; color: %2; border-radius: 12px; padding: 12px; }")
            .arg(rgba(QColor::fromRgba(tokens.danger), 0.12), tokenName(tokens.danger)));
    return label;
}

// Placeholder blocks of a fixed height stand in for rows still loading. Three blocks take 3 * 88 +
// 2 * 10 = 284 pixels, and a count of zero gives an empty box.
QWidget* countLoadingList(int count, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("countLoadingList"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (int i = 0; i < count; ++i) {
        auto* block = new QFrame(box);
        block->setFixedHeight(88);
        block->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                                 .arg(rgba(QColor::fromRgba(tokens.border), 0.35)));
        column->addWidget(block);
    }
    return box;
}

// Unlike the section card, this header adds the subtitle label even when the text is empty.
QWidget* countSheetHeader(const QString& title, const QString& subtitle, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel* titleLabel = NelvoText::label(title, NelvoTextStyle::headlineSmall, box);
    titleLabel->setObjectName(QStringLiteral("countSheetTitle"));
    QLabel* sub = NelvoText::label(subtitle, NelvoTextStyle::bodyMedium, box);
    sub->setObjectName(QStringLiteral("countSheetSubtitle"));
    sub->setWordWrap(true);
    NelvoText::setTone(sub, NelvoTextTone::secondary);
    column->addWidget(titleLabel);
    column->addWidget(sub);
    return box;
}

QLabel* countInlineLabel(const QString& text, QWidget* parent) {
    QLabel* label = NelvoText::label(text, NelvoTextStyle::labelLarge, parent);
    // The font is copied, changed and set back, because a label hands out its font read-only.
    // Starting from the label's own font keeps the size the text style gave it.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// One tone colours the whole pill: the text in full, the fill and border at 0.14 opacity.
QLabel* countStatusPill(const QString& label, OperationsTone tone, QWidget* parent) {
    const QColor color = operationsToneColor(tone);
    auto* pill = new QLabel(label, parent);
    pill->setObjectName(QStringLiteral("countStatusPill"));
    // By type, not by name: callers rename the pill for their tests. The border in the fill's
    // colour is what rounds the corners.
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %2; "
                                       "border-radius: 10px; padding: 3px 10px; font-weight: 700; }")
                            .arg(color.name(), rgba(color, 0.14)));
    // Maximum keeps the pill from growing wider than its text when a layout has room to spare.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

// Meant to be set on an ancestor of the chips. It matches only push buttons whose "inventoryChip"
// property is true, so other buttons below the same ancestor keep their look. The fixed height
// comes to 22 + 2 * 4 padding + 2 * 1 border = 32 pixels.
QString countChipStyle() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return QStringLiteral(
               "QPushButton[inventoryChip=\"true\"] { border: 1px solid %1; border-radius: 14px; padding: "
               "4px 12px; min-height: 22px; max-height: 22px; background: transparent; color: %2; }"
               "QPushButton[inventoryChip=\"true\"]:checked { background: %3; border-color: %4; color: %4; }")
        .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.textPrimary).name(),
             QColor::fromRgba(tokens.brandSoft).name(QColor::HexArgb), QColor::fromRgba(tokens.brand).name());
}

QWidget* countSmallValue(const QString& caption, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    // The right margin of 12 keeps neighbouring values apart when several stand in a row.
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(2);
    QLabel* captionLabel = NelvoText::label(caption, NelvoTextStyle::bodySmall, box);
    NelvoText::setTone(captionLabel, NelvoTextTone::secondary);
    QLabel* valueLabel = NelvoText::label(value, NelvoTextStyle::labelLarge, box);
    valueLabel->setObjectName(QStringLiteral("countSmallValue"));
    QFont font = valueLabel->font();
    font.setBold(true);
    valueLabel->setFont(font);
    column->addWidget(captionLabel);
    column->addWidget(valueLabel);
    return box;
}

// Shows the same caption-over-value pair as `countSmallValue`, but on a tinted, rounded card and
// with a larger title style for the value.
QWidget* countMiniStat(const QString& label, const QString& value, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("countMiniStat"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#countMiniStat { background: %1; border-radius: 12px; }")
                           .arg(rgba(QColor::fromRgba(tokens.border), 0.35)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    QLabel* labelText = NelvoText::label(label, NelvoTextStyle::bodySmall, box);
    NelvoText::setTone(labelText, NelvoTextTone::secondary);
    QLabel* valueText = NelvoText::label(value, NelvoTextStyle::titleSmall, box);
    valueText->setObjectName(QStringLiteral("countMiniStatValue"));
    QFont font = valueText->font();
    font.setBold(true);
    valueText->setFont(font);
    column->addWidget(labelText);
    column->addWidget(valueText);
    return box;
}

// The track is the tone at 0.16 opacity and the filled part the tone in full. The corner radius of
// 4 is half the fixed height of 8, which makes the ends round.
QWidget* countProgressBar(double fill, OperationsTone tone, QWidget* parent) {
    const QColor color = operationsToneColor(tone);
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("countProgressBar"));
    bar->setRange(0, 1000);
    // The bar counts in thousandths, so 0.375 becomes 375 and small steps remain visible. The fill
    // must lie in 0..1: QProgressBar ignores a value outside its range, and a fill of 1.2 would
    // leave the bar empty rather than full.
    bar->setValue(static_cast<int>(std::lround(fill * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 4px; }")
                           .arg(rgba(color, 0.16), color.name()));
    return bar;
}

// Stacks the parts from top to bottom and leaves out those that are missing. The tile shows a
// fixed picture of the record; a changed adjustment needs a new tile.
QWidget* countAdjustmentTile(const InventoryAdjustmentRecord& adjustment, const FormatContext& format,
                             QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("countAdjustmentTile"));
    tile->setAttribute(Qt::WA_StyledBackground, true);
    tile->setStyleSheet(QStringLiteral("#countAdjustmentTile { border: 1px solid %1; border-radius: 12px; }")
                            .arg(tokenName(tokens.border)));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    QLabel* number = NelvoText::label(QString::fromStdString(adjustment.adjustmentNumber),
                                      NelvoTextStyle::titleSmall, tile);
    top->addWidget(number, 1);
    // The type is matched by the lower-case word anywhere in it, so "stock_increase" gets teal.
    // Every other type, including an empty or unfamiliar one, gets amber.
    const bool increase = adjustment.adjustmentType.find("increase") != std::string::npos;
    top->addWidget(countStatusPill(underscoresAsBlanks(adjustment.adjustmentType),
                                   increase ? OperationsTone::teal : OperationsTone::amber, tile));
    column->addLayout(top);
    // The reason code comes first as it stands; the time is added only when known, so no separator
    // trails behind it.
    QStringList meta{QString::fromStdString(adjustment.reasonCode)};
    if (adjustment.occurredAt) {
        meta << formatDateTime(format, adjustment.occurredAt);
    }
    QLabel* metaLabel = NelvoText::label(meta.join(QStringLiteral(" · ")), NelvoTextStyle::bodySmall, tile);
    NelvoText::setTone(metaLabel, NelvoTextTone::secondary);
    column->addWidget(metaLabel);
    if (adjustment.note && !adjustment.note->empty()) {
        QLabel* note =
            NelvoText::label(QString::fromStdString(*adjustment.note), NelvoTextStyle::bodySmall, tile);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // Both limits are needed: the size guards short lists, and the 3 keeps a long adjustment from
    // stretching the tile. Further lines are left out without a hint.
    for (std::size_t i = 0; i < adjustment.lines.size() && i < 3; ++i) {
        const InventoryAdjustmentLineRecord& line = adjustment.lines[i];
        // A dash holds the place of a missing product name, so the variant or quantity is not
        // mistaken for the product.
        QStringList parts{line.productName && !line.productName->empty()
                              ? QString::fromStdString(*line.productName)
                              : QStringLiteral("-")};
        if (line.variantName && !line.variantName->empty()) {
            parts << QString::fromStdString(*line.variantName);
        }
        // Without a unit code the text would end in the blank added before it; trimming removes
        // that blank.
        parts << (formatQuantity(format, line.quantity) + QLatin1Char(' ') +
                  QString::fromStdString(line.unitCode.value_or(std::string())))
                     .trimmed();
        QLabel* lineLabel =
            NelvoText::label(parts.join(QStringLiteral(" · ")), NelvoTextStyle::bodySmall, tile);
        lineLabel->setObjectName(QStringLiteral("countAdjustmentLine"));
        column->addWidget(lineLabel);
    }
    return tile;
}

// Works without a widget at hand, so it passes none to the error text, whereas `countErrorCard`
// passes its parent.
QString countFailureText(const QString& label, const std::exception_ptr& error) {
    return label + QStringLiteral(": ") + NelvoErrorText::of(nullptr, error);
}

}  // namespace nelvo
