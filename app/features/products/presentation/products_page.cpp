#include "features/products/presentation/products_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/providers/foundation_providers.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/search/search_query_debouncer.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_page.h"
#include "features/products/data/product_search_index.h"
#include "features/products/domain/inventory_stock_index.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/products/domain/product_upsert_payload.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/product_analytics_sheet.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/widgets/pos_floating_header_body.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr int kFilterCardHeight = 152;
// A pill: the style sheet's 16 px radius on a 32 px chip.
constexpr int kChipHeight = 32;

QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QString chipStyle() {
    const NelvoTheme& theme = NelvoTheme::current();
    return QStringLiteral(
               "QPushButton[productsChip=\"true\"]{background:%1;color:%2;border:1px solid %3;"
               "border-radius:16px;padding:0px 14px;min-height:%6px;max-height:%6px;}"
               "QPushButton[productsChip=\"true\"]:checked{background:%4;color:%5;border-color:%4;}")
        .arg(hex(theme.tokens.surface), hex(theme.tokens.textPrimary), hex(theme.tokens.border),
             hex(theme.colorScheme.primaryContainer), hex(theme.colorScheme.onPrimaryContainer))
        // The app's button rule sets a taller min-height, which a sheet applies over any fixed size;
        // the content height is the pill less its two border lines.
        .arg(kChipHeight - 2);
}

QPushButton* makeChip(const QString& label, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("productsChip", true);
    return chip;
}

QStringList defaultMediaFolders() {
    QStringList folders;
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) {
            folders.append(folder);
        }
    }
    return folders;
}

