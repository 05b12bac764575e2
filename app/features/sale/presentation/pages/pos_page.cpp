#include "features/sale/presentation/pages/pos_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/errors/nelvo_exception_handler.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "features/notifications/notifications.h"
#include "features/operations/domain/inventory_stock_record.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/products/domain/pos_product_card_text.h"
#include "features/products/presentation/controllers/branch_stock_reads.h"
#include "features/products/presentation/controllers/pos_catalogue_filtering.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_card_flip.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/controllers/pos_grid_tiles.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/pos_scanner_cart_adapter.h"
#include "features/sale/presentation/pages/pos_page_filters.h"
#include "features/sale/presentation/pages/pos_product_card_delegate.h"
#include "features/sale/presentation/widgets/barcode_cart_resolver.h"
#include "features/sale/presentation/widgets/owed_receipt_offer.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/pos_floating_header_body.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"
#include "settings/presentation/format_context_provider.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace nelvo {

namespace {

constexpr int kGap = 16;
constexpr int kHeaderExtent = 165;
constexpr int kCategoryRowHeight = 60;
constexpr std::size_t kSuggestedProductNames = 6;
constexpr int kTileHeight = PosGridTiles::kTileHeight;
constexpr int kTileSpacing = PosGridTiles::kTileSpacing;

// Loading placeholders tiled like the grid; never scrolls.
class ProductLoadingGrid final : public QWidget {
public:
    explicit ProductLoadingGrid(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("productLoadingGrid"));
    }
    int cards = 8;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        const QColor block = dark ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 16);
        const PosGridTiles tiles = PosGridTiles::forWidth(width());
        const int columns = tiles.columns;
        const int tile = tiles.tileWidth;
        for (int i = 0; i < cards; ++i) {
            const QRect r((i % columns) * (tile + kTileSpacing), (i / columns) * (kTileHeight + kTileSpacing),
                          tile, kTileHeight);
            p.setPen(QPen(palette().color(QPalette::Mid), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(block);
            p.drawRoundedRect(QRect(r.center().x() - 32, r.top() + 10, 64, 64), 12, 12);
            for (int line = 0; line < 4; ++line) {
                p.drawRoundedRect(
                    QRect(r.left() + 10, r.top() + 88 + line * 24, (r.width() - 20) * (4 - line % 2) / 4, 12),
                    4, 4);
            }
        }
    }
};

// The cart area while it turns between the cart pane and the history: the two faces as pictures.
class CardFlipOverlay final : public QWidget {
public:
    explicit CardFlipOverlay(QWidget* parent) : QWidget(parent) {}

    void setFaces(QPixmap front, QPixmap back) {
        front_ = std::move(front);
        back_ = std::move(back);
        update();
    }
    void setTurn(double f) {
        turn_ = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(PosCardFlip::transform(turn_, size()));
        p.drawPixmap(rect(), PosCardFlip::showsBack(turn_) ? back_ : front_);
    }

private:
    QPixmap front_;
    QPixmap back_;
    double turn_ = 0;
};

std::vector<PosProductCard> withStocks(std::vector<PosProductCard> cards, const InventoryStockIndex& stocks) {
    for (PosProductCard& card : cards)
        mergeInventoryStocksIntoProduct(card.face, stocks);
    return cards;
}

QWidget* placeholderPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// Holds the adapter for as long as the code is being resolved, even past the page.
QCoro::Task<void> resolveHeld(std::shared_ptr<PosScannerCartAdapter> adapter, const AppLocalizations* texts,
                              std::function<void(const CameraScannerFeedback&)> onFeedback, QString code) {
    co_await resolvePosBarcodeIntoCart(
        *adapter, *texts, [](const QString&) {}, std::move(onFeedback), std::move(code));
}

// Sees the application's key presses before any widget does.
class KeyPressWatcher final : public QObject {
public:
    KeyPressWatcher(std::function<bool(QObject*, const QKeyEvent&)> handle, QObject* parent)
        : QObject(parent), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && handle_(watched, *static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, const QKeyEvent&)> handle_;
};

// One search's list for the grid: how many products the search found before the advanced filters,
// the ids left after them, and the cards of the first page.
struct CatalogueListing {
    // How many products the search listed before the advanced filters; of a list read on as the
    // grid scrolls, how many its first read gave (none only for an empty list).
    std::size_t all = 0;
    std::vector<std::string> ids;
    std::optional<std::vector<PosProductCard>> firstPage;
    MoreProductIds more;
};

bool isTextInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

