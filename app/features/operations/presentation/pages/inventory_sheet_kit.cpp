/*
 * Makes the shared pieces of the stock sheets: choice chips, titled cards, section titles, and the
 * measuring that lets a sheet fit its content. A chip carries a property instead of colours of its
 * own, and the style sheet text made here, set on an ancestor, finds it by that property. Theme
 * colours are read when a function runs and are written into the style text as fixed values, so a
 * new theme shows after the text is made and set again.
 */
#include "features/operations/presentation/pages/inventory_sheet_kit.h"

#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

FormatContext inventorySheetFormat(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

// The style sheet below selects on the property name "inventoryChip", so the two must change
// together. Each chip toggles by itself; a caller that wants a single choice among several has to
// see to that.
QPushButton* inventoryChoiceChip(const QString& label, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("inventoryChip", true);
    return button;
}

// Border, padding and content height add up to a chip 1 + 4 + 22 + 4 + 1 = 32 high. Only the
// checked background is written with its alpha, so a translucent colour stays translucent there.
// The last rule gives a muted fill to a chip that a caller has made non-checkable.
QString inventoryChipStyleSheet() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return QStringLiteral(
               "QPushButton[inventoryChip=\"true\"] { border: 1px solid %1; border-radius: 14px; "
               "padding: 4px 12px; min-height: 22px; max-height: 22px; background: transparent; color: %2; }"
               "QPushButton[inventoryChip=\"true\"]:checked { background: %3; border-color: %4; color: %4; }"
               "QPushButton[inventoryChip=\"true\"]:!checkable { background: %5; }")
        .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.textPrimary).name(),
             QColor::fromRgba(tokens.brandSoft).name(QColor::HexArgb), QColor::fromRgba(tokens.brand).name(),
             QColor::fromRgba(tokens.surfaceMuted).name());
}

QFrame* inventorySectionCard(const QString& title, const QString& subtitle, QWidget* content,
                             QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("inventorySectionCard"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Selecting by object name keeps the border and background off the labels and the content
    // inside, which a bare QFrame rule would reach as well, QLabel being a QFrame. Renaming the
    // card would lose its look.
    card->setStyleSheet(
        QStringLiteral("#inventorySectionCard { background: %1; border: 1px solid %2; "
                       "border-radius: 16px; }")
            .arg(QColor::fromRgba(tokens.surfaceAlt).name(), QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleSmall, card));
    if (!subtitle.isEmpty()) {
        QLabel* small = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(small, NelvoTextTone::secondary);
        small->setWordWrap(true);
        column->addWidget(small);
    }
    // The card owns the content from here on and deletes it with itself; content must not be null.
    content->setParent(card);
    column->addWidget(content);
    return card;
}

QLabel* inventorySectionTitle(const QString& text, QWidget* parent) {
    return NelvoText::label(text, NelvoTextStyle::titleMedium, parent);
}

int inventorySheetContentHeight(const QWidget* content, int width) {
    if (!content) {
        return 0;
    }
    // The size hint of wrapped text assumes a width of its own choosing, so the height for the
    // real width is asked for wherever the content can tell it.
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

void placeInventorySheetSoon(QWidget* content) {
    // Queued calls run in the order they were posted, so this one has to be made after the widgets
    // are added to land behind their show calls. With content as the context object, the call is
    // dropped if content is destroyed first.
    QMetaObject::invokeMethod(
        content,
        [content] {
            // The sheet holding it is placed again for its new height.
            content->updateGeometry();
        },
        Qt::QueuedConnection);
}

}  // namespace nelvo