// Skeleton bars for the metrics, the filter card and two grid rows, with a light band sweeping
// over them every 1200 ms while they show.
class ProductsSkeleton final : public QWidget {
public:
    explicit ProductsSkeleton(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("productsSkeleton"));
        timer_.setInterval(40);
        connect(&timer_, &QTimer::timeout, this, [this] {
            phase_ = (phase_ + 40) % 1200;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor bar = QColor::fromRgba(NelvoTheme::current().colorScheme.surfaceContainerHighest);
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        const int w = width() - 32;
        const int third = (w - 24) / 3;
        for (int i = 0; i < 3; ++i) {
            p.drawRoundedRect(QRect(16 + i * (third + 12), 8, third, 86), 14, 14);
        }
        p.drawRoundedRect(QRect(16, 110, w, 44), 12, 12);
        for (int i = 0; i < 3; ++i) {
            p.drawRoundedRect(QRect(16 + i * 128, 166, 116, 30), 15, 15);
        }
        const int columns = productsGridColumns(w);
        const int tile = (w - 12 * (columns - 1)) / columns;
        for (int row = 0; row < 2; ++row) {
            for (int c = 0; c < columns; ++c) {
                p.drawRoundedRect(QRect(16 + c * (tile + 12), 214 + row * 212, tile, 200), 14, 14);
            }
        }
        QLinearGradient band(QPointF(0, 0), QPointF(width(), 0));
        const double at = double(phase_) / 1200.0;
        QColor light(255, 255, 255, 0);
        QColor shine(255, 255, 255, NelvoTheme::current().brightness() == Brightness::dark ? 18 : 70);
        band.setColorAt(std::max(0.0, at - 0.15), light);
        band.setColorAt(at, shine);
        band.setColorAt(std::min(1.0, at + 0.15), light);
        p.fillRect(rect(), band);
    }

private:
    QTimer timer_;
    int phase_ = 0;
};

QCoro::Task<bool> askDelete(QWidget* page, const PosProduct& product) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("productsDeleteDialog"));
    dialog->setWindowTitle(QString::fromStdString(product.name));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* title = NelvoText::label(QString::fromStdString(product.name), NelvoTextStyle::titleMedium, dialog);
    column->addWidget(title);
    auto* message = NelvoText::label(t.productsDeleteConfirm(), NelvoTextStyle::bodyMedium, dialog);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("productsDeleteCancel"));
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("productsDeleteConfirm"));
    remove->setStyleSheet(QStringLiteral("color:%1;").arg(hex(NelvoTheme::current().colorScheme.error)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    const int result = co_await showInWindowUntilFinished(page, dialog.data());
    co_return result == QDialog::Accepted;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Header

ProductsPageHeader::ProductsPageHeader(ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      title_(new QLabel(this)),
      row_(new QHBoxLayout(this)),
      buttons_(nullptr) {
    setObjectName(QStringLiteral("productsHeader"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    title_->setObjectName(QStringLiteral("productsTitle"));
    title_->setTextFormat(Qt::PlainText);
    NelvoText::apply(title_, NelvoTextStyle::headlineSmall);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row_->addWidget(title_, 1);
}

void ProductsPageHeader::setTitle(const QString& title) {
    title_->setText(title);
}

void ProductsPageHeader::setActions(std::vector<ProductsPageAction> actions) {
    actions_ = std::move(actions);
    rebuild();
}

void ProductsPageHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (productsHeaderMode(width()) != mode_ || !built_) {
        rebuild();
    }
}

QAbstractButton* ProductsPageHeader::button(const QString& objectName) const {
    return buttons_ ? buttons_->findChild<QAbstractButton*>(objectName) : nullptr;
}

QStringList ProductsPageHeader::overflowLabels() const {
    QStringList labels;
    if (overflow_ && overflow_->menu()) {
        for (QAction* action : overflow_->menu()->actions()) {
            labels.append(action->text());
        }
    }
    return labels;
}

void ProductsPageHeader::rebuild() {
    built_ = true;
    mode_ = productsHeaderMode(width());
    if (buttons_) {
        row_->removeWidget(buttons_);
        buttons_->deleteLater();
    }
    overflow_ = nullptr;
    buttons_ = new QWidget(this);
    auto* line = new QHBoxLayout(buttons_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    const NelvoTheme& theme = NelvoTheme::current();
    const QString filled = QStringLiteral(
                               "QAbstractButton{background:%1;color:%2;border:none;border-radius:10px;"
                               "padding:8px 14px;font-weight:600;}QAbstractButton:disabled{background:%3;}")
                               .arg(hex(theme.colorScheme.primary), hex(theme.colorScheme.onPrimary),
                                    hex(theme.colorScheme.outlineVariant));
    const QString outlined =
        QStringLiteral(
            "QAbstractButton{background:transparent;color:%1;border:1px solid %2;"
            "border-radius:10px;padding:8px 14px;}QAbstractButton:disabled{color:%3;}")
            .arg(hex(theme.tokens.textPrimary), hex(theme.tokens.border), hex(theme.tokens.textMuted));
    const QString tonal = QStringLiteral(
                              "QAbstractButton{background:%1;color:%2;border:none;border-radius:10px;"
                              "padding:8px;}QAbstractButton:disabled{color:%3;}")
                              .arg(hex(theme.colorScheme.secondaryContainer),
                                   hex(theme.colorScheme.onSecondaryContainer), hex(theme.tokens.textMuted));
    std::vector<const ProductsPageAction*> ordered;
    for (const ProductsPageAction& action : actions_) {
        if (!action.primary) {
            ordered.push_back(&action);
        }
    }
    for (const ProductsPageAction& action : actions_) {
        if (action.primary) {
            ordered.push_back(&action);
        }
    }
    auto iconOf = [](const ProductsPageAction& action) {
        if (action.objectName == QLatin1String("productsNew")) {
            return nelvoIcon(NelvoIconName::add);
        }
        if (action.objectName == QLatin1String("productsRefresh")) {
            return nelvoIcon(NelvoIconName::refresh);
        }
        if (action.objectName == QLatin1String("productsImport")) {
            return nelvoIcon(NelvoIconName::inbox);
        }
        if (action.objectName == QLatin1String("productsTaxProfiles")) {
            return nelvoIcon(NelvoIconName::receipt);
        }
        return nelvoIcon(NelvoIconName::box);
    };
    QMenu* menu = nullptr;
    for (const ProductsPageAction* action : ordered) {
        if (mode_ == ProductsHeaderMode::overflow && !action->primary) {
            if (!menu) {
                overflow_ = new QToolButton(buttons_);
                overflow_->setObjectName(QStringLiteral("productsOverflow"));
                overflow_->setText(QStringLiteral("\u22EE"));
                overflow_->setPopupMode(QToolButton::InstantPopup);
                overflow_->setAutoRaise(true);
                // The three dots already say "more"; the style's drop-down arrow would hang below them.
                overflow_->setStyleSheet(
                    QStringLiteral("QToolButton::menu-indicator{image:none;width:0px;}"));
                menu = new QMenu(overflow_);
                overflow_->setMenu(menu);
                line->addWidget(overflow_);
            }
            QAction* entry = menu->addAction(iconOf(*action), action->label);
            entry->setObjectName(action->objectName);
            entry->setEnabled(bool(action->action));
            const auto run = action->action;
            connect(entry, &QAction::triggered, this, [run] {
                if (run) {
                    run();
                }
            });
            continue;
        }
        QAbstractButton* button = nullptr;
        if (mode_ == ProductsHeaderMode::labelled) {
            auto* pushButton = new QPushButton(iconOf(*action), action->label, buttons_);
            pushButton->setStyleSheet(action->primary ? filled : outlined);
            button = pushButton;
        } else {
            auto* tool = new QToolButton(buttons_);
            tool->setIcon(iconOf(*action));
            tool->setToolTip(action->label);
            tool->setStyleSheet(action->primary ? filled : tonal);
            button = tool;
        }
        button->setObjectName(action->objectName);
        button->setAccessibleName(action->label);
        button->setEnabled(bool(action->action));
        const auto run = action->action;
        connect(button, &QAbstractButton::clicked, this, [run] {
            if (run) {
                run();
            }
        });
        if (!action->shortcutActionId.empty() && container_) {
            attachShortcutTooltip(container_, button, action->shortcutActionId, action->label);
        }
        line->addWidget(button);
    }
    row_->addWidget(buttons_);
}

// ---------------------------------------------------------------------------------------------
// Page

ProductsPage::ProductsPage(ProviderContainer* container, Router* router, ProductsPageHooks hooks,
                           QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      hooks_(std::move(hooks)),
      debouncer_(
          std::make_unique<SearchQueryDebouncer>(hooks_.timers ? hooks_.timers() : makeQtOneShotTimer())),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("productsPage"));
    if (container_) {
        format_ = posScreenServicesFor(container_).format;
        serviceBaseUrl_ = container_->read(apiBaseUrlProvider);
    }
    mediaFolders_ = defaultMediaFolders();
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askDelete;
    }
    if (!hooks_.openAnalytics) {
        hooks_.openAnalytics = [container](QWidget* page, std::string id, std::string name) {
            if (container) {
                startGuarded(page,
                             showProductAnalyticsSheet(page, *container, std::move(id), std::move(name)), {},
                             {}, "product analytics sheet");
            }
        };
    }
    if (!hooks_.openDetails) {
        hooks_.openDetails = [this](QWidget* page, const PosProduct& product, bool mayManage,
                                    ProductCardActions actions) {
            QPointer<ProductsSheet> sheet = new ProductDetailSheet(
                product, mayManage, std::move(actions), format_, serviceBaseUrl_, mediaFolders_, page);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            startGuarded<int>(page, runProductsSheet(page, sheet), {}, {}, "product detail sheet");
        };
    }
    if (!hooks_.openImport) {
        // The import page offers the store's own tax profiles, which this page has already read.
        hooks_.openImport = [this](const std::string& storeId, const std::vector<PosTaxProfile>& profiles) {
            if (router_) {
                router_->push(QStringLiteral("/products/catalog-import"),
                              CatalogImportPageArgs{storeId, profiles});
            }
        };
    }
    build();
    if (!container_) {
        return;
    }
    container_->listen(activeStoreIdProvider, this, [this](const auto&) { storeChanged(); });
    container_->listen(signedInSessionProvider, this, [this](const auto&) {
        updateHeaderActions();
        updateShortcuts();
        render();
    });
    container_->listen(productQueryProvider, this, [this](const auto&) { render(); });
    container_->listen(productCategoryFilterProvider, this, [this](const auto&) { render(); });
    container_->listen(productIncludeInactiveProvider, this, [this](const auto&) { render(); });
    container_->listen(shortcutsPreferencesControllerProvider, this,
                       [this](const auto&) { updateSearchHint(); });
    storeChanged();
    // The catalogue is read once the first frame is drawn, so the page and its skeleton show at once.
    QTimer::singleShot(0, this, [this] {
        dataReady_ = true;
        startWatching();
        render();
    });
}

ProductsPage::~ProductsPage() {
    debouncer_->cancel();
}

std::string ProductsPage::storeId() const {
    return storeId_.value_or(std::string());
}

ProductsFilterValues ProductsPage::filters() const {
    if (!container_) {
        return {};
    }
    return {container_->read(productIncludeInactiveProvider), container_->read(productQueryProvider),
            container_->read(productCategoryFilterProvider)};
}

void ProductsPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    setStyleSheet(chipStyle());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    root_ = new QStackedWidget(this);
    outer->addWidget(root_);
    auto* noStore = NelvoText::label(t.errorNoStoreContext(), NelvoTextStyle::bodyMedium, root_);
    noStore->setObjectName(QStringLiteral("productsNoStore"));
    noStore->setAlignment(Qt::AlignCenter);
    root_->addWidget(noStore);

    auto* content = new QWidget(root_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(12);
    root_->addWidget(content);
    header_ = new ProductsPageHeader(container_, content);
    header_->setTitle(t.productsTitle());
    column->addWidget(header_);

    body_ = new QStackedWidget(content);
    column->addWidget(body_, 1);
    body_->addWidget(new ProductsSkeleton(body_));
    auto* main = new QWidget(body_);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(12);
    body_->addWidget(main);

    auto* metricsRow = new QHBoxLayout;
    metricsRow->setSpacing(12);
    const std::array<std::tuple<QString, NelvoIconName, QRgb>, 3> metricLooks{{
        {t.productsMetric(), NelvoIconName::box, 0xFF2F5BFF},
        {t.productsActive(), NelvoIconName::checkCircle, 0xFF22C55E},
        {t.productLowStock(), NelvoIconName::warning, 0xFFF59E0B},
    }};
    for (std::size_t i = 0; i < metrics_.size(); ++i) {
        const auto& [label, icon, accent] = metricLooks[i];
        metrics_[i] = new MetricCard(label, QStringLiteral("0"), nelvoIcon(icon), accent, main);
        metrics_[i]->setObjectName(QStringLiteral("productsMetric%1").arg(i));
        metricsRow->addWidget(metrics_[i], 1);
    }
    mainColumn->addLayout(metricsRow);

    // The filter card, floating over the grid.
    auto* filterCard = new QFrame;
    filterCard->setObjectName(QStringLiteral("productsFilterCard"));
    filterCard->setFixedHeight(kFilterCardHeight);
    const NelvoTheme& theme = NelvoTheme::current();
    filterCard->setStyleSheet(
        QStringLiteral("#productsFilterCard{background:%1;border:1px solid %2;border-radius:16px;}")
            .arg(hex(theme.tokens.surface), hex(theme.tokens.border)));
    auto* filterLines = new QVBoxLayout(filterCard);
    filterLines->setContentsMargins(14, 12, 14, 12);
    filterLines->setSpacing(10);
    auto* firstRow = new QHBoxLayout;
    search_ = new NelvoInputFrame;
    search_->setObjectName(QStringLiteral("productsSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    searchClear_ = new QToolButton;
    searchClear_->setObjectName(QStringLiteral("productsSearchClear"));
    searchClear_->setIcon(nelvoIcon(NelvoIconName::close));
    searchClear_->setAutoRaise(true);
    connect(searchClear_, &QToolButton::clicked, this, [this] { clearSearch(); });
    search_->setSuffixWidget(searchClear_);
    search_->setSuffixVisible(false);
    searchFrame_ = new SearchFocusIndicator(search_, filterCard);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchFrame_,
            &SearchFocusIndicator::setHighlighted);
    firstRow->addWidget(searchFrame_, 1);
    showInactive_ = makeChip(t.productsShowInactive(), filterCard);
    showInactive_->setObjectName(QStringLiteral("productsShowInactive"));
    connect(showInactive_, &QPushButton::clicked, this, [this](bool checked) {
        if (container_) {
            container_->notifier(productIncludeInactiveProvider)->set(checked);
        }
    });
    firstRow->addWidget(showInactive_);
    filterLines->addLayout(firstRow);
    auto* secondRow = new QHBoxLayout;
    auto* chipScroll = new QScrollArea(filterCard);
    chipScroll->setObjectName(QStringLiteral("productsChipScroll"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for a row of chips and, when they overflow, the bar that scrolls them.
    chipScroll->setFixedHeight(kChipHeight + chipScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    chipRow_ = new QWidget(chipScroll);
    chipLayout_ = new QHBoxLayout(chipRow_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(8);
    chipLayout_->addStretch(1);
    chipScroll->setWidget(chipRow_);
    secondRow->addWidget(chipScroll, 1);
    clearFilters_ = new QPushButton(t.inventoryClearFilters(), filterCard);
    clearFilters_->setObjectName(QStringLiteral("productsClearFilters"));
    clearFilters_->setFlat(true);
    clearFilters_->hide();
    connect(clearFilters_, &QPushButton::clicked, this, [this] { clearFilters(); });
    secondRow->addWidget(clearFilters_);
    filterLines->addLayout(secondRow);

    QLineEdit* editor = search_->editor();
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        showSuggestions();
    });
    connect(editor, &QLineEdit::returnPressed, this, [this] {
        const QString text = search_->editor()->text();
        const int highlighted = suggestions_->isVisible() ? suggestions_->currentRow() : -1;
        applySearchQuery(text, true);
        if (highlighted >= 0 && suggestions_->item(highlighted) &&
            suggestions_->item(highlighted)->data(Qt::UserRole).toString().isEmpty()) {
            chooseSuggestion(suggestions_->item(highlighted)->text());
        } else if (suggestions_->isVisible() && suggestions_->count() > 0) {
            for (int row = 0; row < suggestions_->count(); ++row) {
                if (suggestions_->item(row)->data(Qt::UserRole).toString().isEmpty()) {
                    chooseSuggestion(suggestions_->item(row)->text());
                    break;
                }
            }
        }
        suggestions_->hide();
    });

    gridStack_ = new QStackedWidget;
    grid_ = new PosProductGridView;
    grid_->setObjectName(QStringLiteral("productsGrid"));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setTiling(
        [](int width) {
            const int columns = productsGridColumns(width);
            return PosGridTiles{columns,
                                std::max(1, (width - PosGridTiles::kTileSpacing * (columns - 1)) / columns)};
        },
        ProductsCardDelegate::kTileHeight);
    grid_->viewport()->installEventFilter(this);
    model_ =
        new PosCatalogueGridModel([this](std::vector<std::string> ids) { return fetchCards(std::move(ids)); },
                                  [this](std::exception_ptr e) { showFailure(e); }, this);
    thumbnails_ = new PosThumbnailCache(this);
    connect(thumbnails_, &PosThumbnailCache::ready, grid_->viewport(), qOverload<>(&QWidget::update));
    ProductsCardDelegate::Inputs inputs;
    inputs.format = format_;
    inputs.serviceBaseUrl = serviceBaseUrl_;
    inputs.mediaFolders = mediaFolders_;
    inputs.showsMenu = [this] { return mayManage_; };
    inputs.text = [this](const char* key) -> QString {
        const AppLocalizations& texts = localizationsOf(this);
        const std::string k(key);
        if (k == "productsActive") {
            return texts.productsActive();
        }
        if (k == "productsInactive") {
            return texts.productsInactive();
        }
        return texts.productsStock();
    };
    delegate_ = new ProductsCardDelegate(std::move(inputs), thumbnails_, this);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    auto* empty = new QFrame;
    empty->setObjectName(QStringLiteral("productsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, kFilterCardHeight + 24, 0, 24);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(56, 56));
    emptyColumn->addWidget(emptyIcon);
    emptyText_ =
        NelvoText::label(t.productsNoProductsMatchTheCurrentFilters(), NelvoTextStyle::bodyMedium, empty);
    emptyText_->setObjectName(QStringLiteral("productsEmptyText"));
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText_);
    emptyColumn->addStretch(2);
    gridStack_->addWidget(grid_);
    gridStack_->addWidget(empty);
    // The grid (and the empty state) leave the card's height free at their top, so the card always
    // floats over them; laid out above them it would leave that height empty.
    auto* body = new PosFloatingHeaderBody(filterCard, gridStack_, grid_, kFilterCardHeight);
    body->setFloating(true);
    mainColumn->addWidget(body, 1);

    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("productsSuggestions"));
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestions_->setStyleSheet(
        QStringLiteral("QListWidget{background:%1;border:1px solid %2;border-radius:10px;}")
            .arg(hex(theme.tokens.surface), hex(theme.tokens.border)));
    suggestions_->hide();
    connect(suggestions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString kind = item->data(Qt::UserRole).toString();
        if (kind == QLatin1String("header")) {
            return;
        }
        chooseSuggestion(item->text());
        suggestions_->hide();
    });
    updateSearchHint();
}

void ProductsPage::storeChanged() {
    storeId_ = container_->read(activeStoreIdProvider);
    if (storeId_ && storeId_->empty()) {
        storeId_.reset();
    }
    root_->setCurrentIndex(storeId_ ? 1 : 0);
    updateHeaderActions();
    updateShortcuts();
    render();
}

void ProductsPage::startWatching() {
    if (!container_ || watching_) {
        return;
    }
    watching_ = true;
    container_->listen(
        productSearchIndexProvider, this,
        [this](const AsyncValue<std::shared_ptr<const ProductSearchIndex>>& value) {
            indexLoading_ = value.isLoading();
            if (const auto* index = value.valueOrNull()) {
                index_ = *index;
                lowStock_.reset();
                listed_.reset();
            }
            render();
        },
        true);
    container_->listen(
        productCategoriesProvider, this,
        [this](const AsyncValue<std::vector<PosCategory>>& value) {
            const auto* categories = value.valueOrNull();
            categories_ = categories && !value.hasError() ? *categories : std::vector<PosCategory>{};
            renderChips(chipIds_);
        },
        true);
    container_->listen(
        taxProfilesProvider, this,
        [this](const AsyncValue<std::vector<PosTaxProfile>>& value) {
            const auto* profiles = value.valueOrNull();
            taxProfiles_ = profiles && !value.hasError() ? *profiles : std::vector<PosTaxProfile>{};
        },
        true);
    container_->listen(
        posInventoryBranchStockIndexProvider, this,
        [this](const std::shared_ptr<const InventoryStockIndex>& stocks) {
            stocks_ = stocks;
            lowStock_.reset();
            model_->reloadPages();
            render();
        },
        true);
}

QString ProductsPage::shownState() const {
    if (root_->currentIndex() == 0) {
        return QStringLiteral("noStore");
    }
    if (body_->currentIndex() == 0) {
        return QStringLiteral("loading");
    }
    return gridStack_->currentIndex() == 0 ? QStringLiteral("grid") : QStringLiteral("empty");
}

void ProductsPage::render() {
    if (!container_ || !storeId_) {
        return;
    }
    syncSearchField();
    const ProductsFilterValues values = filters();
    showInactive_->setChecked(values.includeInactive);
    clearFilters_->setVisible(hasVisibleFilters(values));
    searchClear_->setVisible(!QString::fromStdString(values.query).trimmed().isEmpty());
    search_->setSuffixVisible(!QString::fromStdString(values.query).trimmed().isEmpty());
    const bool loading = !dataReady_ || (indexLoading_ && !index_);
    body_->setCurrentIndex(loading ? 0 : 1);
    if (loading) {
        return;
    }
    ProductsListing listing;
    if (index_) {
        if (!lowStock_) {
            lowStock_.emplace(*index_, stocks_.get());
        }
        listing = listProducts(*index_, values, *lowStock_);
    }
    metrics_[0]->setValue(QString::number(listing.productCount));
    metrics_[1]->setValue(QString::number(listing.activeCount));
    metrics_[2]->setValue(QString::number(listing.lowStockCount));
    if (!listed_ || *listed_ != listing.positions) {
        std::vector<std::string> ids =
            index_ ? productIdsAt(*index_, listing.positions) : std::vector<std::string>{};
        if (ids != model_->ids()) {
            model_->setIds(std::move(ids));
        }
        listed_ = std::move(listing.positions);
    }
    gridStack_->setCurrentIndex(model_->rowCount() > 0 ? 0 : 1);
    renderChips(listing.chipCategoryIds);
    if (suggestions_->isVisible()) {
        showSuggestions();
    }
}

void ProductsPage::renderChips(const std::vector<std::string>& chipIds) {
    chipIds_ = chipIds;
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<std::string> selected =
        container_ ? container_->read(productCategoryFilterProvider) : std::nullopt;
    const std::vector<PosCategory> shown = chipCategories(categories_, chipIds_);
    std::vector<std::pair<QString, std::optional<std::string>>> wanted;
    wanted.emplace_back(t.productsAllCategories(), std::nullopt);
    for (const PosCategory& category : shown) {
        wanted.emplace_back(QString::fromStdString(category.name), category.id);
    }
    bool same = wanted.size() == chips_.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        same = chips_[i]->text() == wanted[i].first &&
               chips_[i]->property("categoryId").toString().toStdString() == wanted[i].second.value_or("") &&
               chips_[i]->property("allCategories").toBool() == !wanted[i].second;
    }
    if (!same) {
        for (QPushButton* chip : chips_) {
            chip->deleteLater();
        }
        chips_.clear();
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            QPushButton* chip = makeChip(wanted[i].first, chipRow_);
            chip->setObjectName(QStringLiteral("productsCategoryChip"));
            chip->setProperty("categoryId", QString::fromStdString(wanted[i].second.value_or("")));
            chip->setProperty("allCategories", !wanted[i].second);
            const std::optional<std::string> id = wanted[i].second;
            connect(chip, &QPushButton::clicked, this, [this, id] {
                if (container_) {
                    container_->notifier(productCategoryFilterProvider)->set(id);
                }
                render();
            });
            chipLayout_->insertWidget(int(i), chip, 0, Qt::AlignTop);
            chips_.push_back(chip);
        }
    }
    for (QPushButton* chip : chips_) {
        const bool all = chip->property("allCategories").toBool();
        chip->setChecked(
            all ? !selected : selected && chip->property("categoryId").toString().toStdString() == *selected);
    }
}

QString ProductsPage::metricText(int index) const {
    return metrics_.at(std::size_t(index))->valueLabel()
               ? metrics_.at(std::size_t(index))->valueLabel()->text()
               : QString();
}

QStringList ProductsPage::categoryChipLabels() const {
    QStringList labels;
    for (QPushButton* chip : chips_) {
        labels.append(chip->text());
    }
    return labels;
}

QPushButton* ProductsPage::categoryChip(const QString& label) const {
    for (QPushButton* chip : chips_) {
        if (chip->text() == label) {
            return chip;
        }
    }
    return nullptr;
}

void ProductsPage::updateHeaderActions() {
    const AppLocalizations& t = localizationsOf(this);
    mayManage_ = container_ && canManageProducts(container_->read(signedInSessionProvider));
    std::vector<ProductsPageAction> actions;
    actions.push_back({t.barcodeManagerTitle(),
                       QStringLiteral("productsBarcodeManager"),
                       [this] {
                           if (router_) {
                               router_->go(QStringLiteral("/barcodes"));
                           }
                       },
                       false,
                       {}});
    actions.push_back(
        {t.commonRefresh(),
         QStringLiteral("productsRefresh"),
         refreshing_ ? std::function<void()>() : std::function<void()>([this] { refreshProducts(); }),
         false,
         {}});
    if (mayManage_) {
        actions.push_back({t.productsImportCatalog(), QStringLiteral("productsImport"),
                           [this] { openImport(); }, false, "products.import"});
    }
    actions.push_back({t.productsTaxProfiles(),
                       QStringLiteral("productsTaxProfiles"),
                       [this] {
                           if (router_) {
                               router_->push(QStringLiteral("/tax-profiles"));
                           }
                       },
                       false,
                       {}});
    if (mayManage_) {
        actions.push_back({t.productsNew(), QStringLiteral("productsNew"),
                           [this] { openEditor(std::nullopt); }, true, "products.new"});
    }
    header_->setActions(std::move(actions));
    grid_->viewport()->update();
}

void ProductsPage::updateShortcuts() {
    if (!container_) {
        return;
    }
    if (!storeId_) {
        delete scope_;
        scope_ = nullptr;
        return;
    }
    ShortcutScopeConfig config{"page.products", "page:products", 100, {}, {"search.focus.page.products"}};
    config.handlers["search.focus.page.products"] = [this] { focusSearchField(); };
    config.handlers["search.clear.current"] = [this] { clearSearch(); };
    config.handlers["search.clear.filters"] = [this] { clearFilters(); };
    if (mayManage_) {
        config.handlers["products.new"] = [this] { openEditor(std::nullopt); };
        config.handlers["products.import"] = [this] { openImport(); };
        config.featuredActionIds.push_back("products.import");
        config.featuredActionIds.push_back("products.new");
    }
    if (scope_) {
        scope_->update(std::move(config));
    } else {
        scope_ = new ShortcutScope(container_, std::move(config), this);
    }
}

void ProductsPage::updateSearchHint() {
    UserShortcutsPreferences preferences;
    if (container_) {
        const auto held = container_->read(shortcutsPreferencesControllerProvider);
        if (held.valueOrNull() && !held.hasError()) {
            preferences = *held.valueOrNull();
        }
    }
    const QString binding =
        ShortcutCatalog::primaryBindingFor("search.focus.page.products", preferences).plainText();
    const QString hint = localizationsOf(this).productsSearch();
    search_->setHint(binding.isEmpty() ? hint : hint + QStringLiteral(" (") + binding + u')');
}

bool ProductsPage::isSearchHighlighted() const {
    return searchShortcut_->isSearchHighlighted();
}

void ProductsPage::syncSearchField() {
    if (!container_ || debouncer_->isPending()) {
        return;
    }
    const QString query = QString::fromStdString(container_->read(productQueryProvider));
    QLineEdit* editor = search_->editor();
    if (editor->text() != query) {
        editor->setText(query);
        editor->setCursorPosition(int(query.size()));
    }
}

void ProductsPage::applySearchQuery(const QString& text, bool saveRecent) {
    if (!container_) {
        return;
    }
    if (saveRecent) {
        debouncer_->cancel();
        container_->notifier(productQueryProvider)->set(text.toStdString());
        saveRecentSearch(text);
        return;
    }
    QPointer<ProductsPage> guard(this);
    debouncer_->call([guard, text] {
        if (guard && guard->container_) {
            guard->container_->notifier(productQueryProvider)->set(text.toStdString());
        }
    });
}

void ProductsPage::clearSearch() {
    debouncer_->cancel();
    search_->editor()->clear();
    if (container_) {
        container_->notifier(productQueryProvider)->set(std::string());
    }
    suggestions_->hide();
}

void ProductsPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(productCategoryFilterProvider)->set(std::nullopt);
        container_->notifier(productIncludeInactiveProvider)->set(false);
    }
    render();
}

void ProductsPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void ProductsPage::saveRecentSearch(const QString& text) {
    recent_.save(text);
    if (suggestions_->isVisible()) {
        showSuggestions();
    }
}

void ProductsPage::removeRecentSearch(const QString& text) {
    recent_.remove(text);
    showSuggestions();
}

void ProductsPage::clearRecentSearches() {
    recent_.clear();
    showSuggestions();
}

QStringList ProductsPage::suggestionTexts() const {
    return productsAutocompleteOptions(index_.get(), search_->editor()->text(), recent_.entries());
}

void ProductsPage::showSuggestions() {
    const AppLocalizations& t = localizationsOf(this);
    const QString text = search_->editor()->text();
    const QStringList options = suggestionTexts();
    suggestions_->clear();
    if (options.isEmpty() || !search_->editor()->hasFocus()) {
        suggestions_->hide();
        return;
    }
    if (text.trimmed().isEmpty() && !recent_.entries().isEmpty()) {
        auto* header = new QListWidgetItem(t.inventoryRecentSearches() + QStringLiteral("   \u2014   ") +
                                           t.inventoryClearAll());
        header->setData(Qt::UserRole, QStringLiteral("header"));
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        suggestions_->addItem(header);
        auto* clearAll = new QPushButton(t.inventoryClearAll());
        clearAll->setObjectName(QStringLiteral("productsClearRecent"));
        clearAll->setFlat(true);
        header->setText(t.inventoryRecentSearches());
        auto* headerRow = new QWidget;
        auto* headerLine = new QHBoxLayout(headerRow);
        headerLine->setContentsMargins(8, 0, 4, 0);
        auto* headerLabel =
            NelvoText::label(t.inventoryRecentSearches(), NelvoTextStyle::labelMedium, headerRow);
        QFont labelFont = headerLabel->font();
        labelFont.setBold(true);
        headerLabel->setFont(labelFont);
        headerLine->addWidget(headerLabel, 1);
        headerLine->addWidget(clearAll);
        connect(clearAll, &QPushButton::clicked, this, [this] { clearRecentSearches(); });
        suggestions_->setItemWidget(header, headerRow);
    }
    for (const QString& option : options) {
        const bool recent = recent_.entries().contains(option);
        auto* item =
            new QListWidgetItem(nelvoIcon(recent ? NelvoIconName::refresh : NelvoIconName::search), option);
        suggestions_->addItem(item);
        if (recent) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 4, 0);
            line->addStretch(1);
            auto* remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("productsRemoveRecent"));
            remove->setIcon(nelvoIcon(NelvoIconName::close));
            remove->setAutoRaise(true);
            connect(remove, &QToolButton::clicked, this, [this, option] { removeRecentSearch(option); });
            line->addWidget(remove);
            suggestions_->setItemWidget(item, row);
        }
    }
    int first = 0;
    while (first < suggestions_->count() &&
           !suggestions_->item(first)->data(Qt::UserRole).toString().isEmpty()) {
        ++first;
    }
    suggestions_->setCurrentRow(first < suggestions_->count() ? first : -1);
    placeSuggestions();
    suggestions_->show();
    suggestions_->raise();
}