PosPage::PosPage(ProviderContainer* container, Router* router, std::optional<QString> routeAction,
                 PosPageDependencies dependencies, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      deps_(std::move(dependencies)),
      routeAction_(std::move(routeAction)) {
    setObjectName(QStringLiteral("posPage"));
    if (!deps_.timers) {
        deps_.timers = [] { return makeQtOneShotTimer(); };
    }
    if (!deps_.reportError) {
        deps_.reportError = centralErrorHandler(container);
    }
    if (!deps_.showErrorNotice) {
        deps_.showErrorNotice = [](const QString& title, const QString& message) {
            NotificationService::showError(title, message);
        };
    }
    if (!deps_.showWarningNotice) {
        deps_.showWarningNotice = [](const QString& title, const QString& message) {
            NotificationService::showWarning(title, message);
        };
    }
    if (!deps_.showSuccessNotice) {
        deps_.showSuccessNotice = [](const QString& title, const QString& message) {
            NotificationService::showSuccess(title, message);
        };
    }
    if (!deps_.productTapped) {
        deps_.productTapped = [this](const PosProduct& product) {
            if (!container_)
                return;
            auto cart = container_->notifier(cartControllerProvider);
            QCoro::Task<bool> adding = cart->addProduct(product, std::nullopt, {});
            startGuarded<bool>(
                this, std::move(adding), {}, [this](std::exception_ptr e) { reportError(e); },
                "sale page add product");
        };
    }
    if (!deps_.refreshProductsOnEntry && deps_.refreshProducts) {
        deps_.refreshProductsOnEntry = deps_.refreshProducts;
    }
    if (!deps_.refreshProductsOnEntry) {
        deps_.refreshProductsOnEntry = [this]() -> QCoro::Task<bool> {
            if (!container_)
                co_return false;
            const std::shared_ptr<PosDataActions> actions = container_->read(posDataActionsProvider);
            QCoro::Task<bool> refreshing = actions->refreshProductsOnEntry();
            co_return co_await std::move(refreshing);
        };
    }
    if (!deps_.refreshProducts) {
        deps_.refreshProducts = [this]() -> QCoro::Task<bool> {
            if (!container_)
                co_return false;
            const std::shared_ptr<PosDataActions> actions = container_->read(posDataActionsProvider);
            QCoro::Task<bool> refreshing = actions->refreshProducts();
            co_return co_await std::move(refreshing);
        };
    }
    if (!deps_.nowMs) {
        deps_.nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    if (!deps_.taxProfiles) {
        // Watched for as long as the page is shown, so the sheets opened from it find the list
        // loaded; while it reloads or after a failure, the last list it had.
        if (container_) {
            container_->listen(taxProfilesProvider, this,
                               [](const AsyncValue<std::vector<PosTaxProfile>>&) {});
        }
        deps_.taxProfiles = [this] {
            if (!container_)
                return std::vector<PosTaxProfile>{};
            const AsyncValue<std::vector<PosTaxProfile>> held = container_->read(taxProfilesProvider);
            return held.valueOrNull() ? *held.valueOrNull() : std::vector<PosTaxProfile>{};
        };
    }
    searchShortcut_ = new PageSearchShortcut(this, deps_.timers);
    search_ = std::make_unique<PosSearchController>(deps_.timers(), [this](const QString& query) {
        if (container_) {
            container_->notifier(productQueryProvider)->set(query.toStdString());
        }
    });
    if (!storeId()) {
        buildStoreGate();
        return;
    }
    buildPage();
    if (container_) {
        scanner_ = std::make_shared<PosScannerCartAdapter>(
            *container_, [this](std::exception_ptr e) { reportError(e); }, deps_.configureProduct);
        scanner_->attachPage(this);
        keyWatcher_ = new KeyPressWatcher(
            [this](QObject* watched, const QKeyEvent& key) { return handleWedgeKey(watched, key); }, this);
        qApp->installEventFilter(keyWatcher_);
    }
    QTimer::singleShot(0, this, [this] { activateAfterFirstFrame(); });
}

PosPage::~PosPage() {
    // Before the members the watcher's handler reads are gone.
    delete keyWatcher_;
    if (expandAnimation_) {
        expandAnimation_->stop();
    }
    if (flipAnimation_) {
        flipAnimation_->stop();
    }
}

std::optional<std::string> PosPage::storeId() const {
    if (!container_)
        return std::nullopt;
    auto id = container_->read(activeStoreIdProvider);
    return id && !id->empty() ? id : std::nullopt;
}

std::optional<std::string> PosPage::branchId() const {
    return container_ ? container_->read(activeBranchIdProvider) : std::nullopt;
}

void PosPage::reportError(std::exception_ptr error) {
    if (deps_.reportError)
        deps_.reportError(std::move(error));
}

void PosPage::buildStoreGate() {
    gated_ = true;
    auto* lines = new QVBoxLayout(this);
    auto* text = new QLabel(localizationsOf(this).errorNoStoreContext());
    text->setObjectName(QStringLiteral("posNoStore"));
    text->setAlignment(Qt::AlignCenter);
    lines->addWidget(text);
}

QPushButton* PosPage::makeRefreshButton(bool labelled) {
    auto* button = new QPushButton;
    button->setObjectName(labelled ? QStringLiteral("posRefreshLabelled") : QStringLiteral("posRefreshIcon"));
    button->setProperty("labelled", labelled);
    button->setToolTip(localizationsOf(this).commonRefresh());
    connect(button, &QPushButton::clicked, this, &PosPage::handleRefresh);
    refreshButtons_.push_back(button);
    return button;
}

QToolButton* PosPage::makeFilterButton() {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("posFilterButton"));
    button->setFixedSize(40, 36);
    button->setToolTip(localizationsOf(this).inventoryAdvancedFilters());
    connect(button, &QToolButton::clicked, this, &PosPage::openAdvancedFiltersSheet);
    filterButtons_.push_back(button);
    return button;
}

QWidget* PosPage::buildCatalogueCard() {
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("posCatalogueCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("posCatalogueHeader"));
    auto* lines = new QVBoxLayout(header);
    lines->setContentsMargins(0, 0, 0, 8);
    lines->setSpacing(8);

    auto* searchRow = new QHBoxLayout;
    headerSearch_ = new QLineEdit;
    headerSearch_->setObjectName(QStringLiteral("posHeaderSearch"));
    headerSearch_->setClearButtonEnabled(false);
    updateSearchHint();
    headerSearch_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    headerSearch_->installEventFilter(this);
    connect(headerSearch_, &QLineEdit::textEdited, this,
            [this](const QString& t) { searchEdited(headerSearch_, t); });
    searchIndicator_ = new SearchFocusIndicator(headerSearch_);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    searchRow->addWidget(searchIndicator_, 1);
    searchRow->addWidget(makeFilterButton());
    searchRow->addWidget(makeRefreshButton(true));
    lines->addLayout(searchRow);

    categoryRow_ = new QWidget;
    categoryRow_->setObjectName(QStringLiteral("posCategoryRow"));
    categoryRow_->setFixedHeight(kCategoryRowHeight);
    auto* categoryLine = new QHBoxLayout(categoryRow_);
    categoryLine->setContentsMargins(0, 0, 0, 0);
    categoryProgress_ = new QProgressBar;
    categoryProgress_->setRange(0, 0);
    categoryProgress_->setFixedHeight(3);
    categoryProgress_->setTextVisible(false);
    categoryLine->addWidget(categoryProgress_);
    auto* left = new QToolButton;
    left->setObjectName(QStringLiteral("posCategoriesLeft"));
    left->setArrowType(Qt::LeftArrow);
    categoryScroll_ = new QScrollArea;
    categoryScroll_->setFrameShape(QFrame::NoFrame);
    categoryScroll_->setWidgetResizable(true);
    categoryScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categoryChips_ = new QWidget;
    new QHBoxLayout(categoryChips_);
    categoryChips_->layout()->setContentsMargins(0, 0, 0, 0);
    categoryScroll_->setWidget(categoryChips_);
    auto* right = new QToolButton;
    right->setObjectName(QStringLiteral("posCategoriesRight"));
    right->setArrowType(Qt::RightArrow);
    const auto scrollBy = [this](int delta) {
        auto* bar = categoryScroll_->horizontalScrollBar();
        auto* anim = new QVariantAnimation(this);
        anim->setDuration(250);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(bar->value());
        anim->setEndValue(std::clamp(bar->value() + delta, 0, bar->maximum()));
        connect(anim, &QVariantAnimation::valueChanged, bar,
                [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    };
    connect(left, &QToolButton::clicked, this, [scrollBy] { scrollBy(-200); });
    connect(right, &QToolButton::clicked, this, [scrollBy] { scrollBy(200); });
    for (QWidget* w : std::initializer_list<QWidget*>{left, categoryScroll_, right}) {
        w->hide();
        categoryLine->addWidget(w, w == categoryScroll_ ? 1 : 0);
    }
    lines->addWidget(categoryRow_);

    refreshStrip_ = new QProgressBar;
    refreshStrip_->setObjectName(QStringLiteral("posRefreshStrip"));
    refreshStrip_->setRange(0, 0);
    refreshStrip_->setTextVisible(false);
    refreshStrip_->setFixedHeight(4);
    lines->addWidget(refreshStrip_);
    lines->addStretch(1);

    gridStack_ = new QStackedWidget;
    auto* loading = new ProductLoadingGrid(gridStack_);
    loadingGrid_ = loading;
    statusCard_ = new PaneStatusCard;
    grid_ = new PosProductGridView;
    grid_->setObjectName(QStringLiteral("posProductGrid"));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->viewport()->installEventFilter(this);
    model_ =
        new PosCatalogueGridModel([this](std::vector<std::string> ids) { return fetchCards(std::move(ids)); },
                                  [this](std::exception_ptr e) { reportError(e); }, this);
    thumbnails_ = new PosThumbnailCache(this);
    connect(thumbnails_, &PosThumbnailCache::ready, grid_->viewport(), qOverload<>(&QWidget::update));
    PosProductCardDelegate::Inputs inputs;
    inputs.activeBranchId = [this] { return branchId(); };
    inputs.serviceBaseUrl = deps_.serviceBaseUrl;
    inputs.mediaFolders = deps_.mediaFolders;
    delegate_ = new PosProductCardDelegate(std::move(inputs), thumbnails_, this);
    if (container_) {
        followFormat(*container_, this, [this](const FormatContext& format) {
            delegate_->setFormat(format);
            grid_->viewport()->update();
        });
    }
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (model_->cardAt(index.row())) {
            withProduct(model_->idAt(index.row()),
                        [this](const PosProduct& product) { deps_.productTapped(product); });
        }
    });
    gridStack_->addWidget(loadingGrid_);
    gridStack_->addWidget(statusCard_);
    gridStack_->addWidget(grid_);
    body_ = new PosFloatingHeaderBody(header, gridStack_, grid_, kHeaderExtent);
    auto* cardLines = new QVBoxLayout(card);
    cardLines->setContentsMargins(12, 12, 12, 0);
    cardLines->addWidget(body_);
    return card;
}

QWidget* PosPage::buildFloatingBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("posFloatingSearchBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    floatingSearch_ = new QLineEdit;
    floatingSearch_->setObjectName(QStringLiteral("posFloatingSearch"));
    floatingSearch_->setPlaceholderText(localizationsOf(this).posSearchOrScan());
    floatingSearch_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    floatingSearch_->installEventFilter(this);
    connect(floatingSearch_, &QLineEdit::textEdited, this,
            [this](const QString& t) { searchEdited(floatingSearch_, t); });
    row->addWidget(floatingSearch_, 1);
    row->addWidget(makeFilterButton());
    auto* refresh = makeRefreshButton(true);
    refresh->setObjectName(QStringLiteral("posFloatingRefresh"));
    row->addWidget(refresh);
    return bar;
}

void PosPage::buildPage() {
    catalogueCard_ = buildCatalogueCard();
    floatingBar_ = buildFloatingBar();
    cartHolder_ = new QStackedWidget(this);
    cartHolder_->setObjectName(QStringLiteral("posCartArea"));
    cartHolder_->addWidget(deps_.cartArea
                               ? deps_.cartArea(cartHolder_)
                               : placeholderPanel(cartHolder_, QStringLiteral("posCartPlaceholder")));
    cartHolder_->addWidget(deps_.historyPanel
                               ? deps_.historyPanel(cartHolder_)
                               : placeholderPanel(cartHolder_, QStringLiteral("posHistoryPlaceholder")));
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("posSearchSuggestions"));
    suggestions_->setFocusPolicy(Qt::NoFocus);
    // Lists are see-through in the application's style; this one floats over the chips and the grid.
    suggestions_->setStyleSheet(
        QStringLiteral("#posSearchSuggestions { background-color: palette(base); "
                       "border: 1px solid palette(mid); border-radius: 10px; }"));
    suggestions_->setAutoFillBackground(true);
    suggestions_->hide();
    connect(suggestions_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickSuggestion(item->data(Qt::UserRole).toString()); });

    flipOverlay_ = new CardFlipOverlay(this);
    flipOverlay_->setObjectName(QStringLiteral("posCartFlip"));
    flipOverlay_->hide();
    flipAnimation_ = new QVariantAnimation(this);
    connect(flipAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        flipValue_ = v.toDouble();
        static_cast<CardFlipOverlay*>(flipOverlay_)->setTurn(PosCardFlip::curved(flipValue_));
    });
    connect(flipAnimation_, &QVariantAnimation::finished, this, [this] {
        flipOverlay_->hide();
        cartHolder_->setCurrentIndex(historyVisible_ ? 1 : 0);
    });

    expandAnimation_ = new QVariantAnimation(this);
    expandAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(expandAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setExpand(v.toDouble()); });
    connect(expandAnimation_, &QVariantAnimation::finished, this, [this] {
        expandSettled_ = true;
        updateRefreshControls();
    });

    if (container_) {
        const auto reload = [this](const auto&) { reloadProducts(); };
        container_->listen(productQueryProvider, this, [this](const std::string&) {
            syncSearchFields();
            reloadProducts();
        });
        container_->listen(productCategoryFilterProvider, this, [this](const auto&) {
            reloadCategories();
            reloadProducts();
        });
        container_->listen(productIncludeInactiveProvider, this, reload);
        container_->listen(shortcutsPreferencesControllerProvider, this,
                           [this](const auto&) { updateSearchHint(); });
        // The index, not the rows: it is rebuilt before the pages read it again.
        container_->listen(posInventoryBranchStockIndexProvider, this,
                           [this](const auto&) { model_->reloadPages(); });
    }
    shortcuts_ = new ShortcutScope(container_, {"page.pos", "page:pos", 100, {}, {}}, this);
    updateShortcuts();
    syncSearchFields();
    updateRefreshControls();
    updateFilterButtons();
    showGridState(GridState::loading);
    relayout();
}

