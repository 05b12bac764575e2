#include "features/products/presentation/product_detail_sheet.h"

#include "core/format/number_format.h"
#include "core/network/server_media_url.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/controllers/pos_thumbnail_source.h"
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

QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QLabel* chip(const QString& text, QWidget* parent) {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    auto* label = NelvoText::label(text, NelvoTextStyle::bodySmall, parent);
    label->setObjectName(QStringLiteral("productDetailChip"));
    label->setStyleSheet(
        QStringLiteral("#productDetailChip{background:%1;border-radius:8px;padding:4px 10px;}")
            .arg(hex(scheme.surfaceContainerHighest)));
    return label;
}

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
    square->setProperty("thumbnailSource",
                        source.url ? source.url->toString() : source.localFile.value_or(QString()));
    auto show = [square, cache, source, side] {
        const QImage image = cache->image(source);
        if (!image.isNull()) {
            const QImage cover =
                image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            square->setPixmap(QPixmap::fromImage(
                cover.copy((cover.width() - side) / 2, (cover.height() - side) / 2, side, side)));
        }
    };
    QObject::connect(cache, &PosThumbnailCache::ready, square, show);
    show();
    return square;
}

QString money(const FormatContext& format, std::int64_t minor) {
    return formatMoney(format, double(minor) / 100.0);
}

}  // namespace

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
                QObject::connect(action, &QAction::triggered, menu, actions.edit);
                break;
            case ProductMenuAction::analytics:
                action =
                    menu->addAction(nelvoIcon(NelvoIconName::trendingUp), t.productAnalyticsViewAnalytics());
                if (actions.analytics) {
                    QObject::connect(action, &QAction::triggered, menu, actions.analytics);
                }
                break;
            case ProductMenuAction::toggleActive:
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
        action->setData(int(entry));
    }
}