void ProductsPage::placeSuggestions() {
    const QPoint at = searchFrame_->mapTo(this, QPoint(0, searchFrame_->height() + 4));
    const int rows = suggestions_->count();
    const int height = std::min(320, rows * 34 + 8);
    suggestions_->setGeometry(at.x(), at.y(), searchFrame_->width(), height);
}

void ProductsPage::chooseSuggestion(const QString& text) {
    search_->editor()->setText(text);
    applySearchQuery(text, true);
}

bool ProductsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_->editor()) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] { showSuggestions(); });
        } else if (event->type() == QEvent::FocusOut) {
            QTimer::singleShot(150, this, [this] {
                if (!search_->editor()->hasFocus()) {
                    suggestions_->hide();
                }
            });
        } else if (event->type() == QEvent::KeyPress && suggestions_->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                int row = suggestions_->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
                while (row >= 0 && row < suggestions_->count() &&
                       !suggestions_->item(row)->data(Qt::UserRole).toString().isEmpty()) {
                    row += key->key() == Qt::Key_Down ? 1 : -1;
                }
                if (row >= 0 && row < suggestions_->count()) {
                    suggestions_->setCurrentRow(row);
                }
                return true;
            }
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                cardPressed(index, mouse->position().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProductsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (suggestions_->isVisible()) {
        placeSuggestions();
    }
}

