#pragma once

#include "core/format/format_context.h"
#include "design_system/icons/nelvo_icons.h"

#include <QRgb>
#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace nelvo {

class ProviderContainer;

// The small pieces the analytics pages draw with, in the current theme.
QString analyticsHex(QRgb colour);
// A rounded surface card with the theme's border, named for style sheets and tests.
QFrame* analyticsCard(const QString& name, QWidget* parent, int radius = 16);
// An icon in a rounded square tinted with `tint`.
QLabel* analyticsIconSquare(NelvoIconName icon, QRgb colour, QRgb tint, QWidget* parent, int size = 40);
// A bold label of a title style.
QLabel* analyticsTitle(const QString& text, QWidget* parent, bool large = false);
// A flat icon button with a tooltip in the secondary text colour.
QToolButton* analyticsIconButton(const QString& name, NelvoIconName icon, const QString& tooltip,
                                 QWidget* parent);
// Fills `page` with a frameless scroll area whose body (`bodyName`) holds the returned column, with
// the pages' margins and the given spacing; `body` receives the body widget.
QVBoxLayout* analyticsScrollingColumn(QWidget* page, const QString& bodyName, int spacing, QWidget*& body);
// Removes and deletes every item of a layout (nested layouts too).
void analyticsClearLayout(QLayout* layout);
// The widget's language and the active store's currency.
FormatContext analyticsFormat(const QWidget* widget, ProviderContainer* container);
// "#,##0.##" in the formatting locale: grouped, at most two decimals.
QString analyticsAmount(const FormatContext& format, double value);
// The colour with its alpha replaced.
QRgb analyticsAlpha(QRgb colour, double alpha);

}  // namespace nelvo
