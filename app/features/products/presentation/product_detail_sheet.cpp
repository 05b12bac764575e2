/*
 * Builds the product sheet once, in the constructor, from a prepared ProductDetailView: a fixed
 * header, then a scrolling column of price, facts, pictures, description and titled cards, with
 * empty sections left out. One thumbnail cache serves both the header picture and the gallery, so
 * it is made before either. Edit and menu choices leave through the callbacks in
 * ProductCardActions; nothing here changes the product itself. Which menu entries appear, and in
 * what order, is settled in productMenuEntries, and fillProductMenu turns that list into actions.
 * The names of the optional sections gather in blocks_ as they are added.
 */
#include "features/products/presentation/product_detail_sheet.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/product_detail_view.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Writes a colour for a style sheet as #AARRGGBB, so the alpha survives: 0xFF22C55E becomes
// "#ff22c55e". The default QColor::name() would drop the alpha.
QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QLabel* chip(const QString& text, QWidget* parent) {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    auto* label = NelvoText::label(text, NelvoTextStyle::bodySmall, parent);
    label->setObjectName(QStringLiteral("productDetailChip"));
    // The rule is tied to the object name, which keeps the background and padding on the chip
    // itself and off anything nested in it, such as a tooltip.
    label->setStyleSheet(
        QStringLiteral("#productDetailChip{background:%1;border-radius:8px;padding:4px 10px;}")
            .arg(hex(scheme.surfaceContainerHighest)));
    return label;
}

// Lays the texts out as chips that wrap onto further lines, 6 pixels apart. An empty list would
// still give an empty widget with its place in the column, so the constructor checks each list
// before calling.
QWidget* chipRow(const QStringList& texts, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* wrap = new WrapLayout(holder, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : texts) {
        wrap->addWidget(chip(text, holder));
    }
    return holder;
}

QLabel* placeholderSquare(int side, QWidget* parent) {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    auto* label = new QLabel(parent);
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;").arg(hex(scheme.surfaceContainerHighest)));
    // The icon takes a third of the side, in whole pixels: 21 in the 64-pixel header square, 32 in
    // a 96-pixel gallery square.
    label->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(side / 3, side / 3));
    return label;
}

// A square showing a thumbnail of the sheet's bounded cache once it has loaded, the placeholder
// meanwhile and when it cannot be shown.
QLabel* thumbnailSquare(PosThumbnailCache* cache, const PosThumbnailSource& source, int side,
                        QWidget* parent) {
    QLabel* square = placeholderSquare(side, parent);
    if (source.isPlaceholder()) {
        return square;
    }
    // Records on the widget which picture it stands for, whether or not the image ever loads. The
    // url wins over the local file.
    square->setProperty("thumbnailSource",
                        source.url ? source.url->toString() : source.localFile.value_or(QString()));
    // Captures by value, because it runs again from the signal long after this function has
    // returned. A null image changes nothing, so the placeholder stays until a later call finds
    // the picture.
    auto show = [square, cache, source, side] {
        const QImage image = cache->image(source);
        if (!image.isNull()) {
            // Fills the square and crops the overflow evenly from both sides. With side 64, a
            // 200x100 image is scaled to 128x64 and cut from x = 32, which keeps the middle; a
            // plain fit would leave bands instead.
            const QImage cover =
                image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            square->setPixmap(QPixmap::fromImage(
                cover.copy((cover.width() - side) / 2, (cover.height() - side) / 2, side, side)));
        }
    };
    // The handler ignores which picture became ready and simply asks for its own again. With
    // square as the context, the connection ends when the square is destroyed, so show never
    // touches a dead label.
    QObject::connect(cache, &PosThumbnailCache::ready, square, show);
    // Connecting comes first and this direct call second: a picture already in the cache appears
    // at once, and a ready signal sent from here on finds the handler in place.
    show();
    return square;
}

}  // namespace

// Decides the entries and their order: edit, analytics, toggle, remove. Analytics is listed
// whatever the callbacks; the others need theirs, and edit also needs withEdit. With only remove
// set, the result is analytics, remove.
std::vector<ProductMenuAction> productMenuEntries(const ProductCardActions& actions, bool withEdit) {
    std::vector<ProductMenuAction> entries;
    if (withEdit && actions.edit) {
        entries.push_back(ProductMenuAction::edit);
    }
    entries.push_back(ProductMenuAction::analytics);
    if (actions.toggleActive) {
        entries.push_back(ProductMenuAction::toggleActive);
    }
    if (actions.remove) {
        entries.push_back(ProductMenuAction::remove);
    }
    return entries;
}