void ProductsPage::cardPressed(const QModelIndex& index, const QPoint& at) {
    const QRect menu = delegate_->menuRect(grid_->visualRect(index), grid_->layoutDirection());
    if (!menu.isNull() && menu.contains(at)) {
        openCardMenu(index.row(), grid_->viewport()->mapToGlobal(menu.bottomLeft()));
        return;
    }
    pressCard(index.row());
}

void ProductsPage::pressCard(int row) {
    withProduct(model_->idAt(row), [this](const PosProduct& product) { openDetails(product); });
}

ProductCardActions ProductsPage::actionsFor(const PosProduct& product, bool forSheet) {
    ProductCardActions actions;
    QPointer<ProductsPage> guard(this);
    actions.analytics = [guard, product] {
        if (guard) {
            guard->hooks_.openAnalytics(guard, product.id, product.name);
        }
    };
    if (!mayManage_) {
        return actions;
    }
    // The sheet's actions close it first; the page acts with its own context.
    auto closingSheet = [forSheet, guard](std::function<void()> act) {
        return [forSheet, guard, act = std::move(act)] {
            if (forSheet && guard) {
                for (ProductsSheet* sheet : guard->window()->findChildren<ProductsSheet*>()) {
                    if (sheet->isVisible()) {
                        sheet->reject();
                    }
                }
            }
            act();
        };
    };
    actions.edit = closingSheet([guard, product] {
        if (guard) {
            guard->openEditor(product);
        }
    });
    actions.toggleActive = closingSheet([guard, product] {
        if (guard) {
            startGuarded(guard.data(), guard->toggleProductActive(product), {}, {}, "product toggle");
        }
    });
    actions.remove = closingSheet([guard, product] {
        if (guard) {
            startGuarded(guard.data(), guard->confirmDeleteProduct(product), {}, {}, "product delete");
        }
    });
    return actions;
}

