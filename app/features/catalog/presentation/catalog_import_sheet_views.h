#pragma once

#include "core/format/format_context.h"
#include "features/products/products.h"

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nelvo::catalog_import_ui {

// The two import screens show the same data in their own ways: the page as a list of rows with a
// status dot, the sheet as tiles of chips.
enum class Look { page, sheet };

// "Box (BX) ×12.0" on the page, "Box (BX) x12.0" in the sheet.
QString unitChipText(const PosUnit& unit, Look look);
// The variant's option values, "Size: L · Colour: Red" on the page, joined by " • " in the sheet.
QString variantOptionsText(const PosVariant& variant, Look look);

// The sheet's result tile: the name with its status pill, the category, then the SKU, barcode and
// publication chips. A selected tile is outlined and tinted in the primary colour.
QPushButton* sheetTile(const CatalogProductSnapshot& product, bool selected, QWidget* parent);

// The sheet's preview of a product above its overrides: the name, the status, visibility and
// customizable pills with the category chip, the description, and the catalogue's figures.
void addSheetPreview(QVBoxLayout* column, const CatalogProductSnapshot& product, const FormatContext& format,
                     QWidget* parent);

}  // namespace nelvo::catalog_import_ui
