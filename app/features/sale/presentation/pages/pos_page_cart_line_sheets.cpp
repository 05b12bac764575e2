/*
 * Builds the two side sheets that open from a cart line, one that shows the line and its product
 * and one that edits it. Each show function puts a sheet on the context's top-level window, wraps
 * it in a SideSheetOverlay and returns that overlay. The detail sheet is filled once, in its
 * constructor, from the line it is given, and asks to be closed through a signal. The edit sheet
 * is seeded from the line and works through two callbacks, so that a submission runs the caller's
 * action first and closes the overlay after it.
 */
#include "features/sale/presentation/pages/pos_page_cart_line_sheets.h"
#include "core/format/charged_money.h"

#include "core/format/number_format.h"
#include "design_system/theme/nelvo_theme.h"
#include "core/money/scale_minor.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "features/sale/presentation/widgets/product_customization_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString money(const FormatContext& format, std::int64_t minor) {
    return formatSaleMinor(format, minor);
}

// An absent value becomes an empty string, so a caller that must not show a blank tile tests the
// optional first.
QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// The theme's primary colour is written into the style sheets as it stands when the label is
// built, so a later theme change does not recolour a label that already exists.
QWidget* sectionLabel(const QString& label, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 20, 0, 12);
    const QString primary = QColor::fromRgba(NelvoTheme::current().colorScheme.primary).name();
    auto* bar = new QFrame(row);
    bar->setFixedSize(3, 14);
    bar->setStyleSheet(QStringLiteral("background:%1;").arg(primary));
    layout->addWidget(bar);
    auto* caption = plainTextLabel(label.toUpper(), row);
    caption->setObjectName(QStringLiteral("sectionLabel"));
    caption->setStyleSheet(
        QStringLiteral("color:%1;font-size:11px;font-weight:bold;letter-spacing:1px;").arg(primary));
    layout->addWidget(caption, 1);
    return row;
}

QWidget* infoTile(const QString& label, const QString& value, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("infoTile"));
    // These tiles all share one object name, so the caption is kept as a property to tell one from
    // another.
    tile->setProperty("label", label);
    // The id selector keeps the border on the tile itself. A QLabel is a QFrame too, and a rule
    // without a selector would pass down to the children and frame the caption and the value as
    // well.
    tile->setStyleSheet(QStringLiteral("#infoTile{border:1px solid palette(midlight);border-radius:10px;}"));
    auto* layout = new QHBoxLayout(tile);
    auto* caption = plainTextLabel(label, tile);
    caption->setFixedWidth(110);
    caption->setStyleSheet(QStringLiteral("font-size:11px;"));
    layout->addWidget(caption);
    auto* shown = plainTextLabel(value, tile);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setStyleSheet(QStringLiteral("font-weight:600;"));
    shown->setWordWrap(true);
    layout->addWidget(shown, 1);
    return tile;
}

QWidget* statTile(const QString& glyph, const QString& label, const QString& value, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("statTile"));
    tile->setStyleSheet(QStringLiteral("#statTile{background:palette(alternate-base);border-radius:12px;}"));
    auto* layout = new QVBoxLayout(tile);
    layout->addWidget(plainTextLabel(glyph + QLatin1Char(' ') + label, tile));
    auto* shown = plainTextLabel(value, tile);
    shown->setStyleSheet(QStringLiteral("font-weight:bold;"));
    layout->addWidget(shown);
    return tile;
}