std::vector<int> ProductsPage::cardMenuEntries(int row) const {
    std::vector<int> entries;
    if (!mayManage_ || !model_->cardAt(row)) {
        return entries;
    }
    ProductCardActions actions;
    actions.edit = [] {};
    actions.toggleActive = [] {};
    actions.remove = [] {};
    for (const ProductMenuAction entry : productMenuEntries(actions, true)) {
        entries.push_back(int(entry));
    }
    return entries;
}

void ProductsPage::chooseCardMenuEntry(int row, int entry) {
    withProduct(model_->idAt(row), [this, entry](const PosProduct& product) {
        const ProductCardActions actions = actionsFor(product, false);
        switch (ProductMenuAction(entry)) {
            case ProductMenuAction::edit:
                if (actions.edit) {
                    actions.edit();
                }
                break;
            case ProductMenuAction::toggleActive:
                if (actions.toggleActive) {
                    actions.toggleActive();
                }
                break;
            case ProductMenuAction::remove:
                if (actions.remove) {
                    actions.remove();
                }
                break;
            case ProductMenuAction::analytics:
                actions.analytics();
                break;
        }
    });
}

void ProductsPage::openCardMenu(int row, const QPoint& global) {
    withProduct(model_->idAt(row), [this, global](const PosProduct& product) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("productsCardMenu"));
        fillProductMenu(&menu, product, actionsFor(product, false), true);
        menu.exec(global);
    });
}