ProductDetailSheet::ProductDetailSheet(PosProduct product, bool mayManage, ProductCardActions actions,
                                       FormatContext format, QUrl serviceBaseUrl, QStringList mediaFolders,
                                       QWidget* parent)
    : ProductsSheet(0.75, parent), product_(std::move(product)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("productDetailSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const NelvoTheme& theme = NelvoTheme::current();

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 10);
    header->setSpacing(12);
    auto* thumbnails = new PosThumbnailCache(this);
    header->addWidget(thumbnailSquare(
        thumbnails, resolvePosThumbnail(productsCardImage(product_), serviceBaseUrl, mediaFolders), 64,
        this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* name = NelvoText::label(QString::fromStdString(product_.name), NelvoTextStyle::titleMedium, this);
    name->setObjectName(QStringLiteral("productDetailName"));
    name->setWordWrap(true);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // Product names are often Latin in an Arabic shop; they still start at the reading edge.
    keepStartAligned(name);
    titles->addWidget(name);
    auto* state = new QLabel(product_.isActive ? t.productsActive() : t.productsInactive(), this);
    state->setObjectName(QStringLiteral("productDetailState"));
    QColor pill = QColor::fromRgba(product_.isActive ? 0xFF22C55E : 0xFFEF4444);
    pill.setAlphaF(0.88f);
    state->setStyleSheet(QStringLiteral("#productDetailState{background:%1;color:white;border-radius:10px;"
                                        "padding:2px 10px;font-weight:600;}")
                             .arg(pill.name(QColor::HexArgb)));
    titles->addWidget(state, 0, Qt::AlignLeading);
    header->addLayout(titles, 1);
    if (mayManage) {
        edit_ = new QPushButton(QStringLiteral("\u270E  ") + t.commonEdit(), this);
        edit_->setObjectName(QStringLiteral("productDetailEdit"));
        edit_->setEnabled(bool(actions_.edit));
        edit_->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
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
            fillProductMenu(&menu, product_, actions_, false);
            menu.exec(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
        });
        header->addWidget(menuButton_);
    }
    body()->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(hex(theme.tokens.border)));
    body()->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("productDetailContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(content);
    body()->addWidget(scroll, 1);

    // The price panel.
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
    auto* price =
        NelvoText::label(productsPriceLabel(format, product_), NelvoTextStyle::headlineSmall, panel);
    price->setObjectName(QStringLiteral("productDetailPriceText"));
    QFont priceFont = price->font();
    priceFont.setBold(true);
    price->setFont(priceFont);
    keepStartAligned(caption);
    keepStartAligned(price);
    priceColumn->addWidget(price);
    priceRow->addLayout(priceColumn, 1);
    const ProductsStockLabel stock = productsStockLabel(format, t.productsStock(), product_.stockOnHand,
                                                        product_.stockThresholdLow, product_.trackInventory);
    auto* stockLabel = NelvoText::label(stock.text, NelvoTextStyle::bodySmall, panel);
    stockLabel->setObjectName(QStringLiteral("productDetailStock"));
    if (stock.colour != 0) {
        stockLabel->setStyleSheet(QStringLiteral("color:%1;").arg(hex(stock.colour)));
    }
    priceRow->addWidget(stockLabel);
    column->addWidget(panel);

    // Facts.
    QStringList facts;
    if (product_.category) {
        facts << QString::fromStdString(product_.category->name);
    }
    if (product_.taxProfile) {
        facts << QString::fromStdString(product_.taxProfile->name);
    }
    if (product_.sku) {
        facts << t.productsSku(QString::fromStdString(*product_.sku));
    }
    if (product_.brandName) {
        facts << QString::fromStdString(*product_.brandName);
    }
    if (!facts.isEmpty()) {
        QWidget* row = chipRow(facts, content);
        row->setObjectName(QStringLiteral("productDetailFacts"));
        column->addWidget(row);
    }

    const std::vector<std::string> gallery = productsGalleryImages(product_);
    if (!gallery.empty()) {
        auto* strip = new QScrollArea(content);
        strip->setObjectName(QStringLiteral("productDetailGallery"));
        strip->setFrameShape(QFrame::NoFrame);
        strip->setFixedHeight(110);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* stripBody = new QWidget(strip);
        auto* stripRow = new QHBoxLayout(stripBody);
        stripRow->setContentsMargins(0, 0, 0, 0);
        for (const std::string& entry : gallery) {
            // Gallery entries are addresses only: a text the service cannot resolve is tried as an
            // address as it stands, never as a file.
            const QString text = QString::fromStdString(entry);
            const QUrl address(resolveServerMediaUrl(text, serviceBaseUrl).value_or(text));
            PosThumbnailSource source;
            if (address.isValid() &&
                (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))) {
                source.url = address;
            }
            stripRow->addWidget(thumbnailSquare(thumbnails, source, 96, stripBody));
        }
        stripRow->addStretch(1);
        strip->setWidget(stripBody);
        strip->setWidgetResizable(true);
        column->addWidget(strip);
        blocks_ << QStringLiteral("gallery");
    }
    if (product_.description && !product_.description->empty()) {
        auto* description = NelvoText::label(QString::fromStdString(*product_.description),
                                             NelvoTextStyle::bodyMedium, content);
        description->setObjectName(QStringLiteral("productDetailDescription"));
        description->setWordWrap(true);
        keepStartAligned(description);
        NelvoText::setTone(description, NelvoTextTone::secondary);
        column->addWidget(description);
    }
    if (!product_.variants.empty()) {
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
            grid->setColumnStretch(c, c == 2 ? 3 : c == 3 ? 2 : 4);
        }
        int row = 1;
        for (const PosVariant& variant : product_.variants) {
            const QString codes = QString::fromStdString(variant.sku.value_or("-")) + QLatin1Char('\n') +
                                  QString::fromStdString(variant.barcode.value_or("-"));
            const QStringList cells{QString::fromStdString(variant.name), codes,
                                    money(format, product_.priceMinor + variant.priceAdjustmentMinor),
                                    variant.trackInventory ? QString::number(variant.stockOnHand, 'f', 1)
                                                           : QStringLiteral("\u221E")};
            for (int c = 0; c < cells.size(); ++c) {
                auto* cell = NelvoText::label(cells[c], NelvoTextStyle::bodySmall, table);
                cell->setProperty("variantCell", QStringLiteral("%1,%2").arg(row - 1).arg(c));
                grid->addWidget(cell, row, c);
            }
            ++row;
        }
        addBlock(content, t.productVariants(), table);
    }
    if (!product_.packagingLevels.empty()) {
        QStringList levels;
        for (const auto& level : product_.packagingLevels) {
            levels << QString::fromStdString(level.name) + QStringLiteral(" \u00D7 ") +
                          QString::number(level.quantity, 'f', 0);
        }
        addBlock(content, t.productsPackagingLevels(), chipRow(levels, content));
    }
    if (!product_.units.empty()) {
        QStringList units;
        for (const auto& unit : product_.units) {
            units << QString::fromStdString(unit.name) + QStringLiteral(" (") +
                         QString::fromStdString(unit.code) + QLatin1Char(')');
        }
        addBlock(content, t.productsUnits(), chipRow(units, content));
    }
    if (!product_.modifierGroups.empty()) {
        auto* groups = new QWidget(content);
        auto* lines = new QVBoxLayout(groups);
        lines->setContentsMargins(0, 0, 0, 0);
        for (const auto& group : product_.modifierGroups) {
            lines->addWidget(
                NelvoText::label(QString::fromStdString(group.name), NelvoTextStyle::bodyMedium, groups));
            QStringList options;
            for (const auto& option : group.options) {
                options << QString::fromStdString(option.name);
            }
            auto* subtitle =
                NelvoText::label(options.join(QStringLiteral(", ")), NelvoTextStyle::bodySmall, groups);
            NelvoText::setTone(subtitle, NelvoTextTone::secondary);
            lines->addWidget(subtitle);
        }
        addBlock(content, t.productsModifierGroups(), groups);
    }
    const QStringList specifications = productsSpecificationTexts(product_);
    if (!product_.attributes.empty() && !specifications.isEmpty()) {
        addBlock(content, t.productsSpecifications(), chipRow(specifications, content));
    }
    if (!product_.barcodes.empty()) {
        QStringList barcodes;
        for (const auto& barcode : product_.barcodes) {
            barcodes << QString::fromStdString(barcode);
        }
        QWidget* row = chipRow(barcodes, content);
        row->setObjectName(QStringLiteral("productDetailBarcodes"));
        column->addWidget(row);
        blocks_ << QStringLiteral("barcodes");
    }
    column->addStretch(1);
}

void ProductDetailSheet::addBlock(QWidget* content, const QString& title, QWidget* block) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("productDetailBlock"));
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

QStringList ProductDetailSheet::blockTitles() const {
    return blocks_;
}

}  // namespace nelvo