// Chips stand in a single row in the order given, repeats included, and the stretch at the end
// takes the spare width so that they are not pulled apart. The fill is the theme colour at an
// alpha of 153 out of 255, which is 60% opacity.
QWidget* tagChips(const std::vector<QString>& tags, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    const QColor fill = QColor::fromRgba(NelvoTheme::current().colorScheme.secondaryContainer);
    for (const QString& tag : tags) {
        auto* chip = plainTextLabel(tag, row);
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setStyleSheet(
            QStringLiteral("#tagChip{background:rgba(%1,%2,%3,153);border-radius:10px;padding:3px 8px;"
                           "font-size:11px;font-weight:600;}")
                .arg(fill.red())
                .arg(fill.green())
                .arg(fill.blue()));
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    return row;
}

// The variant or unit of a line's snapshot that the line names; none when it names none.
template <typename Item, typename Key>
std::optional<Item> matching(const std::vector<Item>& items, const std::optional<std::string>& wanted,
                             Key key) {
    // An empty string counts as naming nothing, the same as an absent value. A key that the
    // snapshot does not hold also gives none, and where two items share a key the first one wins.
    if (!wanted || wanted->empty()) {
        return std::nullopt;
    }
    for (const Item& item : items) {
        if (key(item) == *wanted) {
            return item;
        }
    }
    return std::nullopt;
}

// Parameters are taken by value because a coroutine keeps its own copies across the suspension,
// while a reference could dangle by the time it resumes. The overlay is a QPointer since it may be
// destroyed while the submission is still running. If the submission throws, the exception leaves
// from the co_await and the close is not reached, so the sheet stays open with what was entered.
QCoro::Task<void> submitThenClose(CartLineSubmit submit, QPointer<SideSheetOverlay> overlay,
                                  ProductConfigurationChoice choice) {
    co_await submit(std::move(choice));
    if (overlay) {
        overlay->close();
    }
}

}  // namespace

// ---- detail sheet

QColor cartLineStockColor(double stockOnHand, double lowThreshold) {
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    // The tests run from the lowest stock up, so the order matters. With a threshold of 5, a stock
    // of 5 gives the error colour, 5.5 and 10 give amber, and 10.5 gives the last one. With a
    // threshold of 0 there is no amber band: 0 is an error and anything above it goes straight to
    // the last colour.
    if (stockOnHand <= lowThreshold) {
        return QColor::fromRgba(colors.error);
    }
    if (stockOnHand <= 2 * lowThreshold) {
        return QColor::fromRgba(0xFFF59E0B);
    }
    // A tertiary value of 0 is read as the theme having none.
    return QColor::fromRgba(colors.tertiary ? colors.tertiary : colors.secondary);
}

