/*
 * Builds the small widgets that the marketplace views are put together from, each by a free
 * function that names its widget, gives it to `parent` and returns it. The badge and the card take
 * their colours from the theme current at the call and write them into a style sheet. The value
 * tile builds on the card, adding a caption and a value to the frame it gets back.
 */
#include "features/marketplace/presentation/pages/marketplace_widgets.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {

QLabel* marketplaceStatusBadge(const AppLocalizations& texts, const std::string& status, QWidget* parent) {
    // A status without a colour of its own is drawn in the theme's brand colour.
    const QColor colour =
        marketplaceStatusColor(status).value_or(QColor::fromRgba(NelvoTheme::current().tokens.brand));
    auto* badge =
        NelvoText::label(marketplaceStatusLabel(texts, status), NelvoTextStyle::labelMedium, parent);
    badge->setObjectName(QStringLiteral("marketplaceStatusBadge"));
    badge->setProperty("statusColor", colour.name());
    // The text takes the full colour and the background the same colour at alpha 31 of 255, about
    // 12 percent: #ff8000 gives `rgba(255, 128, 0, 31)`.
    badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 31); border-radius: 10px;"
                       " padding: 2px 10px; font-weight: bold; }")
            .arg(colour.name())
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue()));
    // Maximum width keeps a layout from stretching the coloured background beyond the text and its
    // padding.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QWidget* marketplaceInfoChip(const QString& label, QWidget* parent) {
    auto* chip = new InsightChip(label, InsightChipVariant::subtle, {}, parent);
    chip->setObjectName(QStringLiteral("marketplaceInfoChip"));
    return chip;
}

QLabel* marketplaceSectionTitle(const QString& title, QWidget* parent) {
    auto* label = NelvoText::label(title, NelvoTextStyle::titleLarge, parent);
    label->setObjectName(QStringLiteral("marketplaceSectionTitle"));
    // Works on a copy of the label's font, so the size and family of the text style stay and the
    // weight alone changes.
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setContentsMargins(0, 8, 0, 4);
    keepStartAligned(label);
    return label;
}

QLabel* marketplaceEmptyState(const QString& message, QWidget* parent) {
    auto* label = NelvoText::label(message, NelvoTextStyle::bodyMedium, parent);
    label->setObjectName(QStringLiteral("marketplaceEmptyState"));
    NelvoText::setTone(label, NelvoTextTone::secondary);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(24, 24, 24, 24);
    return label;
}

QProgressBar* marketplaceLoadingBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("marketplaceLoading"));
    // An equal minimum and maximum of 0 puts a QProgressBar in its busy state, which shows
    // movement and no percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

// `context` serves to word the error, while `parent` is what the label belongs to; the two may
// differ.
QLabel* marketplaceErrorText(const QWidget* context, const std::exception_ptr& error, QWidget* parent) {
    auto* label = NelvoText::label(NelvoErrorText::of(context, error), NelvoTextStyle::bodyMedium, parent);
    label->setObjectName(QStringLiteral("marketplaceError"));
    NelvoText::setTone(label, NelvoTextTone::danger);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

QFrame* marketplaceCard(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // `name` is both the object name and the style selector, so it has to be a valid style sheet
    // identifier. Selecting by name keeps the border and background off the widgets placed inside
    // the card.
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return frame;
}

QFrame* marketplaceValueTile(const QString& label, const QString& value, const QString& name,
                             QWidget* parent) {
    QFrame* card = marketplaceCard(name, parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    auto* caption = NelvoText::label(label, NelvoTextStyle::bodyMedium, card);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    keepStartAligned(caption);
    column->addWidget(caption);
    auto* shown = NelvoText::label(value, NelvoTextStyle::titleLarge, card);
    // Every tile's value has this same name, so look it up from its own tile.
    shown->setObjectName(QStringLiteral("marketplaceTileValue"));
    QFont bold = shown->font();
    bold.setWeight(QFont::Bold);
    shown->setFont(bold);
    keepStartAligned(shown);
    column->addWidget(shown);
    return card;
}

}  // namespace nelvo
