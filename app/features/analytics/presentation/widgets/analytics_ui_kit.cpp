/*
 * Supplies the building blocks that analytics pages share: cards, icons, titles, buttons, a
 * scrolling column and formatting helpers. The widget builders read the current theme when called
 * and write its colours into style sheets or pixmaps, so nothing here recolours a finished widget
 * after a theme change. A page usually makes its column once, then clears and refills it with new
 * pieces.
 */
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"

#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QToolButton>

namespace nelvo {

QString analyticsHex(QRgb colour) {
    // fromRgba keeps the alpha byte, and HexArgb writes it first, as style sheets expect:
    // 0xFF2F5BFF becomes "#ff2f5bff".
    return QColor::fromRgba(colour).name(QColor::HexArgb);
}

QVBoxLayout* analyticsScrollingColumn(QWidget* page, const QString& bodyName, int spacing, QWidget*& body) {
    // The page must not have a layout yet, since a widget does not accept a second one.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    // Lets the body follow the viewport's width, so the column wraps its content instead of
    // keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body = new QWidget(scroll);
    body->setObjectName(bodyName);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(spacing);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    return column;
}

QFrame* analyticsCard(const QString& name, QWidget* parent, int radius) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // Selecting by object name keeps the border and background off frames nested in the card.
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:%4px;}")
                             .arg(name, analyticsHex(tokens.surface), analyticsHex(tokens.border))
                             .arg(radius));
    return frame;
}

QLabel* analyticsIconSquare(NelvoIconName icon, QRgb colour, QRgb tint, QWidget* parent, int size) {
    auto* square = new QLabel(parent);
    square->setFixedSize(size, size);
    square->setAlignment(Qt::AlignCenter);
    // Corner and glyph scale with the square: a size of 40 gives a radius of 10 and a 20 pixel
    // icon.
    square->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;border:none;")
                              .arg(analyticsHex(tint))
                              .arg(size / 4));
    const int glyph = size / 2;
    square->setPixmap(
        tintedIcon(nelvoIcon(icon), QColor::fromRgba(colour), QSize(glyph, glyph)).pixmap(glyph, glyph));
    return square;
}

QLabel* analyticsTitle(const QString& text, QWidget* parent, bool large) {
    auto* label =
        NelvoText::label(text, large ? NelvoTextStyle::headlineSmall : NelvoTextStyle::titleMedium, parent);
    // Changes a copy of the label's own font, so the size and family of the text style stay.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QToolButton* analyticsIconButton(const QString& name, NelvoIconName icon, const QString& tooltip,
                                 QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    // The button has no text, so the tooltip is also what a screen reader announces.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    button->setIcon(tintedIcon(nelvoIcon(icon), QColor::fromRgba(tokens.textSecondary), QSize(20, 20)));
    return button;
}

// Empties the layout but keeps the layout itself for refilling. Taking item 0 until none is left
// avoids skipping items as the indexes shift.
void analyticsClearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop, so without hiding, the old widget would stay
            // visible among the new ones until then.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // Deleting a layout does not delete the widgets it arranges, so the nested ones have
            // to go before the item does.
            analyticsClearLayout(inner);
        }
        delete item;
    }
}

FormatContext analyticsFormat(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

QString analyticsAmount(const FormatContext& format, double value) {
    return formatQuantity(format, value);
}

QRgb analyticsAlpha(QRgb colour, double alpha) {
    // Expects an alpha from 0 to 1 and drops the fraction: 0.14 gives 35, from 35.7.
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), int(alpha * 255));
}

}  // namespace nelvo
