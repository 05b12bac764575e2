/*
 * Makes the texts and widgets in which the sheet shows catalogue products: a clickable result tile
 * and a preview of the chosen product, with two text helpers that serve the page's look too. Both
 * widget builders take a product snapshot, replace blank fields with a localized phrase or a dash,
 * and put pills and chips into wrapping rows. What they build is a still picture of the snapshot,
 * so a change in the data or the selection needs new widgets. The local button class lets such a
 * wrapping layout decide the tile's height.
 */
#include "features/catalog/presentation/catalog_import_sheet_views.h"

#include "core/format/number_format.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_style.h"
#include "features/catalog/presentation/catalog_import_views.h"
#include "features/products/products.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace nelvo::catalog_import_ui {
namespace {

// A button as tall as the rows laid out inside it: a plain button sizes itself by its own text.
class TileButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Takes the larger of the layout's and the button's own hint in each direction, so a tile
    // never asks for less than a plain button. Before a layout is set, the plain hint applies.
    QSize sizeHint() const override {
        return layout() ? layout()->sizeHint().expandedTo(QPushButton::sizeHint()) : QPushButton::sizeHint();
    }
    // An invalid QSize means no minimum is asked for.
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }
    // The chips wrap, so a narrower tile needs more height. The surrounding layout calls
    // heightForWidth only when this returns true.
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override {
        return layout() ? layout()->totalHeightForWidth(width) : QPushButton::heightForWidth(width);
    }
};

}  // namespace

QString unitChipText(const PosUnit& unit, Look look) {
    const QString times = look == Look::sheet ? QStringLiteral(" x") : QStringLiteral(" ×");
    // The four texts go in with a single arg() call, which replaces the markers in one pass.
    // Chained calls would also replace a "%2" that happened to stand in a unit's name.
    return QStringLiteral("%1 (%2)%3%4")
        .arg(QString::fromStdString(unit.name), QString::fromStdString(unit.code), times,
             QString::fromStdString(product_editor::numText(unit.conversionFactor)));
}

// Options appear in the order optionValues gives them. A single option has no separator, and a
// variant without options gives an empty string.
QString variantOptionsText(const PosVariant& variant, Look look) {
    QStringList options;
    for (const auto& [option, value] : variant.optionValues) {
        options << QString::fromStdString(option) + QStringLiteral(": ") + QString::fromStdString(value);
    }
    return options.join(look == Look::sheet ? QStringLiteral(" • ") : QStringLiteral(" · "));
}

