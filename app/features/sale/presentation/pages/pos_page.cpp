/*
 * Builds the sale screen and keeps its geometry, listeners and shortcuts in step with a few state
 * values. Construction fills in missing dependencies first, then either shows a no-store message
 * or builds the widgets and leaves loading to the next turn of the event loop. The split between
 * catalogue and cart is one number, expand_, which drags and animations change and relayout()
 * turns into rectangles and masks. A second number, flipValue_, drives the turn between cart and
 * history. Changes to the query or the filters arrive through provider listeners, which read the
 * catalogue again.
 */
#include "features/sale/presentation/pages/pos_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/notifications/notifications.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_card_flip.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/controllers/pos_grid_tiles.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_product_card_delegate.h"
#include "features/sale/presentation/widgets/owed_receipt_offer.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/pos_catalogue_placeholders.h"
#include "features/sale/presentation/widgets/pos_category_row.h"
#include "features/sale/presentation/widgets/pos_floating_header_body.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "features/sale/presentation/widgets/pos_search_field.h"
#include "features/sale/presentation/widgets/pos_wedge_scanner_input.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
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

// The gap in pixels between catalogue and cart at rest; relayout() shrinks it as the catalogue
// closes.
constexpr int kGap = 16;
constexpr int kHeaderExtent = 165;
constexpr int kTileHeight = PosGridTiles::kTileHeight;

