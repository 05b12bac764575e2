/*
 * Runs the products page: it turns the search index, the filters and the branch stock into counts,
 * category chips and a card grid. Providers hold the filters; controls write to them, their
 * listeners call render, and render works out what is shown from the current values, so it can be
 * called again at any time. The first cards of a new list are read while the counts are made, and
 * the list waits in awaited_ until they arrive. Work that finishes later checks a QPointer to the
 * page first, because the page can be gone by then.
 */
#include "features/products/presentation/products_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/providers/foundation_providers.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/search/search_query_debouncer.h"
#include "core/state/state.h"
#include "design_system/controls/choice_chip.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/metric_card.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/overlay/snack_bar.h"
#include "features/catalog/presentation/catalog_import_page.h"
#include "features/products/data/product_search_index.h"
#include "features/products/domain/inventory_stock_index.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/product_analytics_sheet.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/products/presentation/products_page_delete_question.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page

ProductsPage::ProductsPage(ProviderContainer* container, Router* router, ProductsPageHooks hooks,
                           QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      hooks_(std::move(hooks)),
      controller_(container, this),
      debouncer_(
          std::make_unique<SearchQueryDebouncer>(hooks_.timers ? hooks_.timers() : makeQtOneShotTimer())),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("productsPage"));
    // The page can be built without a container: the widgets are still made, but the listeners
    // below are not set up.
    if (container_) {
        format_ = posScreenServicesFor(container_).format;
        serviceBaseUrl_ = container_->read(apiBaseUrlProvider);
    }
    mediaFolders_ = defaultMediaFolders();
    // A hook the caller supplied stays; only an empty one gets the built-in behaviour, so later
    // code calls it without a check.
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askProductDelete;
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
            // The sheet deletes itself on close, so it is held by a QPointer that turns null
            // instead of dangling.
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
    // Must come before the listeners and storeChanged, which already touch the stacks, the header
    // and the search field.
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
        // Set before startWatching, whose listeners call render: while it is false render stops at
        // the skeleton.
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

void ProductsPage::storeChanged() {
    // An empty id counts as no store, so the rest of the page has to test only the optional.
    storeId_ = container_->read(activeStoreIdProvider);
    if (storeId_ && storeId_->empty()) {
        storeId_.reset();
    }
    root_->setCurrentIndex(storeId_ ? 1 : 0);
    // updateHeaderActions comes first because it sets mayManage_, from which updateShortcuts
    // decides whether to offer the new and import actions.
    updateHeaderActions();
    updateShortcuts();
    render();
}

void ProductsPage::startWatching() {
    // Guards against a second set of listeners, which would run each handler twice.
    if (!container_ || watching_) {
        return;
    }
    watching_ = true;
    container_->listen(
        productSearchIndexProvider, this,
        [this](const AsyncValue<std::shared_ptr<const ProductSearchIndex>>& value) {
            indexLoading_ = value.isLoading();
            ++indexVersion_;
            // While a reload runs or after one fails without a value, the last index_ stays, so
            // the page goes on showing its list instead of falling back to the skeleton.
            if (const auto* index = value.valueOrNull()) {
                index_ = *index;
                lowStock_.reset();
                // Positions count into the index, so those of the old index mean nothing in the
                // new one; without this an equal set of positions could pass for an unchanged
                // list.
                listed_.reset();
                // A write to the catalogue brought it: the cards shown were read before that write.
                model_->reloadPages();
            }
            render();
        },
        true);
    container_->listen(
        productCategoriesProvider, this,
        [this](const AsyncValue<std::vector<PosCategory>>& value) {
            const auto* categories = value.valueOrNull();
            // A failed read gives an empty list even if an older value is still attached.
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
            // New stock figures change which products count as low and what the cards say, so the
            // judgement is dropped and the cards are read again; the list itself is compared in
            // render.
            lowStock_.reset();
            model_->reloadPages();
            render();
        },
        true);
}