// Everything is read from the line during construction and turned into label text, so the sheet
// keeps no reference to the line or the format, and a later change to the cart does not show in a
// sheet that is already open.
CartLineDetailSheet::CartLineDetailSheet(const CartLine& line, const FormatContext& format, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("cartLineDetailSheet"));
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations& l10n = localizationsOf(parent);
    const PosProduct& product = line.productSnapshot;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);

    // The header goes into the outer layout, not into the scrolled body, so the product name and
    // the close button stay in view however long the details are.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* name = plainTextLabel(QString::fromStdString(line.productName), this);
    name->setStyleSheet(QStringLiteral("font-size:17px;font-weight:800;"));
    name->setWordWrap(true);
    titles->addWidget(name);
    if (product.category) {
        auto* category = plainTextLabel(QString::fromStdString(product.category->name), this);
        category->setStyleSheet(QStringLiteral("font-size:11px;"));
        titles->addWidget(category);
    }
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(l10n.commonClose());
    close->setAccessibleName(l10n.commonClose());
    // The sheet does not know what holds it. It only emits the request, and showCartLineSheet
    // connects that to the overlay.
    connect(close, &QToolButton::clicked, this, &CartLineDetailSheet::closeRequested);
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* scroll = verticalScrollArea(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);

    auto* stats = new QHBoxLayout;
    stats->addWidget(
        statTile(QStringLiteral("#"), l10n.docQuantityShort(), formatQuantity(format, line.quantity), body));
    stats->addWidget(statTile(QStringLiteral("\u00A4"), l10n.posCorePosUnitPrice(),
                              money(format, line.unitPriceMinor), body));
    column->addLayout(stats);
    column->addSpacing(10);
    auto* highlight = new QFrame(body);
    highlight->setObjectName(QStringLiteral("lineTotalTile"));
    const QString primary = QColor::fromRgba(NelvoTheme::current().colorScheme.primary).name();
    highlight->setStyleSheet(
        QStringLiteral("#lineTotalTile{border:1px solid %1;border-radius:12px;}").arg(primary));
    auto* highlightRow = new QHBoxLayout(highlight);
    highlightRow->addWidget(plainTextLabel(l10n.posCorePosLineTotal(), highlight), 1);
    // The total is worked out here from the line's own unit price and quantity, not from the
    // product's base price further down, which can differ from it.
    auto* total = plainTextLabel(money(format, scaleMinor(line.unitPriceMinor, line.quantity)), highlight);
    total->setObjectName(QStringLiteral("lineTotalValue"));
    total->setStyleSheet(QStringLiteral("color:%1;font-weight:800;").arg(primary));
    highlightRow->addWidget(total);
    column->addWidget(highlight);

    const bool hasVariant = line.variantName && !line.variantName->empty();
    const bool hasUnit = line.unitCode && !line.unitCode->empty();
    const bool hasNote = line.note && !line.note->empty();
    // A value that is set but empty counts as missing, so a line whose note is an empty string and
    // that has no other option gets no options heading at all. The same flag is what
    // showsLineOptions reports.
    lineOptions_ = hasVariant || hasUnit || !line.modifiers.empty() || hasNote;
    if (lineOptions_) {
        column->addWidget(sectionLabel(l10n.posCorePosLineOptions(), body));
        if (hasVariant) {
            column->addWidget(infoTile(l10n.posCorePosVariant(), text(line.variantName), body));
            column->addSpacing(8);
        }
        if (hasUnit) {
            // Chichewa keeps the English word here.
            const QString unitLabel = l10n.localeName.startsWith(QStringLiteral("ny"))
                                          ? QStringLiteral("Unit")
                                          : l10n.documentPdfUnit();
            column->addWidget(infoTile(unitLabel, text(line.unitCode), body));
            column->addSpacing(8);
        }
        if (!line.modifiers.empty()) {
            column->addWidget(plainTextLabel(QStringLiteral("\u2726 ") + l10n.posCorePosModifiers(), body));
            std::vector<QString> names;
            // Modifiers are shown by option name alone, in the order the line holds them.
            for (const CartModifierSelection& m : line.modifiers) {
                names.push_back(QString::fromStdString(m.optionName));
            }
            column->addWidget(tagChips(names, body));
        }
        if (hasNote) {
            auto* note = plainTextLabel(QStringLiteral("\u270E ") + text(line.note), body);
            note->setObjectName(QStringLiteral("lineNoteBox"));
            note->setWordWrap(true);
            const QColor tint = QColor::fromRgba(NelvoTheme::current().colorScheme.tertiary).lighter(190);
            note->setStyleSheet(QStringLiteral("#lineNoteBox{background:%1;border-radius:10px;padding:10px;}")
                                    .arg(tint.name()));
            column->addWidget(note);
        }
    }

    column->addWidget(sectionLabel(l10n.posCorePosProductDetails(), body));
    if (product.description && !product.description->empty()) {
        auto* description = plainTextLabel(text(product.description), body);
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("font-size:12px;"));
        column->addWidget(description);
        column->addSpacing(8);
    }
    column->addWidget(infoTile(l10n.posCorePosBasePrice(), money(format, product.priceMinor), body));
    column->addSpacing(8);
    // A compare-at price of zero or less is treated like a missing one and gets no tile.
    if (product.compareAtPriceMinor && *product.compareAtPriceMinor > 0) {
        column->addWidget(
            infoTile(l10n.posCorePosCompareAt(), money(format, *product.compareAtPriceMinor), body));
        column->addSpacing(8);
    }
    auto* stock = new QWidget(body);
    stock->setObjectName(QStringLiteral("stockRow"));
    auto* stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 8);
    stockRow->addWidget(plainTextLabel(l10n.productStockOnHand(), stock), 1);
    const QColor stockColour = cartLineStockColor(product.stockOnHand, product.stockThresholdLow);
    // The colour is also kept as a property, so it can be read back without parsing the style
    // sheet of the figure.
    stock->setProperty("stockColor", stockColour);
    auto* figure =
        plainTextLabel(QStringLiteral("\u25CF ") + formatQuantity(format, product.stockOnHand), stock);
    figure->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(stockColour.name()));
    stockRow->addWidget(figure);
    column->addWidget(stock);
    // The tile and the gap below it are added together, so a missing value leaves no double gap in
    // the column. The lambda captures by reference and must not outlive the constructor.
    const auto optionalTile = [&](const QString& label, const std::optional<std::string>& value) {
        if (value && !value->empty()) {
            column->addWidget(infoTile(label, text(value), body));
            column->addSpacing(8);
        }
    };
    optionalTile(l10n.productBrand(), product.brandName);
    optionalTile(QStringLiteral("SKU"), product.sku);
    optionalTile(l10n.productVariantBarcode(), product.primaryBarcode);
    if (product.taxProfile) {
        optionalTile(l10n.productsTaxProfile(), product.taxProfile->name);
    }
    if (!product.tags.empty()) {
        std::vector<QString> tags;
        for (const std::string& tag : product.tags) {
            tags.push_back(QString::fromStdString(tag));
        }
        column->addWidget(tagChips(tags, body));
    }
    column->addStretch(1);
    // The body gets its layout and content before it is handed to the scroll area; a widget whose
    // layout comes later may not become visible there.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
}