// The tile carries the product's id as a property so that the caller can tell which one was
// clicked; no click handler is connected here. The selected look is written into the style sheet
// once, so setting the "selected" property later does not repaint it.
QPushButton* sheetTile(const CatalogProductSnapshot& product, bool selected, QWidget* parent) {
    const AppLocalizations& l10n = localizationsOf(parent);
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* tile = new TileButton(parent);
    // A push button's height is fixed to its size hint by default; Preferred lets it follow the
    // wrapped chips.
    tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tile->setObjectName(QStringLiteral("catalogImportRow"));
    tile->setProperty("productId", QString::fromStdString(product.id));
    tile->setProperty("selected", selected);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QPushButton#catalogImportRow{text-align:left;background:%1;"
                                       "border:1px solid %2;border-radius:12px;}")
                            .arg(selected ? alpha(scheme.primary, 0.08) : QStringLiteral("transparent"),
                                 colorName(selected ? scheme.primary : scheme.outlineVariant)));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel(QString::fromStdString(product.name), tile);
    name->setObjectName(QStringLiteral("catalogImportRowName"));
    name->setStyleSheet(QStringLiteral("font-weight:bold;"));
    // Catalogue names are often Latin in an Arabic screen: they still start where the screen reads.
    keepStartAligned(name);
    top->addWidget(name, 1);
    QLabel* status = statusPill(stateLabel(parent, product.status), stateTone(product.status), tile);
    status->setObjectName(QStringLiteral("catalogImportRowStatus"));
    top->addWidget(status, 0, Qt::AlignTop);
    column->addLayout(top);
    // A category that is missing or only blanks shows the "uncategorized" text, because shown()
    // treats both as none.
    QLabel* categoryName =
        muted(shown(product.categoryName).value_or(l10n.catalogImportUncategorized()), tile);
    keepStartAligned(categoryName);
    column->addWidget(categoryName);
    auto* chips = new QWidget(tile);
    // The loop at the end reaches only labels. This container needs the attribute itself, or the
    // gaps between the chips would take the mouse from the tile.
    chips->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chipRow = new WrapLayout(chips);
    chipRow->setContentsMargins(0, 2, 0, 0);
    // Each of the three values has a fallback, so a tile always has three chips: a product with
    // SKU "A1", no barcode and not published shows "A1", the no-barcode text and the not-published
    // text.
    for (const QString& text :
         {shown(product.sku).value_or(l10n.catalogImportNoSku()),
          shown(product.primaryBarcode).value_or(l10n.catalogImportNoBarcode()),
          product.isPublished ? l10n.catalogImportPublished() : l10n.catalogImportNotPublished()}) {
        QLabel* label = chip(text, chips);
        label->setObjectName(QStringLiteral("catalogImportRowChip"));
        chipRow->addWidget(label);
    }
    column->addWidget(chips);
    // Must run after the last label is added. findChildren searches all levels, and each label
    // found lets presses and hovering through to the tile.
    for (QLabel* label : tile->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return tile;
}

// Only appends to the column and clears nothing: a second call on the same column puts another
// preview below the first. The widgets belong to parent.
void addSheetPreview(QVBoxLayout* column, const CatalogProductSnapshot& product, const FormatContext& format,
                     QWidget* parent) {
    const AppLocalizations& l10n = localizationsOf(parent);
    auto* name = new QLabel(QString::fromStdString(product.name), parent);
    name->setObjectName(QStringLiteral("catalogImportProductName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    keepStartAligned(name);
    column->addWidget(name);

    auto* pills = new QWidget(parent);
    auto* pillRow = new WrapLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    // Status, visibility and the optional extra word take the same path, each word giving both the
    // pill's label and its tone. A customizable product gets three pills, others two, before the
    // category chip.
    std::vector<std::string> words{product.status, product.visibility};
    if (product.isCustomizable) {
        words.emplace_back("customizable");
    }
    for (const std::string& word : words) {
        pillRow->addWidget(statusPill(stateLabel(parent, word), stateTone(word), pills));
    }
    QLabel* category = chip(shown(product.categoryName).value_or(l10n.catalogImportUncategorized()), pills);
    category->setObjectName(QStringLiteral("catalogImportCategoryChip"));
    pillRow->addWidget(category);
    column->addWidget(pills);

    auto* description =
        new QLabel(shown(product.description).value_or(l10n.catalogImportNoDescription()), parent);
    description->setObjectName(QStringLiteral("catalogImportDescription"));
    description->setWordWrap(true);
    keepStartAligned(description);
    column->addWidget(description);

    // Missing texts become a dash, so all five rows are present for each product and keep their
    // places.
    const QString dash = QStringLiteral("-");
    column->addWidget(infoRow(l10n.catalogImportCentralSku(), shown(product.sku).value_or(dash), parent));
    column->addWidget(infoRow(l10n.docReference(), shown(product.referenceCode).value_or(dash), parent));
    column->addWidget(
        infoRow(l10n.catalogImportBarcodeLabel(), shown(product.primaryBarcode).value_or(dash), parent));
    // Price and cost have no dash: they always go through the caller's format, so a zero appears
    // as an amount.
    column->addWidget(
        infoRow(l10n.catalogImportDefaultPrice(), formatMoney(format, product.defaultPrice), parent));
    column->addWidget(
        infoRow(l10n.catalogImportDefaultCost(), formatMoney(format, product.defaultCost), parent));
}

}  // namespace nelvo::catalog_import_ui
