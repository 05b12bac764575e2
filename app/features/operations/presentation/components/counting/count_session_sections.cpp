/*
 * Builds two pieces of the count session page, the header card and a row for one event, from view
 * structs whose texts are already formatted. The functions keep no state and no link to the view,
 * so a changed view needs a newly built widget. Colours are read from the theme at build time and
 * stay as they were then. The small header helpers each return one part, which
 * countSessionHeaderCard stacks in order.
 */
#include "features/operations/presentation/components/counting/count_session_sections.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The labels are children of card from the start, but the returned layout has no owner until the
// caller adds it to the card's column.
QLayout* headerTitleRow(const CountSessionHeaderView& view, QWidget* card) {
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    QLabel* name = countInlineLabel(view.name, card);
    name->setObjectName(QStringLiteral("countSessionName"));
    keepStartAligned(name);
    names->addWidget(name);
    QLabel* number = NelvoText::label(view.number, NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(number, NelvoTextTone::secondary);
    keepStartAligned(number);
    names->addWidget(number);
    // The names take all the spare width, which leaves the status pill at its own size at the far
    // end, aligned to the top when the name block is taller.
    top->addLayout(names, 1);
    QLabel* pill = countStatusPill(view.statusLabel, view.tone, card);
    pill->setObjectName(QStringLiteral("countSessionStatus"));
    top->addWidget(pill, 0, Qt::AlignTop);
    return top;
}

QLayout* headerProgressRow(const CountSessionHeaderView& view, const AppLocalizations& t, QWidget* card) {
    auto* progressRow = new QHBoxLayout;
    QLabel* percent = NelvoText::label(view.progressText, NelvoTextStyle::headlineSmall, card);
    percent->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 800;").arg(operationsToneColor(view.tone).name()));
    progressRow->addWidget(percent);
    progressRow->addWidget(NelvoText::label(t.inventoryCountComplete(), NelvoTextStyle::bodyMedium, card));
    // The trailing stretch keeps the percentage and its caption together at the start of the row.
    progressRow->addStretch(1);
    return progressRow;
}

// The stats sit in a widget of their own so that WrapLayout can move them onto further lines when
// the card is narrow.
QWidget* headerStats(const CountSessionHeaderView& view, const AppLocalizations& t, QWidget* card) {
    auto* stats = new QWidget(card);
    auto* flow = new WrapLayout(stats, 10, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(countMiniStat(t.inventoryCountAccuracy(), view.accuracyText, stats));
    flow->addWidget(countMiniStat(t.inventoryCountDiscrepancies(), view.discrepanciesText, stats));
    flow->addWidget(countMiniStat(t.inventoryCountDuration(), view.durationText, stats));
    return stats;
}

}  // namespace

// The returned card belongs to parent, and the caller still has to place it in a layout.
QWidget* countSessionHeaderCard(const CountSessionHeaderView& view, const AppLocalizations& texts,
                                QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("countSessionHeader"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the card's object name, so the border stays off the labels inside;
    // renaming one means renaming the other.
    card->setStyleSheet(QStringLiteral("#countSessionHeader { border: 1px solid %1; border-radius: 16px; }")
                            .arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->addLayout(headerTitleRow(view, card));
    column->addLayout(headerProgressRow(view, texts, card));
    // The bar takes the same tone as the percentage and the status pill, so all three change
    // colour together.
    column->addWidget(countProgressBar(view.progressFill, view.tone, card));
    column->addWidget(headerStats(view, texts, card));
    return card;
}

QWidget* countEventRow(const CountEventRowView& view, QWidget* parent) {
    QColor wash = QColor::fromRgba(NelvoTheme::current().colorScheme.primary);
    // A 12% wash of the primary colour sits behind the icon; it needs HexArgb below to keep its
    // alpha in the style sheet.
    wash.setAlphaF(0.12);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("countEventRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(12);
    auto* badge = new QLabel(row);
    badge->setObjectName(QStringLiteral("countEventIcon"));
    // A pixmap doesn't tell which icon it was made from, so the icon's enum value is kept as a
    // readable property.
    badge->setProperty("icon", static_cast<int>(view.icon));
    // The fixed 32 by 32 size goes with the 16 pixel radius below, half the side, which makes the
    // badge a circle.
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(nelvoIcon(view.icon).pixmap(18, 18));
    badge->setStyleSheet(QStringLiteral("#countEventIcon { background: %1; border-radius: 16px; }")
                             .arg(wash.name(QColor::HexArgb)));
    line->addWidget(badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->addWidget(countInlineLabel(view.label, row));
    // Empty meta or quantity adds no label at all, so an event with only a name leaves no blank
    // line or gap.
    if (!view.meta.isEmpty()) {
        QLabel* sub = NelvoText::label(view.meta, NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(sub, NelvoTextTone::secondary);
        keepStartAligned(sub);
        texts->addWidget(sub);
    }
    line->addLayout(texts, 1);
    if (!view.quantity.isEmpty()) {
        line->addWidget(countInlineLabel(view.quantity, row));
    }
    return row;
}

}  // namespace nelvo
