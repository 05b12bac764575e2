#include "features/products/presentation/products_page_chips.h"

#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"

#include <QPushButton>

namespace nelvo {

QString productsChipStyle() {
    const NelvoTheme& theme = NelvoTheme::current();
    return QStringLiteral(
               "QPushButton[productsChip=\"true\"]{background:%1;color:%2;border:1px solid %3;"
               "border-radius:16px;padding:0px 14px;min-height:%6px;max-height:%6px;}"
               "QPushButton[productsChip=\"true\"]:checked{background:%4;color:%5;border-color:%4;}")
        .arg(cssColor(theme.tokens.surface), cssColor(theme.tokens.textPrimary),
             cssColor(theme.tokens.border), cssColor(theme.colorScheme.primaryContainer),
             cssColor(theme.colorScheme.onPrimaryContainer))
        // The app's button rule sets a taller min-height, which a sheet applies over any fixed size;
        // the content height is the pill less its two border lines.
        .arg(kProductsChipHeight - 2);
}

QPushButton* makeProductsChip(const QString& label, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("productsChip", true);
    return chip;
}

}  // namespace nelvo