void ProductsPage::openDetails(const PosProduct& product) {
    hooks_.openDetails(this, product, mayManage_, actionsFor(product, true));
}

void ProductsPage::withProduct(std::string id, std::function<void(const PosProduct&)> use) {
    if (!container_ || id.empty()) {
        return;
    }
    startGuarded<std::vector<PosProduct>>(
        this, fetchProducts({std::move(id)}),
        [use = std::move(use)](std::vector<PosProduct> products) {
            if (!products.empty()) {
                use(products.front());
            }
        },
        [this](std::exception_ptr e) { showFailure(e); }, "products page product read");
}

QCoro::Task<std::vector<PosProduct>> ProductsPage::fetchProducts(std::vector<std::string> ids) {
    return readProductsWithBranchStock(container_, std::move(ids));
}

QCoro::Task<std::vector<PosProductCard>> ProductsPage::fetchCards(std::vector<std::string> ids) {
    return readProductCardsWithBranchStock(container_, std::move(ids));
}

void ProductsPage::showFailure(std::exception_ptr error) {
    SnackBar::showError(this, NelvoErrorText::of(this, error));
}

void ProductsPage::invalidateCatalogue(bool categories) {
    if (!container_) {
        return;
    }
    container_->invalidate(productCatalogProvider);
    container_->invalidate(productCatalogIndexProvider);
    container_->invalidate(productSearchIndexProvider);
    if (categories) {
        container_->invalidate(productCategoriesProvider);
    }
}