void fillProductMenu(QMenu* menu, const PosProduct& product, const ProductCardActions& actions,
                     bool withEdit) {
    const AppLocalizations& t = localizationsOf(menu);
    for (const ProductMenuAction entry : productMenuEntries(actions, withEdit)) {
        QAction* action = nullptr;
        switch (entry) {
            case ProductMenuAction::edit:
                action = menu->addAction(QStringLiteral("\u270E  ") + t.commonEdit());
                // Connected without a check, since productMenuEntries lists edit only when its
                // callback is set; the same holds for toggleActive and remove below. Loosening a
                // condition there means adding a check here.
                QObject::connect(action, &QAction::triggered, menu, actions.edit);
                break;
            case ProductMenuAction::analytics:
                action =
                    menu->addAction(nelvoIcon(NelvoIconName::trendingUp), t.productAnalyticsViewAnalytics());
                // Analytics is listed even without a callback, so this one has to be tested before
                // connecting.
                if (actions.analytics) {
                    QObject::connect(action, &QAction::triggered, menu, actions.analytics);
                }
                break;
            case ProductMenuAction::toggleActive:
                // The entry names what a click will do, not the present state: an active product
                // offers to deactivate, with the crossed eye.
                action =
                    menu->addAction(nelvoIcon(product.isActive ? NelvoIconName::eyeOff : NelvoIconName::eye),
                                    product.isActive ? t.productsDeactivateProduct() : t.productsActivate());
                QObject::connect(action, &QAction::triggered, menu, actions.toggleActive);
                break;
            case ProductMenuAction::remove:
                action = menu->addAction(nelvoIcon(NelvoIconName::close), t.commonDelete());
                action->setProperty("danger", true);
                QObject::connect(action, &QAction::triggered, menu, actions.remove);
                break;
        }
        // Lets a caller tell the entries apart by ProductMenuAction instead of by their translated
        // text.
        action->setData(int(entry));
    }
}

// The product and actions are moved into members first, so the body must read product_ and
// actions_; the parameters are spent by then. Sections are added in the order they appear on the
// sheet.
ProductDetailSheet::ProductDetailSheet(PosProduct product, bool mayManage, ProductCardActions actions,
                                       FormatContext format, QUrl serviceBaseUrl, QStringList mediaFolders,
                                       QWidget* parent)
    : ProductsSheet(0.75, parent), product_(std::move(product)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("productDetailSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const ProductDetailView view = productDetailView(t, format, product_, serviceBaseUrl);
    // Must exist before buildHeader and buildGallery, which hand it to their thumbnail squares.
    // The sheet owns it as its parent.
    thumbnails_ = new PosThumbnailCache(this);
    body()->addLayout(buildHeader(
        t, view, resolvePosThumbnail(productsCardImage(product_), serviceBaseUrl, mediaFolders), mayManage));
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(hex(NelvoTheme::current().tokens.border)));
    body()->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productDetailContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    // The layout has to be installed on content before the first addBlock, which finds it through
    // content->layout().
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    // Stretch 1 gives the scroll area the height left under the header and divider, so those stay
    // put while the sections scroll.
    body()->addWidget(scroll, 1);

    column->addWidget(buildPricePanel(t, view, content));
    if (!view.facts.isEmpty()) {
        QWidget* row = chipRow(view.facts, content);
        row->setObjectName(QStringLiteral("productDetailFacts"));
        column->addWidget(row);
    }
    if (!view.gallery.empty()) {
        column->addWidget(buildGallery(view, content));
        // Pictures and barcodes have no titled card, so they enter blocks_ under a fixed word;
        // addBlock enters the translated title instead. Price, facts and description are not
        // recorded.
        blocks_ << QStringLiteral("gallery");
    }
    if (!view.description.isEmpty()) {
        auto* description = NelvoText::label(view.description, NelvoTextStyle::bodyMedium, content);
        description->setObjectName(QStringLiteral("productDetailDescription"));
        description->setWordWrap(true);
        keepStartAligned(description);
        NelvoText::setTone(description, NelvoTextTone::secondary);
        column->addWidget(description);
    }
    if (!view.variants.empty()) {
        addBlock(content, t.productVariants(), buildVariantTable(view, content));
    }
    if (!view.packagingLevels.isEmpty()) {
        addBlock(content, t.productsPackagingLevels(), chipRow(view.packagingLevels, content));
    }
    if (!view.units.isEmpty()) {
        addBlock(content, t.productsUnits(), chipRow(view.units, content));
    }
    if (!view.modifierGroups.empty()) {
        addBlock(content, t.productsModifierGroups(), buildModifierGroups(view, content));
    }
    if (!view.specifications.isEmpty()) {
        addBlock(content, t.productsSpecifications(), chipRow(view.specifications, content));
    }
    if (!view.barcodes.isEmpty()) {
        QWidget* row = chipRow(view.barcodes, content);
        row->setObjectName(QStringLiteral("productDetailBarcodes"));
        column->addWidget(row);
        blocks_ << QStringLiteral("barcodes");
    }
    // Takes up the spare height of a short product, keeping the sections at the top instead of
    // spread apart.
    column->addStretch(1);
}