// Stands in for a cart or history builder that was not supplied, so the holder still gets a page
// at that index.
QWidget* placeholderPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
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
    // Comes first because storeId() and branchId() ask this controller. Its error callback goes
    // through reportError(), which looks up deps_.reportError when called, so it can be handed
    // over before the default below is in place.
    catalogue_ = std::make_unique<PosCatalogueGridController>(
        container_, [this](std::exception_ptr e) { reportError(e); }, this);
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
    // The tap itself returns at once: the add runs as a guarded task bound to the page, and a
    // failure in it ends in reportError().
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
    // Must stand before the default for refreshProducts further down. With only refreshProducts
    // supplied, both hooks then run the supplied one; with neither, each gets its own default.
    // Were the order turned round, the entry refresh would pick up the full pull as if the caller
    // had given it.
    if (!deps_.refreshProductsOnEntry && deps_.refreshProducts) {
        deps_.refreshProductsOnEntry = deps_.refreshProducts;
    }
    if (!deps_.refreshProductsOnEntry) {
        deps_.refreshProductsOnEntry = [this]() -> QCoro::Task<bool> {
            if (!container_)
                co_return false;
            // Held by value in the coroutine frame, so the actions live until the awaited refresh
            // ends even if the provider lets go of them meanwhile.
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
    // A steady clock is not moved by changes to the system time, so the distance between two key
    // presses stays true.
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
    // This and search_ need the timer factory filled in above. Both are made before the store
    // check because search() and isSearchHighlighted() dereference them without looking at gated_.
    searchShortcut_ = new PageSearchShortcut(this, deps_.timers);
    search_ = std::make_unique<PosSearchController>(deps_.timers(), [this](const QString& query) {
        if (container_) {
            container_->notifier(productQueryProvider)->set(query.toStdString());
        }
    });
    // Without a store the constructor ends here, and the catalogue card, search field, cart
    // holder, animations and scanner input stay null. Methods that may run on such a page,
    // relayout() on a resize for instance, therefore test gated_ before touching them.
    if (!storeId()) {
        buildStoreGate();
        return;
    }
    if (container_) {
        wedge_ = new PosWedgeScannerInput(
            {container_, deps_.configureProduct, deps_.nowMs, deps_.showErrorNotice, deps_.showSuccessNotice,
             [this](std::exception_ptr e) { reportError(e); }},
            this);
    }
    buildPage();
    // A zero timer fires once control is back in the event loop, so the constructor finishes
    // before any loading begins. With the page as context object, the call is dropped if the page
    // is destroyed first.
    QTimer::singleShot(0, this, [this] { activateAfterFirstFrame(); });
}

PosPage::~PosPage() {
    // Before the members the scanner's key handler reads are gone.
    delete wedge_;
    // The animations are children, deleted by the QWidget base after this class's members are
    // gone. Stopping them here keeps their callbacks from running on a page that is partly torn
    // down. Both are null on a gated page.
    if (expandAnimation_) {
        expandAnimation_->stop();
    }
    if (flipAnimation_) {
        flipAnimation_->stop();
    }
}

std::optional<std::string> PosPage::storeId() const {
    return catalogue_->storeId();
}

std::optional<std::string> PosPage::branchId() const {
    return catalogue_->branchId();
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

// The header and the floating bar each get a button of their own, since a widget can sit in one
// layout at a time. They are collected in refreshButtons_ so that their state can be set together.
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

void PosPage::buildSearch() {
    PosSearchFieldInputs inputs;
    inputs.search = search_.get();
    // Asked on demand, so suggestions follow the split: neither form while it moves, the floating
    // field once the cart is expanded, the header field otherwise.
    inputs.suggestingForm = [this] {
        if (!expandSettled_)
            return PosSearchForm::none;
        return cartExpanded_ ? PosSearchForm::floating : PosSearchForm::header;
    };
    inputs.listedNames = [this](std::string text, bool wholeName, std::size_t limit) {
        return catalogue_->listedNames(std::move(text), wholeName, limit);
    };
    inputs.productNamed = [this](QString name) { return catalogue_->productNamed(std::move(name)); };
    inputs.productTapped = [this](const PosProduct& product) { deps_.productTapped(product); };
    // Without a container there is no wedge_, and the hook stays empty instead of capturing a null
    // scanner.
    if (wedge_) {
        inputs.scanIntoCart = [this](QString code) { return wedge_->scanSearchText(std::move(code)); };
    }
    inputs.reportError = [this](std::exception_ptr e) { reportError(e); };
    searchField_ = new PosSearchField(std::move(inputs), this);
    searchField_->floatingField()->setPlaceholderText(localizationsOf(this).posSearchOrScan());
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
    updateSearchHint();
    searchIndicator_ = new SearchFocusIndicator(searchField_->headerField());
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    searchRow->addWidget(searchIndicator_, 1);
    searchRow->addWidget(makeFilterButton());
    searchRow->addWidget(makeRefreshButton(true));
    lines->addLayout(searchRow);

    categoryRow_ = new PosCategoryRow([this](std::optional<std::string> id) {
        container_->notifier(productCategoryFilterProvider)->set(std::move(id));
    });
    lines->addWidget(categoryRow_);

    refreshStrip_ = new QProgressBar;
    refreshStrip_->setObjectName(QStringLiteral("posRefreshStrip"));
    // An equal minimum and maximum makes QProgressBar show a busy indicator without a percentage,
    // which fits a refresh whose length is unknown.
    refreshStrip_->setRange(0, 0);
    refreshStrip_->setTextVisible(false);
    refreshStrip_->setFixedHeight(4);
    lines->addWidget(refreshStrip_);
    lines->addStretch(1);

    gridStack_ = new QStackedWidget;
    loadingGrid_ = new PosProductLoadingGrid(gridStack_);
    statusCard_ = new PaneStatusCard;
    grid_ = new PosProductGridView;
    grid_->setObjectName(QStringLiteral("posProductGrid"));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->viewport()->installEventFilter(this);
    thumbnails_ = new PosThumbnailCache(this);
    // A finished thumbnail repaints the whole viewport, as the connection does not say which tile
    // it belongs to. qOverload picks the update() that takes no arguments.
    connect(thumbnails_, &PosThumbnailCache::ready, grid_->viewport(), qOverload<>(&QWidget::update));
    PosProductCardDelegate::Inputs inputs;
    // Passed as a callback rather than a value, so the delegate can ask for the branch that is
    // active at that moment.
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
    PosCatalogueGridModel* model = catalogue_->model();
    grid_->setModel(model);
    grid_->setItemDelegate(delegate_);
    connect(grid_, &QAbstractItemView::clicked, this, [this, model](const QModelIndex& index) {
        // A row without a card ignores the click. Otherwise the id leads to a read of the whole
        // product, and productTapped runs once that has been found.
        if (model->cardAt(index.row())) {
            withProduct(model->idAt(index.row()),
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
    row->addWidget(searchField_->floatingField(), 1);
    row->addWidget(makeFilterButton());
    auto* refresh = makeRefreshButton(true);
    // Replaces the name makeRefreshButton() gave it, which the header's button carries too, so
    // that each can be found by name.
    refresh->setObjectName(QStringLiteral("posFloatingRefresh"));
    row->addWidget(refresh);
    return bar;
}

// The order matters: the catalogue card and the floating bar both take their fields from
// searchField_, so buildSearch() comes first. The listeners are added once the widgets they touch
// exist, and relayout() runs last because it reads the card, bar, holder, overlay and delegate.
void PosPage::buildPage() {
    buildSearch();
    catalogueCard_ = buildCatalogueCard();
    floatingBar_ = buildFloatingBar();
    cartHolder_ = new QStackedWidget(this);
    cartHolder_->setObjectName(QStringLiteral("posCartArea"));
    // The cart is added first and the history second. Indices 0 and 1 are relied on wherever the
    // current page is set and in the order of the faces given to the flip.
    cartHolder_->addWidget(deps_.cartArea
                               ? deps_.cartArea(cartHolder_)
                               : placeholderPanel(cartHolder_, QStringLiteral("posCartPlaceholder")));
    cartHolder_->addWidget(deps_.historyPanel
                               ? deps_.historyPanel(cartHolder_)
                               : placeholderPanel(cartHolder_, QStringLiteral("posHistoryPlaceholder")));
    flipOverlay_ = new PosCardFlipOverlay(this);
    flipOverlay_->setObjectName(QStringLiteral("posCartFlip"));
    flipOverlay_->hide();
    flipAnimation_ = new QVariantAnimation(this);
    connect(flipAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // flipValue_ keeps the plain linear progress and the curve is applied to the picture
        // alone. A reversal can then resume from this value, and the time left stays proportional
        // to the distance left.
        flipValue_ = v.toDouble();
        flipOverlay_->setTurn(PosCardFlip::curved(flipValue_));
    });
    // stop() does not emit finished, so a flip cut short by a reversal leaves the overlay up until
    // the new run reaches its end. historyVisible_ already holds the latest choice by then.
    connect(flipAnimation_, &QVariantAnimation::finished, this, [this] {
        flipOverlay_->hide();
        cartHolder_->setCurrentIndex(historyVisible_ ? 1 : 0);
    });

    expandAnimation_ = new QVariantAnimation(this);
    expandAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(expandAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setExpand(v.toDouble()); });
    connect(expandAnimation_, &QVariantAnimation::finished, this, [this] {
        // Until this is set, buildSearch()'s callback offers no place for suggestions.
        expandSettled_ = true;
        updateRefreshControls();
    });

    if (container_) {
        const auto reload = [this](const auto&) { reloadProducts(); };
        // The fields are synced as well as the products, so a query set from elsewhere also shows
        // up as text.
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
                           [this](const auto&) { catalogue_->model()->reloadPages(); });
    }
    // Starts with no handlers; updateShortcuts() fills them in and returns early as long as
    // shortcuts_ is null, so the assignment has to come first.
    shortcuts_ = new ShortcutScope(container_, {"page.pos", "page:pos", 100, {}, {}}, this);
    updateShortcuts();
    syncSearchFields();
    updateRefreshControls();
    updateFilterButtons();
    showGridState(PosGridState::loading);
    relayout();
}

void PosPage::activateAfterFirstFrame() {
    handleRouteAction(routeAction_);
    catalogue_->activate();
    // Set before the refresh task is started, so the controls already show it as running while the
    // categories and products are read.
    refreshing_ = true;
    updateRefreshControls();
    reloadCategories();
    reloadProducts();
    // The arguments mean no failure notice and an entry refresh: the user did not ask for this
    // one, so it reports no failed pull. An exception still reaches reportError().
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
    // Deferred like the first activation. The lambda reads routeAction_ when it runs, so if two
    // different actions arrive before the event loop turns, both calls handle the later one.
    QTimer::singleShot(0, this, [this] { handleRouteAction(routeAction_); });
}

void PosPage::handleRouteAction(std::optional<QString> action) {
    // The gate is asked first, so it hears of the action even when no scanner opener was supplied.
    if (!routeGate_.shouldOpenScanner(action) || !deps_.openBarcodeScanner) {
        return;
    }
    QCoro::Task<void> scanning = deps_.openBarcodeScanner(this);
    startGuarded(
        this, std::move(scanning),
        [this] {
            // Reported on success here and on failure below, so the gate learns of the end either
            // way. The route is then reset only if it still carries the scan action; a user who
            // went elsewhere during the scan is not pulled back. router_ is a QPointer and turns
            // null if the router is destroyed in the meantime.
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

void PosPage::syncSearchFields() {
    if (!container_ || gated_)
        return;
    searchField_->syncToQuery(QString::fromStdString(container_->read(productQueryProvider)));
}

void PosPage::updateSearchHint() {
    UserShortcutsPreferences preferences;
    if (container_) {
        const auto held = container_->read(shortcutsPreferencesControllerProvider);
        // Preferences that are still loading or failed to load leave the default-constructed ones
        // in use, so the hint can be built at once. The listener in buildPage() calls this again
        // when they change.
        if (held.valueOrNull() && !held.hasError())
            preferences = *held.valueOrNull();
    }
    const QString binding =
        ShortcutCatalog::primaryBindingFor("search.focus.page.pos", preferences).plainText();
    const QString hint = localizationsOf(this).posSearchOrScan();
    // A hint "Search" with the binding "F2" reads "Search (F2)"; with no binding the brackets are
    // left out too.
    searchField_->headerField()->setPlaceholderText(
        binding.isEmpty() ? hint : hint + QStringLiteral(" (") + binding + u')');
}

bool PosPage::isSearchHighlighted() const {
    return searchShortcut_->isSearchHighlighted();
}

void PosPage::focusSearchField() {
    if (gated_)
        return;
    searchShortcut_->focusSearchFieldFromShortcut(searchField_->headerField());
}

void PosPage::clearSearch() {
    if (gated_)
        return;
    searchField_->clear();
}

// Flips cartExpanded_ first and heads for 1 or 0 from wherever the split stands. From -1, where
// cartExpanded_ is false, it goes all the way to 1.
void PosPage::toggleExpand() {
    expandSettled_ = false;
    cartExpanded_ = !cartExpanded_;
    searchField_->hideSuggestions();
    animateTo(cartExpanded_ ? 1 : 0);
}

void PosPage::toggleHistory() {
    if (gated_)
        return;
    historyVisible_ = !historyVisible_;
    // Runs before the faces are grabbed below, so whatever the hook changes in the history at once
    // is already in the picture.
    if (historyVisible_ && deps_.historyOpening)
        deps_.historyOpening();
    const double target = historyVisible_ ? 1 : 0;
    flipAnimation_->stop();
    // The time covers the remaining distance: turned back at 0.25 towards 0, the flip takes a
    // quarter of kDurationMs.
    const int ms = static_cast<int>(std::round(PosCardFlip::kDurationMs * std::abs(target - flipValue_)));
    // With no distance left or the page hidden there is nothing to animate, so the end state the
    // finished handler would set is applied directly.
    if (ms == 0 || !isVisible()) {
        flipValue_ = target;
        flipOverlay_->hide();
        cartHolder_->setCurrentIndex(historyVisible_ ? 1 : 0);
        return;
    }
    // Both faces are drawn once and turned as pictures; the live widgets show again at the end.
    for (int i = 0; i < cartHolder_->count(); ++i)
        cartHolder_->widget(i)->setGeometry(cartHolder_->rect());
    // The loop above gives both pages the holder's size first. A stacked widget lays out just its
    // current page, so the hidden one could otherwise be drawn at an outdated size.
    flipOverlay_->setFaces(cartHolder_->widget(0)->grab(), cartHolder_->widget(1)->grab());
    // Overlay and holder are both children of the page, so the geometry carries over unchanged.
    flipOverlay_->setGeometry(cartHolder_->geometry());
    flipOverlay_->show();
    flipOverlay_->raise();
    flipAnimation_->setDuration(ms);
    flipAnimation_->setStartValue(flipValue_);
    flipAnimation_->setEndValue(target);
    flipAnimation_->start();
}

void PosPage::handleCartDragStart() {
    // A running animation would keep writing expand_ and pull against the pointer. Stopping it
    // leaves the split where it stands, and the drag goes on from there.
    expandAnimation_->stop();
    expandSettled_ = false;
    searchField_->hideSuggestions();
}

void PosPage::handleCartDragUpdate(std::optional<double> dy) {
    // A missing delta counts as no movement. Reaching -1 or 1 exactly settles the split without
    // waiting for the release.
    setExpand(split_.dragUpdate(expand_, dy.value_or(0)));
    if (expand_ == -1 || expand_ == 1) {
        expandSettled_ = true;
    }
}

void PosPage::handleCartDragEnd(std::optional<double> velocity) {
    const double target = PosCartSplit::releaseTarget(expand_, velocity.value_or(0));
    // The cart counts as expanded at the far end alone; a release towards 0 or a negative target
    // clears the flag, which the next toggleExpand() starts from.
    cartExpanded_ = target >= 1;
    animateTo(target);
}

void PosPage::animateTo(double target) {
    expandAnimation_->stop();
    const int ms = PosCartSplit::animationMs(expand_, target);
    // Nothing is left to animate, so no finished signal will come, and the split is placed and
    // marked settled here instead.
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

// Pairs the value with a layout pass, so each animation step and drag movement shows at once.
void PosPage::setExpand(double v) {
    expand_ = v;
    relayout();
}

void PosPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // relayout() overwrites wide_, so the old value is kept for the comparison. Refresh controls
    // and shortcuts are updated just when the layout changes between wide and narrow, not on each
    // resize.
    const bool wasWide = wide_;
    relayout();
    if (wasWide != wide_) {
        updateRefreshControls();
        updateShortcuts();
    }
}

void PosPage::relayout() {
    // A resize can arrive on a gated page or before the card is built, when the widgets below are
    // still null.
    if (gated_ || !catalogueCard_)
        return;
    const double width = this->width();
    const double height = this->height();
    wide_ = PosCartSplit::isWideLayout(width);
    // expand_ can go down to -1, but the bar belongs to the positive half: at or below 0 its shown
    // height is 0 and it is hidden. A 52 pixel bar at 0.5 shows 26 pixels, which puts the cart at
    // 26 + 8 = 34 in the wide layout.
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
        // The gap shrinks along with the catalogue. On a page 1000 wide, full is 600: a w of 600
        // puts the cart at 616, a w of 300 at 308. At 2 pixels or less the catalogue is hidden and
        // the cart starts at 0.
        const int x = showCatalogue ? static_cast<int>(w + kGap * w / full) : 0;
        const int restWidth = static_cast<int>(width) - x;
        floatingBar_->setGeometry(x, 0, restWidth, barHeight);
        // The bar keeps its full height and is merely clipped to barShown, so its field and
        // buttons are uncovered rather than squeezed.
        floatingBar_->setMask(QRegion(0, 0, restWidth, barShown));
        const int cartTop = barShown > 0 ? barShown + 8 : 0;
        cartHolder_->setGeometry(x, cartTop, restWidth, static_cast<int>(height) - cartTop);
    } else {
        const auto g = split_.layoutNarrow(height, expand_);
        const bool showCatalogue = g.catalogueHeight > 2;
        catalogueCard_->setVisible(showCatalogue);
        catalogueCard_->setGeometry(0, 0, static_cast<int>(width), static_cast<int>(g.collapsedHeight));
        catalogueCard_->setMask(QRegion(0, 0, static_cast<int>(width), static_cast<int>(g.catalogueHeight)));
        // At 0.25 the gap is 16 * 0.75 = 12 pixels and at 1 it is gone; for 0 and negative values
        // it stays 16.
        const double gap = expand_ > 0 ? kGap * (1 - t) : kGap;
        int y = showCatalogue ? static_cast<int>(g.catalogueHeight + gap) : 0;
        floatingBar_->setGeometry(0, y, static_cast<int>(width), barHeight);
        floatingBar_->setMask(QRegion(0, 0, static_cast<int>(width), barShown));
        if (barShown > 0)
            y += barShown + 8;
        // On a very low page y can pass the bottom edge; the height then stops at 0 instead of
        // going negative.
        cartHolder_->setGeometry(0, y, static_cast<int>(width), std::max(0, static_cast<int>(height) - y));
    }
    // The faces of a running flip must keep covering the holder when the page is resized or the
    // split moves.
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

bool PosPage::eventFilter(QObject* watched, QEvent* event) {
    if (grid_ && watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // The viewport has its final width only now (after the card's layout and the scroll bar).
        relayoutGrid();
    }
    // The resize is merely observed; handing it to the base class lets the viewport go on to
    // process it.
    return QWidget::eventFilter(watched, event);
}

void PosPage::updateShortcuts() {
    if (!shortcuts_ || !container_)
        return;
    // The table is built from scratch on each call, so handlers from an earlier cart state or an
    // earlier session's rights are not carried over into it.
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
    // The same flag goes into the featured list above, so that list and the handlers are based on
    // one answer about the user's rights.
    if (manage) {
        handlers["products.new"] = [this] { openProductEditor(); };
        handlers["products.import"] = [this] { openImportSheet(); };
    }
    shortcuts_->update({"page.pos", "page:pos", 100, std::move(handlers), std::move(featured)});
}

}  // namespace nelvo