// Reads the state off the three stacks, outermost first, since an inner one keeps its old index
// while an outer one hides it.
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
    // The skeleton shows only while there is nothing to list. With an index at hand a reload
    // leaves the cards up, and a read that ended without one falls through to an empty listing.
    if (!dataReady_ || (indexLoading_ && !index_)) {
        body_->setCurrentIndex(0);
        return;
    }
    ProductsListing listing;
    bool readingFirstPage = false;
    if (index_) {
        // Unchanged filters and a list already made mean no read; a render caused by a new
        // session, for example, only makes the counts again.
        if (!listed_ || values != listedFor_) {
            // The list may change: its first page is read with its cards (on the database thread)
            // while the counts below are made.
            readFirstPage(values);
            readingFirstPage = true;
        }
        // Built once for an index and its stock and kept over changes of filter; both listeners
        // that replace its inputs reset it.
        if (!lowStock_) {
            lowStock_.emplace(*index_, stocks_.get());
        }
        listing = listProducts(*index_, values, *lowStock_);
    }
    metrics_[0]->setValue(QString::number(listing.productCount));
    metrics_[1]->setValue(QString::number(listing.activeCount));
    metrics_[2]->setValue(QString::number(listing.lowStockCount));
    // Compares the positions first and then the ids, because a new index can move positions while
    // the products stay the same; the model is then left alone.
    if (!listed_ || *listed_ != listing.positions) {
        std::vector<std::string> ids =
            index_ ? productIdsAt(*index_, listing.positions) : std::vector<std::string>{};
        awaited_.reset();
        if (ids != model_->ids()) {
            // An empty list has no cards to wait for, and without a read just started there may be
            // no arrival to release a waiting one.
            if (ids.empty() || !readingFirstPage) {
                showList(std::move(ids), {});
            } else {
                awaited_ = std::move(ids);
            }
        }
        listed_ = std::move(listing.positions);
    }
    listedFor_ = values;
    // While a list waits, the cards or the skeleton shown before stay up.
    if (!awaited_) {
        showListed();
    }
    renderChips(listing.chipCategoryIds);
    suggestions_->refreshIfOpen();
}

// Each read takes the next number, and firstPageArrived accepts only the latest. If typing starts
// read 4 and then read 5, the cards of 4 are dropped whenever they come, so an old filter cannot
// overwrite a new one.
void ProductsPage::readFirstPage(const ProductsFilterValues& values) {
    const std::uint64_t read = ++firstPageRead_;
    QPointer<ProductsPage> guard(this);
    startGuarded<ProductListing>(
        this, controller_.fetchListing(storeId(), values, PosCatalogueGridModel::kPageSize),
        [guard, read](ProductListing first) {
            if (guard) {
                guard->firstPageArrived(read, std::move(first));
            }
        },
        [guard, read](std::exception_ptr) {
            // The grid reads the page itself, and shows what fails there.
            if (guard) {
                // A failure also has to arrive, or the waiting list would stay hidden.
                guard->firstPageArrived(read, std::nullopt);
            }
        },
        "products page first cards");
}

void ProductsPage::firstPageArrived(std::uint64_t read, std::optional<ProductListing> first) {
    // Nothing waits when render found the ids unchanged or the list empty; the cards read are then
    // not needed.
    if (read != firstPageRead_ || !awaited_) {
        return;
    }
    std::vector<std::string> ids = std::move(*awaited_);
    awaited_.reset();
    // Read over the index the list was made from, the store lists the same first products; after a
    // write since it may not, and the grid then reads its first page itself.
    const std::size_t shown = std::min(ids.size(), std::size_t(PosCatalogueGridModel::kPageSize));
    // The size is compared before the elements, which keeps std::equal within both lists. For a
    // list of 3 ids on a larger page, shown is 3 and the store must have sent the same 3 in the
    // same order.
    const bool same =
        first && first->ids.size() == shown && std::equal(first->ids.begin(), first->ids.end(), ids.begin());
    showList(std::move(ids), same ? std::optional(std::move(first->cards)) : std::nullopt);
}

void ProductsPage::showList(std::vector<std::string> ids,
                            std::optional<std::vector<PosProductCard>> firstPage) {
    model_->setIds(std::move(ids), std::move(firstPage), {}, indexVersion_);
    showListed();
}

void ProductsPage::showListed() {
    // The skeleton stays until the first list shows.
    body_->setCurrentIndex(1);
    gridStack_->setCurrentIndex(model_->rowCount() > 0 ? 0 : 1);
}