void ProductsPage::refreshProducts() {
    if (refreshing_ || !container_) {
        return;
    }
    refreshing_ = true;
    updateHeaderActions();
    auto actions = container_->read(posDataActionsProvider);
    QPointer<ProductsPage> guard(this);
    startGuarded<bool>(
        this, actions->refreshProducts(),
        [guard](bool) {
            if (guard) {
                guard->refreshing_ = false;
                guard->updateHeaderActions();
            }
        },
        [guard](std::exception_ptr) {
            if (guard) {
                guard->refreshing_ = false;
                guard->updateHeaderActions();
            }
        },
        "products page refresh");
}

void ProductsPage::openEditor(std::optional<PosProduct> product) {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    ProductEditorPageArgs args;
    args.storeId = storeId();
    args.categories = categories_;
    args.taxProfiles = taxProfiles_;
    QString location = QStringLiteral("/products/editor");
    if (product) {
        args.productId = product->id;
        location += QStringLiteral("?product_id=") +
                    QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(product->id)));
        args.product = std::move(product);
    }
    // The page is replaced while the editor shows; the lists it reads next time are read again
    // whatever the editor did.
    invalidateCatalogue(true);
    if (router_) {
        router_->push(location, std::move(args));
    }
}

void ProductsPage::openImport() {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    invalidateCatalogue(true);
    hooks_.openImport(storeId(), taxProfiles_);
}