// The sheet is built on the top-level window rather than on the context widget, so the overlay
// works with the whole window and not just with the pane the line was opened from.
SideSheetOverlay* showCartLineSheet(QWidget* context, const CartLine& line, const FormatContext& format) {
    QWidget* window = context->window();
    auto* sheet = new CartLineDetailSheet(line, format, window);
    auto* overlay = new SideSheetOverlay(window, sheet, 360);
    QObject::connect(sheet, &CartLineDetailSheet::closeRequested, overlay, &SideSheetOverlay::close);
    return overlay;
}

SideSheetOverlay* showCartLineEditSheet(QWidget* context, ProviderContainer& container, const CartLine& line,
                                        std::optional<std::string> branchId, CartLineSubmit submit,
                                        PosScreenServices services) {
    QWidget* window = context->window();
    // The sheet needs its callbacks when it is constructed, but the overlay they close can only be
    // made once the sheet exists. The shared slot bridges that: the callbacks hold the slot, and
    // the overlay is put into it at the end. Being a QPointer, it turns null when the overlay is
    // destroyed, so a late callback does nothing.
    auto overlaySlot = std::make_shared<QPointer<SideSheetOverlay>>();
    ProductCustomizationSheetInputs inputs;
    ProductCustomizationSeed& seed = inputs.seed;
    seed.product = line.productSnapshot;
    seed.branchId = std::move(branchId);
    // The line names its variant by id and its unit by code, so the two lookups use different
    // keys. What is no longer found in the snapshot starts unselected.
    seed.initialVariant =
        matching(line.productSnapshot->variants, line.variantId, [](const PosVariant& v) { return v.id; });
    seed.initialUnit =
        matching(line.productSnapshot->units, line.unitCode, [](const PosUnit& u) { return u.code; });
    seed.initialModifiers = line.modifiers;
    seed.initialQuantity = line.quantity;
    seed.initialNote = line.note;
    // The line's current price goes in as the override even when it equals the product's own
    // price, so the editor starts from what the line charges now.
    seed.initialUnitPriceOverrideMinor = line.unitPriceMinor;
    seed.editingLineId = line.id;
    inputs.submitLabel = localizationsOf(context).posCorePosSaveChanges();
    inputs.onClose = [overlaySlot] {
        if (*overlaySlot) {
            (*overlaySlot)->close();
        }
    };
    // The slot is read when the sheet submits, not when this lambda is made, because at this point
    // it is still empty. Each submission works on its own copy of the action.
    inputs.onSubmit = [submit, overlaySlot](ProductConfigurationChoice choice) {
        return submitThenClose(submit, *overlaySlot, std::move(choice));
    };
    auto* sheet = new ProductCustomizationSheet(container, std::move(inputs), std::move(services), window);
    sheet->setObjectName(QStringLiteral("cartLineEditSheet"));
    auto* overlay = new SideSheetOverlay(window, sheet, 420);
    *overlaySlot = overlay;
    return overlay;
}

}  // namespace nelvo