// Returns a layout with no parent yet; the constructor's addLayout gives it one. Its widgets
// belong to the sheet from the start. Without mayManage it returns early, and neither edit_ nor
// menuButton_ is created.
QHBoxLayout* ProductDetailSheet::buildHeader(const AppLocalizations& t, const ProductDetailView& view,
                                             const PosThumbnailSource& image, bool mayManage) {
    const NelvoTheme& theme = NelvoTheme::current();
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 10);
    header->setSpacing(12);
    header->addWidget(thumbnailSquare(thumbnails_, image, 64, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* name = NelvoText::label(view.name, NelvoTextStyle::titleMedium, this);
    name->setObjectName(QStringLiteral("productDetailName"));
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // Product names are often Latin in an Arabic shop; they still start at the reading edge.
    keepStartAligned(name);
    titles->addWidget(name);
    auto* state = new QLabel(view.active ? t.productsActive() : t.productsInactive(), this);
    state->setObjectName(QStringLiteral("productDetailState"));
    QColor pill = QColor::fromRgba(view.active ? 0xFF22C55E : 0xFFEF4444);
    pill.setAlphaF(0.88f);
    state->setStyleSheet(QStringLiteral("#productDetailState{background:%1;color:white;border-radius:10px;"
                                        "padding:2px 10px;font-weight:600;}")
                             .arg(pill.name(QColor::HexArgb)));
    // The alignment keeps the pill as wide as its text; without it the label would stretch across
    // the whole title column.
    titles->addWidget(state, 0, Qt::AlignLeading);
    header->addLayout(titles, 1);
    if (!mayManage) {
        return header;
    }
    edit_ = new QPushButton(QStringLiteral("\u270E  ") + t.commonEdit(), this);
    edit_->setObjectName(QStringLiteral("productDetailEdit"));
    // Someone who may manage products but has no edit callback sees the button greyed out rather
    // than missing.
    edit_->setEnabled(bool(actions_.edit));
    edit_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                        "padding:8px 16px;font-weight:600;}")
                             .arg(hex(theme.colorScheme.primary), hex(theme.colorScheme.onPrimary)));
    connect(edit_, &QPushButton::clicked, this, [this] {
        if (actions_.edit) {
            actions_.edit();
        }
    });
    header->addWidget(edit_);
    menuButton_ = new QPushButton(QStringLiteral("\u22EE"), this);
    menuButton_->setObjectName(QStringLiteral("productDetailMenu"));
    menuButton_->setFlat(true);
    menuButton_->setFixedWidth(36);
    connect(menuButton_, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        // Passes false because Edit has its own button beside this one. The menu is filled afresh
        // on each click and opens at the button's lower left corner.
        fillProductMenu(&menu, product_, actions_, false);
        menu.exec(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    });
    header->addWidget(menuButton_);
    return header;
}

QWidget* ProductDetailSheet::buildPricePanel(const AppLocalizations& t, const ProductDetailView& view,
                                             QWidget* content) {
    auto* panel = new QFrame(content);
    panel->setObjectName(QStringLiteral("productDetailPrice"));
    QColor tint = QColor::fromRgba(0xFF2F5BFF);
    tint.setAlphaF(0.08f);
    panel->setStyleSheet(QStringLiteral("#productDetailPrice{background:%1;border-radius:14px;}")
                             .arg(tint.name(QColor::HexArgb)));
    auto* priceRow = new QHBoxLayout(panel);
    priceRow->setContentsMargins(16, 12, 16, 12);
    auto* priceColumn = new QVBoxLayout;
    auto* caption = NelvoText::label(t.productsPrice(), NelvoTextStyle::bodySmall, panel);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    priceColumn->addWidget(caption);
    auto* price = NelvoText::label(view.price, NelvoTextStyle::headlineSmall, panel);
    price->setObjectName(QStringLiteral("productDetailPriceText"));
    QFont priceFont = price->font();
    priceFont.setBold(true);
    price->setFont(priceFont);
    keepStartAligned(caption);
    keepStartAligned(price);
    priceColumn->addWidget(price);
    priceRow->addLayout(priceColumn, 1);
    auto* stockLabel = NelvoText::label(view.stock, NelvoTextStyle::bodySmall, panel);
    stockLabel->setObjectName(QStringLiteral("productDetailStock"));
    // A colour of 0 means the stock text has none of its own and keeps the label's usual one.
    // Applied as a colour, 0 would be fully transparent and hide the text.
    if (view.stockColour != 0) {
        stockLabel->setStyleSheet(QStringLiteral("color:%1;").arg(hex(view.stockColour)));
    }
    priceRow->addWidget(stockLabel);
    return panel;
}

