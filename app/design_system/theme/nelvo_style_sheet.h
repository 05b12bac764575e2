#pragma once

#include "design_system/theme/nelvo_theme.h"

#include <QPalette>
#include <QString>

namespace nelvo {

// The application style sheet of a theme: the looks of Qt's standard controls (fields, buttons,
// menus, tabs, tables, tooltips, ...). Custom-painted components read the theme directly.
//
// Roles a screen can ask for with dynamic properties:
// - QPushButton `nelvoRole`: "filled" (the default), "outlined", "text", "segment" (checkable);
// - QFrame `nelvoRole`: "card", "divider", "chip";
// - QLabel `nelvoText`: a text style name (textStyleName), for its colour; NelvoText::apply also
//   sets the matching font;
// - QLabel `nelvoTone`: "primary", "secondary", "muted", "brand", "danger", "success", over the
//   style's colour;
// - QLineEdit `nelvoError` "true": the error outline; `nelvoBare` "true": no frame of its own
//   (inside NelvoInputFrame).
QString buildNelvoStyleSheet(const NelvoTheme& theme);

// The palette of a theme, for the parts of Qt that paint from the palette rather than the sheet.
QPalette buildNelvoPalette(const NelvoTheme& theme);

// "rgba(r, g, b, a)" with a from 0 to 255, as style sheets read colours.
QString cssColor(QRgb rgb);

}  // namespace nelvo