void PosPage::activateAfterFirstFrame() {
    handleRouteAction(routeAction_);
    catalogActivated_ = true;
    refreshing_ = true;
    updateRefreshControls();
    reloadCategories();
    reloadProducts();
    startGuarded(
        this, refreshProductData(false, true), {}, [this](std::exception_ptr e) { reportError(e); },
        "sale page entry refresh");
    startGuarded(
        this, offerOwedReceipt(this, *container_), {}, [this](std::exception_ptr e) { reportError(e); },
        "owed receipt offer");
}

void PosPage::setRouteAction(std::optional<QString> action) {
    if (action == routeAction_)
        return;
    routeAction_ = std::move(action);
    QTimer::singleShot(0, this, [this] { handleRouteAction(routeAction_); });
}

void PosPage::handleRouteAction(std::optional<QString> action) {
    if (!routeGate_.shouldOpenScanner(action) || !deps_.openBarcodeScanner) {
        return;
    }
    QCoro::Task<void> scanning = deps_.openBarcodeScanner(this);
    startGuarded(
        this, std::move(scanning),
        [this] {
            routeGate_.finished();
            if (router_ &&
                router_->current().queryParam(QStringLiteral("action")) == PosRouteActionGate::kScanBarcode) {
                router_->go(QStringLiteral("/pos"));
            }
        },
        [this](std::exception_ptr e) {
            routeGate_.finished();
            reportError(e);
        },
        "sale page scanner");
}