QWidget* ProductDetailSheet::buildGallery(const ProductDetailView& view, QWidget* content) {
    auto* strip = new QScrollArea(content);
    strip->setObjectName(QStringLiteral("productDetailGallery"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(110);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* stripBody = new QWidget(strip);
    auto* stripRow = new QHBoxLayout(stripBody);
    stripRow->setContentsMargins(0, 0, 0, 0);
    // An entry without an address still takes its place in the strip, since thumbnailSquare
    // returns a square in either case.
    for (const std::optional<QUrl>& address : view.gallery) {
        PosThumbnailSource source;
        source.url = address;
        stripRow->addWidget(thumbnailSquare(thumbnails_, source, 96, stripBody));
    }
    // Holds a few pictures together at the leading edge when they do not fill the strip.
    stripRow->addStretch(1);
    strip->setWidget(stripBody);
    strip->setWidgetResizable(true);
    return strip;
}

// Lays out one grid row per variant under a row of headings. Cells are placed by position, so each
// list in view.variants has to follow the order of the headings: name, SKU or barcode, price,
// stock.
QWidget* ProductDetailSheet::buildVariantTable(const ProductDetailView& view, QWidget* content) {
    auto* table = new QWidget(content);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    const QStringList heads{QStringLiteral("Variant"), QStringLiteral("SKU / Barcode"),
                            QStringLiteral("Price"), QStringLiteral("Stock")};
    for (int c = 0; c < heads.size(); ++c) {
        auto* head = NelvoText::label(heads[c], NelvoTextStyle::labelMedium, table);
        NelvoText::setTone(head, NelvoTextTone::secondary);
        grid->addWidget(head, 0, c);
    }
    for (int c = 0; c < 4; ++c) {
        // Spare width is shared 4, 4, 3 and 2, which favours the two columns with the longest
        // text.
        grid->setColumnStretch(c, c == 2 ? 3 : c == 3 ? 2 : 4);
    }
    // Row 0 holds the headings. The variantCell property counts variants from 0 instead, so the
    // first variant's price sits in grid row 1 but is marked "0,2".
    int row = 1;
    for (const QStringList& cells : view.variants) {
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = NelvoText::label(cells[c], NelvoTextStyle::bodySmall, table);
            cell->setProperty("variantCell", QStringLiteral("%1,%2").arg(row - 1).arg(c));
            grid->addWidget(cell, row, c);
        }
        ++row;
    }
    return table;
}

QWidget* ProductDetailSheet::buildModifierGroups(const ProductDetailView& view, QWidget* content) {
    auto* groups = new QWidget(content);
    auto* lines = new QVBoxLayout(groups);
    lines->setContentsMargins(0, 0, 0, 0);
    for (const ProductDetailModifierGroup& group : view.modifierGroups) {
        lines->addWidget(NelvoText::label(group.name, NelvoTextStyle::bodyMedium, groups));
        auto* subtitle = NelvoText::label(group.options, NelvoTextStyle::bodySmall, groups);
        NelvoText::setTone(subtitle, NelvoTextTone::secondary);
        lines->addWidget(subtitle);
    }
    return groups;
}

// Wraps a finished section in a titled card and appends it to the content column, so the order of
// calls is the order on screen. The block arrives as a child of content and is handed to the card,
// which then owns it.
void ProductDetailSheet::addBlock(QWidget* content, const QString& title, QWidget* block) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("productDetailBlock"));
    // Tied to the object name so that the border and background stay on the card and are not
    // repeated on the labels inside it.
    card->setStyleSheet(
        QStringLiteral("#productDetailBlock{background:%1;border:1px solid %2;border-radius:12px;}")
            .arg(hex(tokens.surfaceAlt), hex(tokens.border)));
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(12, 10, 12, 12);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, card);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lines->addWidget(heading);
    block->setParent(card);
    lines->addWidget(block);
    content->layout()->addWidget(card);
    blocks_ << title;
}

// Gives the recorded sections from top to bottom. A product with pictures and variants but nothing
// else optional yields "gallery" and then the translated variants title, so the card titles change
// with the language while "gallery" and "barcodes" do not.
QStringList ProductDetailSheet::blockTitles() const {
    return blocks_;
}

}  // namespace nelvo