void ProductsPage::renderChips(const std::vector<std::string>& chipIds) {
    // Kept so that the categories listener can draw the row again with the same ids when only the
    // categories arrive or change.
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
    // Compares label, id and flag for each chip, and a row that is still right keeps its buttons.
    // The flag tells the chip for all categories, stored with an empty id, from a real category.
    bool same = wanted.size() == chips_.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        same = chips_[i]->text() == wanted[i].first &&
               chips_[i]->property("categoryId").toString().toStdString() == wanted[i].second.value_or("") &&
               chips_[i]->property("allCategories").toBool() == !wanted[i].second;
    }
    if (!same) {
        for (QPushButton* chip : chips_) {
            // A rebuild can start inside a chip's own click, which calls render, so the buttons
            // are deleted later and not in the middle of their signal.
            chip->deleteLater();
        }
        chips_.clear();
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            QPushButton* chip = makeChoiceChip(wanted[i].first, chipRow_);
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
        // Runs for a kept row too, as the selection can change while the labels do not. With no
        // selection the chip for all categories is checked, otherwise the one whose id matches. If
        // the selected id has no chip, none is checked.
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
    // While a refresh runs the action carries an empty function, so it cannot start a second one;
    // refreshProducts calls this method at both ends to switch it.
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
    // The cards ask for their menu button at each paint, so a change of rights needs a repaint to
    // show.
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
    // An existing scope is updated in place; a new one is made only the first time or after the
    // store was gone.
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
        // Until the preferences are read, or when reading them fails, default ones give the
        // binding.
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
    // While a typed query waits in the debouncer the field is ahead of the provider, and copying
    // the old value back would wipe out what was just typed.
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
        // A confirmed query goes in at once. The cancel comes first, as an earlier keystroke still
        // waiting would otherwise replace it a moment later.
        debouncer_->cancel();
        container_->notifier(productQueryProvider)->set(text.toStdString());
        recent_.save(text);
        suggestions_->refreshIfOpen();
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

QStringList ProductsPage::suggestionTexts() const {
    return productsAutocompleteOptions(index_.get(), search_->editor()->text(), recent_.entries());
}

void ProductsPage::chooseSuggestion(const QString& text) {
    // The field is filled first so that it already matches when render compares it with the
    // provider.
    search_->editor()->setText(text);
    applySearchQuery(text, true);
}

bool ProductsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The mouse position is relative to the viewport, which is what indexAt expects. A
            // left release on a card is used up here; one between cards goes on to the base class.
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                cardPressed(index, mouse->position().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProductsPage::showFailure(std::exception_ptr error) {
    SnackBar::showError(this, NelvoErrorText::of(this, error));
}

// Deleting a product or switching its state passes false and leaves the categories as read;
// opening the editor or the import passes true.
void ProductsPage::invalidateCatalogue(bool categories) {
    if (container_) {
        controller_.invalidateCatalogue(categories);
    }
}

void ProductsPage::refreshProducts() {
    // One refresh at a time. Success and failure both clear the flag, or the action would stay
    // switched off.
    if (refreshing_ || !container_) {
        return;
    }
    refreshing_ = true;
    updateHeaderActions();
    QPointer<ProductsPage> guard(this);
    startGuarded<bool>(
        this, controller_.refresh(),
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
        // The id is copied and encoded before the product is moved into args, after which its
        // fields cannot be relied on. An id such as a b&c becomes a%20b%26c, so it cannot break
        // the query string.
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

// Takes the product by value, since the coroutine sleeps at the question and the caller's copy may
// be gone when it wakes.
QCoro::Task<void> ProductsPage::confirmDeleteProduct(PosProduct product) {
    QPointer<ProductsPage> guard(this);
    QCoro::Task<bool> asking = hooks_.confirmDelete(this, product);
    const bool confirmed = co_await std::move(asking);
    // The guard is tested before container_, which is a member of a page that may have been
    // destroyed during the question.
    if (!confirmed || !guard || !container_) {
        co_return;
    }
    try {
        QCoro::Task<void> deleting = controller_.deleteProduct(product.id);
        co_await std::move(deleting);
    } catch (...) {
        if (guard) {
            guard->showFailure(std::current_exception());
        }
        co_return;
    }
    if (guard) {
        // Comes after the delete has finished; any earlier, a new read could still bring the
        // product back.
        guard->invalidateCatalogue(false);
    }
}

QCoro::Task<void> ProductsPage::toggleProductActive(PosProduct product) {
    QPointer<ProductsPage> guard(this);
    if (!container_) {
        co_return;
    }
    try {
        // Sends the product as it was handed in, with no question first. The saved copy that comes
        // back is not used: the invalidated catalogue brings the new state to the cards.
        QCoro::Task<PosProduct> saving = controller_.toggleActive(product);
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

// Ties the page name to its factory. The page gets no hooks from here, so the constructor fills in
// its defaults.
const PageRegistration kProductsPage{"ProductsPage", [](const PageContext& context) -> QWidget* {
                                         return new ProductsPage(context.container, &context.router);
                                     }};

}  // namespace
}  // namespace nelvo