QCoro::Task<void> ProductsPage::confirmDeleteProduct(PosProduct product) {
    QPointer<ProductsPage> guard(this);
    QCoro::Task<bool> asking = hooks_.confirmDelete(this, product);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !guard || !container_) {
        co_return;
    }
    auto repository = container_->read(posRepositoryProvider);
    try {
        QCoro::Task<void> deleting = repository->deleteProduct(product.id);
        co_await std::move(deleting);
    } catch (...) {
        if (guard) {
            guard->showFailure(std::current_exception());
        }
        co_return;
    }
    if (guard) {
        guard->invalidateCatalogue(false);
    }
}

QCoro::Task<void> ProductsPage::toggleProductActive(PosProduct product) {
    QPointer<ProductsPage> guard(this);
    if (!container_) {
        co_return;
    }
    Json payload = buildProductUpsertPayloadFromSnapshot(product);
    payload["is_active"] = !product.isActive;
    auto repository = container_->read(posRepositoryProvider);
    try {
        QCoro::Task<PosProduct> saving = repository->saveProduct(std::move(payload), product.id);
        co_await std::move(saving);
    } catch (...) {
        if (guard) {
            guard->showFailure(std::current_exception());
        }
        co_return;
    }
    if (guard) {
        guard->invalidateCatalogue(false);
    }
}

namespace {

const PageRegistration kProductsPage{"ProductsPage", [](const PageContext& context) -> QWidget* {
                                         return new ProductsPage(context.container, &context.router);
                                     }};

}  // namespace
}  // namespace nelvo