QCoro::Task<void> PosPage::refreshProductData(bool showFailureNotice, bool onEntry) {
    QPointer<PosPage> self(this);
    bool ok = false;
    try {
        QCoro::Task<bool> refreshing = onEntry ? deps_.refreshProductsOnEntry() : deps_.refreshProducts();
        ok = co_await std::move(refreshing);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    refreshing_ = false;
    updateRefreshControls();
    reloadCategories();
    reloadProducts();
    if (!ok && showFailureNotice) {
        const AppLocalizations& l10n = localizationsOf(this);
        deps_.showErrorNotice(l10n.posCorePosRefreshFailed(), l10n.posCorePosRefreshFailedPleaseTryAgain());
    }
}

void PosPage::handleRefresh() {
    if (refreshing_ || gated_)
        return;
    refreshing_ = true;
    updateRefreshControls();
    startGuarded(
        this, refreshProductData(true), {}, [this](std::exception_ptr e) { reportError(e); },
        "sale page refresh");
}

void PosPage::updateRefreshControls() {
    if (gated_)
        return;
    const AppLocalizations& l10n = localizationsOf(this);
    for (QPushButton* button : refreshButtons_) {
        button->setEnabled(!refreshing_);
        const bool labelled = button->property("labelled").toBool() &&
                              (wide_ || button->objectName() == QStringLiteral("posFloatingRefresh"));
        const QString glyph = refreshing_ ? QStringLiteral("◌") : QStringLiteral("⟳");
        button->setText(labelled ? glyph + QLatin1Char(' ') + l10n.commonRefresh() : glyph);
    }
    refreshStrip_->setVisible(refreshing_);
    if (statusCard_) {
        for (QWidget* action : statusCard_->actions()) {
            if (action->property("refresh").toBool())
                action->setEnabled(!refreshing_);
        }
    }
}

void PosPage::updateFilterButtons() {
    const int count = filters_.activeCount();
    for (QToolButton* button : filterButtons_) {
        const QIcon glyph = nelvoIcon(count > 0 ? NelvoIconName::filterMarked : NelvoIconName::filter);
        button->setIcon(tintedIcon(glyph, button->palette().color(QPalette::ButtonText), QSize(20, 20)));
        button->setIconSize(QSize(20, 20));
        button->setProperty("activeCount", count);
        auto* pill = button->findChild<QLabel*>(QStringLiteral("posFilterCount"));
        if (!pill) {
            pill = new QLabel(button);
            pill->setObjectName(QStringLiteral("posFilterCount"));
            pill->setAlignment(Qt::AlignCenter);
            pill->setStyleSheet(
                QStringLiteral("QLabel { background: palette(highlight); color: "
                               "palette(highlighted-text); border-radius: 7px; font-weight: "
                               "bold; font-size: 10px; padding: 0 3px; }"));
        }
        pill->setText(QString::number(count));
        pill->setVisible(count > 0);
        pill->adjustSize();
        const QSize size(std::max(14, pill->width()), 14);
        const bool rtl = button->layoutDirection() == Qt::RightToLeft;
        pill->setGeometry(rtl ? 0 : button->width() - size.width(), 0, size.width(), size.height());
        pill->raise();
    }
}

bool PosPage::hasFilterSet() const {
    if (!container_)
        return filters_.hasActiveFilters();
    return !QString::fromStdString(container_->read(productQueryProvider)).trimmed().isEmpty() ||
           container_->read(productCategoryFilterProvider).has_value() || filters_.hasActiveFilters();
}

QCoro::Task<std::vector<PosProduct>> PosPage::fetchProducts(std::vector<std::string> ids) {
    return readProductsWithBranchStock(container_, std::move(ids));
}

QCoro::Task<std::vector<PosProductCard>> PosPage::fetchCards(std::vector<std::string> ids) {
    return readProductCardsWithBranchStock(container_, std::move(ids));
}

std::vector<PosProductCard> PosPage::withBranchStocks(std::vector<PosProductCard> cards) const {
    return withStocks(std::move(cards), *container_->read(posInventoryBranchStockIndexProvider));
}

void PosPage::withProduct(std::string id, std::function<void(const PosProduct&)> use) {
    if (!container_ || id.empty())
        return;
    startGuarded<std::vector<PosProduct>>(
        this, fetchProducts({std::move(id)}),
        [use = std::move(use)](std::vector<PosProduct> products) {
            if (!products.empty())
                use(products.front());
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page product read");
}

void PosPage::openImportSheet() {
    if (!deps_.openImportSheet || !storeId()) {
        return;
    }
    startGuarded(
        this, deps_.openImportSheet(this, *storeId(), deps_.taxProfiles()),
        [this] {
            if (container_) {
                container_->invalidate(productCatalogProvider);
                container_->invalidate(productCategoriesProvider);
            }
            reloadCategories();
            reloadProducts();
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page import");
}

void PosPage::reloadProducts() {
    if (!catalogActivated_ || !container_)
        return;
    const auto store = storeId();
    if (!store)
        return;
    const std::uint64_t generation = ++loadGeneration_;
    auto repository = container_->read(posRepositoryProvider);
    const bool includeInactive = container_->read(productIncludeInactiveProvider);
    const std::string query = container_->read(productQueryProvider);
    const auto category = container_->read(productCategoryFilterProvider);
    const PosAdvancedFilters filters = filters_;
    const auto branch = branchId();
    auto task = [](PosPage* page, std::shared_ptr<PosRepository> repo, bool inactive, std::string storeId,
                   std::string q, std::optional<std::string> cat, PosAdvancedFilters f,
                   std::optional<std::string> b) -> QCoro::Task<CatalogueListing> {
        QPointer<PosPage> guard(page);
        CatalogueListing result;
        if (!f.hasActiveFilters()) {
            // The ids and the first page's cards in one trip, so the grid's first paint shows cards.
            QCoro::Task<ProductListing> listing =
                repo->productListing(inactive, storeId, q, cat, PosCatalogueGridModel::kPageSize);
            ProductListing read = co_await std::move(listing);
            result.all = read.ids.size();
            result.ids = std::move(read.ids);
            result.more = std::move(read.more);
            if (guard && !result.ids.empty())
                result.firstPage = guard->withBranchStocks(std::move(read.cards));
            co_return result;
        }
        QCoro::Task<std::vector<std::string>> listing = repo->productIds(inactive, storeId, q, cat);
        result.ids = co_await std::move(listing);
        result.all = result.ids.size();
        if (!result.ids.empty()) {
            QCoro::Task<std::vector<std::string>> filtering = filterPosProductIds(
                std::move(result.ids),
                [guard](std::vector<std::string> chunk) -> QCoro::Task<std::vector<PosProduct>> {
                    if (!guard)
                        co_return std::vector<PosProduct>{};
                    QCoro::Task<std::vector<PosProduct>> reading = guard->fetchProducts(std::move(chunk));
                    co_return co_await std::move(reading);
                },
                std::move(f), std::move(b));
            result.ids = co_await std::move(filtering);
        }
        if (!guard || result.ids.empty())
            co_return result;
        // The first page is read with the list, so the grid shows whole cards on its first paint.
        const std::size_t firstPage =
            std::min<std::size_t>(result.ids.size(), PosCatalogueGridModel::kPageSize);
        QCoro::Task<std::vector<PosProductCard>> cards = guard->fetchCards(
            std::vector<std::string>(result.ids.begin(), result.ids.begin() + std::ptrdiff_t(firstPage)));
        result.firstPage = co_await std::move(cards);
        co_return result;
    }(this, repository, includeInactive, *store, query, category, filters, branch);
    startGuarded<CatalogueListing>(
        this, std::move(task),
        [this, generation](CatalogueListing result) {
            if (generation != loadGeneration_)
                return;
            hasLoadedList_ = true;
            model_->setIds(std::move(result.ids), std::move(result.firstPage), std::move(result.more));
            if (result.all == 0) {
                showGridState(hasFilterSet() ? GridState::noMatch : GridState::noProducts);
            } else if (model_->rowCount() == 0) {
                showGridState(GridState::filteredOut);
            } else {
                showGridState(GridState::results);
            }
        },
        [this, generation](std::exception_ptr error) {
            if (generation != loadGeneration_)
                return;
            showGridState(GridState::error, NelvoErrorText::of(this, error));
        },
        "sale page catalogue");
}

void PosPage::reloadCategories() {
    if (!container_ || !categoryRow_)
        return;
    auto* layout = categoryChips_->layout();
    const auto rebuild = [this, layout] {
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto selected = container_->read(productCategoryFilterProvider);
        const auto chip = [this, layout](const QString& label, std::optional<std::string> id, bool checked) {
            auto* button = new QPushButton(label);
            button->setCheckable(true);
            button->setChecked(checked);
            button->setObjectName(QStringLiteral("posCategoryChip"));
            connect(button, &QPushButton::clicked, this, [this, button, id] {
                button->setChecked(true);
                container_->notifier(productCategoryFilterProvider)->set(id);
            });
            layout->addWidget(button);
        };
        chip(localizationsOf(this).commonAll(), std::nullopt, !selected);
        for (const auto& category : categories_) {
            chip(displayName(category, this), category.id, selected == category.id);
        }
        static_cast<QHBoxLayout*>(layout)->addStretch(1);
    };
    if (!catalogActivated_)
        return;
    const auto store = storeId();
    if (!store)
        return;
    auto repository = container_->read(posRepositoryProvider);
    startGuarded<std::vector<PosCategory>>(
        this, repository->categories(*store),
        [this, rebuild](std::vector<PosCategory> categories) {
            categories_ = std::move(categories);
            categoryProgress_->hide();
            for (QWidget* w : categoryRow_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w != categoryProgress_)
                    w->show();
            }
            rebuild();
        },
        [this](std::exception_ptr) {
            // A failed category list leaves the row empty; the grid is unaffected.
            categoryProgress_->hide();
        },
        "sale page categories");
}

void PosPage::showGridState(GridState state, const QString& errorText) {
    const AppLocalizations& l10n = localizationsOf(this);
    body_->setFloating(state == GridState::results);
    if (state == GridState::loading) {
        static_cast<ProductLoadingGrid*>(loadingGrid_)->cards = wide_ ? 8 : 6;
        gridStack_->setCurrentWidget(loadingGrid_);
        return;
    }
    if (state == GridState::results) {
        gridStack_->setCurrentWidget(grid_);
        return;
    }
    std::vector<QWidget*> actions;
    const auto button = [&](const QString& text, const char* name, std::function<void()> action,
                            bool refresh = false) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("refresh", refresh);
        b->setEnabled(!(refresh && refreshing_));
        connect(b, &QPushButton::clicked, this, std::move(action));
        actions.push_back(b);
    };
    const auto clearButton = [&] {
        button(l10n.posClearFilters(), "posClearFilters", [this] { clearFilters(); });
    };
    const bool filtered = hasFilterSet();
    switch (state) {
        case GridState::error:
            button(
                l10n.posCorePosRetryLoading(), "posRetry", [this] { handleRefresh(); }, true);
            if (filtered)
                clearButton();
            statusCard_->show(QStringLiteral("!"), l10n.posCorePosCouldNotLoadProducts(), errorText,
                              std::move(actions));
            break;
        case GridState::noMatch:
        case GridState::noProducts: {
            if (filtered)
                clearButton();
            button(
                l10n.posCorePosRefreshCatalog(), "posRefreshCatalog", [this] { handleRefresh(); }, true);
            button(l10n.inventoryManageProducts(), "posManageProducts", [this] {
                if (router_)
                    router_->go(QStringLiteral("/products"));
            });
            const bool manage = container_ && canManageProducts(container_->read(signedInSessionProvider));
            if (manage) {
                button(l10n.productsImportCatalog(), "posImportCatalog", [this] { openImportSheet(); });
                button(l10n.posCorePosAddProduct(), "posAddProduct", [this] {
                    if (!deps_.openProductEditor || !storeId())
                        return;
                    startGuarded(
                        this, deps_.openProductEditor(this, categories_, *storeId(), deps_.taxProfiles()),
                        [this] { reloadProducts(); }, [this](std::exception_ptr e) { reportError(e); },
                        "sale page product editor");
                });
            }
            if (filtered) {
                statusCard_->show(QStringLiteral("⌕"), l10n.posCorePosNoProductsMatchSearch(),
                                  l10n.posCorePosTryClearingTheSearchOrCategoryFilterThenRefresh(),
                                  std::move(actions));
            } else {
                statusCard_->show(QStringLiteral("▦"), l10n.posCorePosNoProductsReadyForSale(),
                                  l10n.posCorePosAddProductsToThisStoreOrImportThemFrom(),
                                  std::move(actions));
            }
            break;
        }
        case GridState::filteredOut:
            clearButton();
            statusCard_->show(QStringLiteral("⧩"), l10n.posCorePosNoProductsMatchTheseFilters(),
                              l10n.posCorePosAdjustTheAdvancedFiltersOrClearThemToBring(),
                              std::move(actions));
            break;
        default:
            break;
    }
    gridStack_->setCurrentWidget(statusCard_);
}

void PosPage::syncSearchFields() {
    if (!container_ || gated_)
        return;
    const QString query = QString::fromStdString(container_->read(productQueryProvider));
    for (QLineEdit* field : {headerSearch_, floatingSearch_}) {
        if (auto text = search_->syncedText(query, field->text())) {
            field->setText(*text);
            field->setCursorPosition(static_cast<int>(text->size()));
        }
    }
}

void PosPage::searchEdited(QLineEdit* field, const QString& text) {
    QLineEdit* other = field == headerSearch_ ? floatingSearch_ : headerSearch_;
    if (other->text() != text)
        other->setText(text);
    search_->textEdited(text);
    if (field == suggestingField()) {
        showSuggestions(field);
    }
}

QLineEdit* PosPage::suggestingField() const {
    if (!expandSettled_)
        return nullptr;
    return cartExpanded_ ? floatingSearch_ : headerSearch_;
}

QCoro::Task<std::vector<ProductNameMatch>> PosPage::listedNames(std::string text, bool wholeName,
                                                                std::size_t limit) {
    const auto store = storeId();
    if (!store || !container_)
        co_return std::vector<ProductNameMatch>{};
    auto repository = container_->read(posRepositoryProvider);
    QCoro::Task<std::vector<ProductNameMatch>> reading = repository->productNames(
        container_->read(productIncludeInactiveProvider), *store, container_->read(productQueryProvider),
        container_->read(productCategoryFilterProvider), std::move(text), wholeName, limit);
    co_return co_await std::move(reading);
}

void PosPage::showSuggestions(QLineEdit* field) {
    const QString text = field->text();
    const std::uint64_t asked = ++suggestionGeneration_;
    if (text.trimmed().isEmpty()) {
        presentSuggestions(field, {});
        return;
    }
    // One lookup at a time: keys typed meanwhile wait for it and then ask once for the latest text.
    if (suggestionLookupRunning_) {
        suggestionsWanted_ = field;
        return;
    }
    suggestionLookupRunning_ = true;
    // The names come from the search's index over the whole list, never from decoded rows.
    startGuarded<std::vector<ProductNameMatch>>(
        this, listedNames(text.trimmed().toStdString(), false, kSuggestedProductNames),
        [this, field, text, asked](std::vector<ProductNameMatch> matches) {
            suggestionLookupRunning_ = false;
            if (QLineEdit* again = std::exchange(suggestionsWanted_, nullptr)) {
                if (again == suggestingField())
                    showSuggestions(again);
                return;
            }
            if (asked != suggestionGeneration_ || field->text() != text || field != suggestingField())
                return;
            QStringList names;
            for (const ProductNameMatch& match : matches)
                names << QString::fromStdString(match.name);
            presentSuggestions(field, names);
        },
        [this](std::exception_ptr e) {
            suggestionLookupRunning_ = false;
            suggestionsWanted_ = nullptr;
            reportError(e);
        },
        "sale page suggestions");
}

void PosPage::presentSuggestions(QLineEdit* field, const QStringList& names) {
    const auto options = posSearchSuggestions(field->text(), search_->recent().entries(), names);
    suggestions_->clear();
    if (options.empty()) {
        hideSuggestions();
        return;
    }
    for (const auto& option : options) {
        auto* item = new QListWidgetItem(suggestions_);
        const QString glyph = option.kind == PosSuggestionKind::product  ? QStringLiteral("▦")
                              : option.kind == PosSuggestionKind::recent ? QStringLiteral("↺")
                                                                         : QStringLiteral("⌕");
        item->setText(glyph + QStringLiteral("  ") + option.text);
        item->setData(Qt::UserRole, option.text);
        if (option.removable) {
            auto* remove = new QToolButton;
            remove->setObjectName(QStringLiteral("posRemoveRecent"));
            remove->setText(QStringLiteral("×"));
            remove->setAutoRaise(true);
            const QString text = option.text;
            connect(remove, &QToolButton::clicked, this, [this, text] {
                search_->recent().remove(text);
                if (suggestionsFor_)
                    showSuggestions(suggestionsFor_);
            });
            auto* holder = new QWidget;
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 4, 0);
            row->addStretch(1);
            row->addWidget(remove);
            suggestions_->setItemWidget(item, holder);
        }
    }
    suggestions_->setCurrentRow(0);
    suggestionsFor_ = field;
    const QPoint origin = field->mapTo(this, QPoint(0, field->height()));
    const int height = std::min(320, suggestions_->sizeHintForRow(0) * static_cast<int>(options.size()) + 4);
    suggestions_->setGeometry(origin.x(), origin.y(), field->width(), height);
    suggestions_->raise();
    suggestions_->show();
}

void PosPage::hideSuggestions() {
    suggestions_->hide();
    suggestionsFor_ = nullptr;
}

void PosPage::pickSuggestion(const QString& option) {
    hideSuggestions();
    ++suggestionGeneration_;
    suggestionsWanted_ = nullptr;
    auto finding = [](PosPage* page, QString option) -> QCoro::Task<std::optional<PosProduct>> {
        QPointer<PosPage> guard(page);
        QCoro::Task<std::vector<ProductNameMatch>> naming = page->listedNames(option.toStdString(), true, 1);
        std::vector<ProductNameMatch> named = co_await std::move(naming);
        if (!guard || named.empty())
            co_return std::nullopt;
        QCoro::Task<std::vector<PosProduct>> reading = guard->fetchProducts({named.front().id});
        std::vector<PosProduct> products = co_await std::move(reading);
        co_return products.empty() ? std::nullopt : std::optional(std::move(products.front()));
    }(this, option);
    startGuarded<std::optional<PosProduct>>(
        this, std::move(finding),
        [this, option](std::optional<PosProduct> product) {
            const QString text = search_->pick(option, [this, &product](const QString&) {
                if (!product)
                    return false;
                deps_.productTapped(*product);
                return true;
            });
            for (QLineEdit* field : {headerSearch_, floatingSearch_}) {
                field->setText(text);
            }
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page suggestion pick");
}

void PosPage::updateSearchHint() {
    UserShortcutsPreferences preferences;
    if (container_) {
        const auto held = container_->read(shortcutsPreferencesControllerProvider);
        if (held.valueOrNull() && !held.hasError())
            preferences = *held.valueOrNull();
    }
    const QString binding =
        ShortcutCatalog::primaryBindingFor("search.focus.page.pos", preferences).plainText();
    const QString hint = localizationsOf(this).posSearchOrScan();
    headerSearch_->setPlaceholderText(binding.isEmpty() ? hint
                                                        : hint + QStringLiteral(" (") + binding + u')');
}

bool PosPage::isSearchHighlighted() const {
    return searchShortcut_->isSearchHighlighted();
}

void PosPage::focusSearchField() {
    if (gated_)
        return;
    searchShortcut_->focusSearchFieldFromShortcut(headerSearch_);
}

void PosPage::clearSearch() {
    if (gated_)
        return;
    search_->clear();
    headerSearch_->clear();
    floatingSearch_->clear();
    hideSuggestions();
}

void PosPage::clearFilters() {
    clearSearch();
    if (!container_)
        return;
    container_->notifier(productCategoryFilterProvider)->set(std::nullopt);
    container_->notifier(productIncludeInactiveProvider)->set(false);
    setAdvancedFilters(PosAdvancedFilters{});
}

void PosPage::setAdvancedFilters(PosAdvancedFilters filters) {
    if (filters == filters_)
        return;
    filters_ = std::move(filters);
    updateFilterButtons();
    reloadProducts();
}

void PosPage::openAdvancedFiltersSheet() {
    const auto store = storeId();
    if (!store || !container_)
        return;
    auto repository = container_->read(posRepositoryProvider);
    const std::string query = container_->read(productQueryProvider);
    const auto category = container_->read(productCategoryFilterProvider);
    auto loading = [](PosPage* page, std::shared_ptr<PosRepository> repo, std::string storeId, std::string q,
                      std::optional<std::string> cat) -> QCoro::Task<std::vector<PosProduct>> {
        QCoro::Task<std::vector<std::string>> listing = repo->productIds(true, storeId, q, cat);
        std::vector<std::string> ids = co_await std::move(listing);
        QPointer<PosPage> guard(page);
        QCoro::Task<std::vector<PosProduct>> records = loadPosFilterRecords(
            std::move(ids), [guard](std::vector<std::string> chunk) -> QCoro::Task<std::vector<PosProduct>> {
                if (!guard)
                    co_return std::vector<PosProduct>{};
                QCoro::Task<std::vector<PosProduct>> reading = guard->fetchProducts(std::move(chunk));
                co_return co_await std::move(reading);
            });
        co_return co_await std::move(records);
    }(this, repository, *store, query, category);
    startGuarded<std::vector<PosProduct>>(
        this, std::move(loading),
        [this](std::vector<PosProduct> products) {
            std::vector<std::string> sources = offeredSourceTypes(products, filters_.sourceType);
            if (deps_.runFilterSheet) {
                const std::optional<PosAdvancedFilters> applied =
                    deps_.runFilterSheet(this, filters_, std::move(products), std::move(sources));
                if (applied) {
                    applyAdvancedFilters(*applied);
                }
                return;
            }
            startGuarded(
                this, runAdvancedFilterSheet(std::move(products), std::move(sources)), {},
                [this](std::exception_ptr e) { reportError(e); }, "sale page filter sheet");
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page filter sheet");
}

QCoro::Task<void> PosPage::runAdvancedFilterSheet(std::vector<PosProduct> products,
                                                  std::vector<std::string> sources) {
    QPointer<PosPage> self(this);
    QPointer<PosAdvancedFilterSheet> sheet = new PosAdvancedFilterSheet(
        {filters_, std::move(products), std::move(sources), deps_.taxProfiles(), branchId()},
        deps_.showWarningNotice, this);
    co_await showInWindowUntilFinished(
        this, sheet.data(),
        InWindowPlacement::sideSheet(PosAdvancedFilterSheet::widthFor(window()->width())));
    if (self && sheet && sheet->result()) {
        self->applyAdvancedFilters(*sheet->result());
    }
}

void PosPage::applyAdvancedFilters(const PosAdvancedFilters& applied) {
    container_->notifier(productIncludeInactiveProvider)->set(applied.includeInactive);
    setAdvancedFilters(applied);
}

void PosPage::toggleExpand() {
    expandSettled_ = false;
    cartExpanded_ = !cartExpanded_;
    hideSuggestions();
    animateTo(cartExpanded_ ? 1 : 0);
}

void PosPage::toggleHistory() {
    if (gated_)
        return;
    historyVisible_ = !historyVisible_;
    if (historyVisible_ && deps_.historyOpening)
        deps_.historyOpening();
    const double target = historyVisible_ ? 1 : 0;
    flipAnimation_->stop();
    const int ms = static_cast<int>(std::round(PosCardFlip::kDurationMs * std::abs(target - flipValue_)));
    if (ms == 0 || !isVisible()) {
        flipValue_ = target;
        flipOverlay_->hide();
        cartHolder_->setCurrentIndex(historyVisible_ ? 1 : 0);
        return;
    }
    // Both faces are drawn once and turned as pictures; the live widgets show again at the end.
    for (int i = 0; i < cartHolder_->count(); ++i)
        cartHolder_->widget(i)->setGeometry(cartHolder_->rect());
    static_cast<CardFlipOverlay*>(flipOverlay_)
        ->setFaces(cartHolder_->widget(0)->grab(), cartHolder_->widget(1)->grab());
    flipOverlay_->setGeometry(cartHolder_->geometry());
    flipOverlay_->show();
    flipOverlay_->raise();
    flipAnimation_->setDuration(ms);
    flipAnimation_->setStartValue(flipValue_);
    flipAnimation_->setEndValue(target);
    flipAnimation_->start();
}

void PosPage::handleCartDragStart() {
    expandAnimation_->stop();
    expandSettled_ = false;
    hideSuggestions();
}

void PosPage::handleCartDragUpdate(std::optional<double> dy) {
    setExpand(split_.dragUpdate(expand_, dy.value_or(0)));
    if (expand_ == -1 || expand_ == 1) {
        expandSettled_ = true;
    }
}

void PosPage::handleCartDragEnd(std::optional<double> velocity) {
    const double target = PosCartSplit::releaseTarget(expand_, velocity.value_or(0));
    cartExpanded_ = target >= 1;
    animateTo(target);
}

void PosPage::animateTo(double target) {
    expandAnimation_->stop();
    const int ms = PosCartSplit::animationMs(expand_, target);
    if (ms == 0) {
        setExpand(target);
        expandSettled_ = true;
        return;
    }
    expandSettled_ = false;
    expandAnimation_->setDuration(ms);
    expandAnimation_->setStartValue(expand_);
    expandAnimation_->setEndValue(target);
    expandAnimation_->start();
}

void PosPage::setExpand(double v) {
    expand_ = v;
    relayout();
}

void PosPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wasWide = wide_;
    relayout();
    if (wasWide != wide_) {
        updateRefreshControls();
        updateShortcuts();
    }
}

void PosPage::relayout() {
    if (gated_ || !catalogueCard_)
        return;
    const double width = this->width();
    const double height = this->height();
    wide_ = PosCartSplit::isWideLayout(width);
    const double t = std::clamp(expand_, 0.0, 1.0);
    const int barHeight = floatingBar_->sizeHint().height();
    const int barShown = static_cast<int>(std::round(barHeight * t));
    floatingBar_->setVisible(barShown > 0);
    if (wide_) {
        const double full = 0.6 * width;
        const double w = PosCartSplit::wideCatalogueWidth(width, expand_);
        const bool showCatalogue = w > 2;
        catalogueCard_->setVisible(showCatalogue);
        // Laid out at full width and only clipped, so the grid keeps its columns while the split moves.
        catalogueCard_->setGeometry(0, 0, static_cast<int>(full), static_cast<int>(height));
        catalogueCard_->setMask(QRegion(0, 0, static_cast<int>(w), static_cast<int>(height)));
        const int x = showCatalogue ? static_cast<int>(w + kGap * w / full) : 0;
        const int restWidth = static_cast<int>(width) - x;
        floatingBar_->setGeometry(x, 0, restWidth, barHeight);
        floatingBar_->setMask(QRegion(0, 0, restWidth, barShown));
        const int cartTop = barShown > 0 ? barShown + 8 : 0;
        cartHolder_->setGeometry(x, cartTop, restWidth, static_cast<int>(height) - cartTop);
    } else {
        const auto g = split_.layoutNarrow(height, expand_);
        const bool showCatalogue = g.catalogueHeight > 2;
        catalogueCard_->setVisible(showCatalogue);
        catalogueCard_->setGeometry(0, 0, static_cast<int>(width), static_cast<int>(g.collapsedHeight));
        catalogueCard_->setMask(QRegion(0, 0, static_cast<int>(width), static_cast<int>(g.catalogueHeight)));
        const double gap = expand_ > 0 ? kGap * (1 - t) : kGap;
        int y = showCatalogue ? static_cast<int>(g.catalogueHeight + gap) : 0;
        floatingBar_->setGeometry(0, y, static_cast<int>(width), barHeight);
        floatingBar_->setMask(QRegion(0, 0, static_cast<int>(width), barShown));
        if (barShown > 0)
            y += barShown + 8;
        cartHolder_->setGeometry(0, y, static_cast<int>(width), std::max(0, static_cast<int>(height) - y));
    }
    if (flipOverlay_->isVisible())
        flipOverlay_->setGeometry(cartHolder_->geometry());
    if (deps_.cartLayoutChanged)
        deps_.cartLayoutChanged(cartExpanded_, !wide_);
    relayoutGrid();
}

void PosPage::relayoutGrid() {
    // The view tiles by itself; the delegate's size hint follows it for anyone who asks.
    delegate_->setTileSize(QSize(grid_->tileWidth(), kTileHeight));
}

bool PosPage::handleWedgeKey(QObject* watched, const QKeyEvent& key) {
    // A key travels up from the focused widget; only its first stop counts.
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* focused = QApplication::focusWidget();
    if (!target || !isVisible() || (focused ? target != focused : target != this) ||
        !(target == this || isAncestorOf(target)) || isTextInput(target)) {
        return false;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        std::optional<QString> code = wedge_.finish(deps_.nowMs());
        if (!code)
            return false;
        resolveWedgeCode(std::move(*code));
        return true;
    }
    const QString text = key.text();
    const bool printable = !text.isEmpty() && !text.at(0).isSpace() && text.at(0).isPrint() &&
                           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable)
        return false;
    return wedge_.addText(text, deps_.nowMs());
}

void PosPage::showScanFeedback(const CameraScannerFeedback& feedback) {
    if (feedback.tone == CameraScannerFeedbackTone::error)
        deps_.showErrorNotice(feedback.title, feedback.message);
    else
        deps_.showSuccessNotice(feedback.title, feedback.message);
}

void PosPage::resolveWedgeCode(QString code) {
    if (!scanner_)
        return;
    const AppLocalizations* texts = &localizationsOf(this);
    // The notice stands in for the camera scanner's banner; the scan sound has already played.
    auto onFeedback = [this](const CameraScannerFeedback& feedback) { showScanFeedback(feedback); };
    startGuarded(
        this, resolveHeld(scanner_, texts, std::move(onFeedback), std::move(code)), {},
        [this](std::exception_ptr e) { reportError(e); }, "sale page wedge scan");
}

void PosPage::submitSearchText(QString text, std::optional<QString> highlighted, bool suggesting) {
    const auto answerAsSearch = [this, text, highlighted, suggesting] {
        if (!suggesting)
            return;
        search_->submitted(text);
        if (highlighted) {
            pickSuggestion(*highlighted);
        }
    };
    const QString code = text.trimmed();
    if (!scanner_ || code.isEmpty()) {
        answerAsSearch();
        return;
    }
    // A wedge scanner types into whatever has the focus: a code of the store that ends up in the
    // search field is a scan, anything else is the cashier's search.
    const AppLocalizations* texts = &localizationsOf(this);
    auto onFeedback = [this](const CameraScannerFeedback& feedback) { showScanFeedback(feedback); };
    auto resolving = [](std::shared_ptr<PosScannerCartAdapter> adapter, const AppLocalizations* texts,
                        std::function<void(const CameraScannerFeedback&)> onFeedback,
                        QString code) -> QCoro::Task<bool> {
        QCoro::Task<bool> scanning = resolveSearchTextIntoCart(*adapter, *texts, std::move(onFeedback), code);
        co_return co_await std::move(scanning);
    }(scanner_, texts, std::move(onFeedback), code);
    startGuarded<bool>(
        this, std::move(resolving),
        [this, answerAsSearch](bool scanned) {
            if (scanned)
                clearSearch();
            else
                answerAsSearch();
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page search scan");
}

bool PosPage::eventFilter(QObject* watched, QEvent* event) {
    if (grid_ && watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // The viewport has its final width only now (after the card's layout and the scroll bar).
        relayoutGrid();
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && suggestions_ && (field == headerSearch_ || field == floatingSearch_)) {
        if (event->type() == QEvent::FocusOut) {
            QTimer::singleShot(150, this, [this] {
                if (suggestionsFor_ && !suggestionsFor_->hasFocus())
                    hideSuggestions();
            });
        } else if (event->type() == QEvent::FocusIn && field == suggestingField() &&
                   field->text().trimmed().isEmpty()) {
            showSuggestions(field);
        } else if (event->type() == QEvent::KeyPress && field == suggestingField()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool open = suggestions_->isVisible() && suggestionsFor_ == field;
            if (open && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
                const int step = key->key() == Qt::Key_Down ? 1 : -1;
                suggestions_->setCurrentRow(
                    std::clamp(suggestions_->currentRow() + step, 0, suggestions_->count() - 1));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                std::optional<QString> highlighted;
                if (open && suggestions_->currentItem()) {
                    highlighted = suggestions_->currentItem()->data(Qt::UserRole).toString();
                }
                submitSearchText(field->text(), std::move(highlighted), true);
                return true;
            }
            if (key->key() == Qt::Key_Escape && open) {
                hideSuggestions();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            // The plain form answers no search on Enter, but a code scanned into it still sells.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                submitSearchText(field->text(), std::nullopt, false);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PosPage::updateShortcuts() {
    if (!shortcuts_ || !container_)
        return;
    ShortcutHandlers handlers{
        {"search.focus.page.pos", [this] { focusSearchField(); }},
        {"search.clear.current", [this] { clearSearch(); }},
        {"search.clear.filters", [this] { clearFilters(); }},
        {"pos.add_product", [this] { focusSearchField(); }},
    };
    const bool manage = canManageProducts(container_->read(signedInSessionProvider));
    PosCartShortcuts cart = deps_.cartShortcuts ? deps_.cartShortcuts() : PosCartShortcuts{};
    handlers.merge(cart.handlers);
    std::vector<std::string> featured = posPageFeaturedShortcuts(cart.cartKnown, manage);
    if (manage) {
        handlers["products.new"] = [this] {
            if (deps_.openProductEditor && storeId()) {
                startGuarded(
                    this, deps_.openProductEditor(this, categories_, *storeId(), deps_.taxProfiles()),
                    [this] { reloadProducts(); }, [this](std::exception_ptr e) { reportError(e); },
                    "sale page product editor");
            }
        };
        handlers["products.import"] = [this] { openImportSheet(); };
    }
    shortcuts_->update({"page.pos", "page:pos", 100, std::move(handlers), std::move(featured)});
}

}  // namespace nelvo
