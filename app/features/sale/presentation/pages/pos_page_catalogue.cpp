/*
 * Keeps the product grid, the category row and the filter and refresh controls in step with the
 * catalogue. Work that waits is started through startGuarded, with callbacks that put the result
 * on the page or report the error. A refresh ends by reloading categories and products, and a
 * change of filters ends in a product reload. The state a reload answers with goes to
 * showGridState, which picks the loading grid, the product grid or a status card.
 */
#include "features/sale/presentation/pages/pos_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "features/products/presentation/controllers/pos_catalogue_filtering.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page_filters.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/pos_catalogue_placeholders.h"
#include "features/sale/presentation/widgets/pos_category_row.h"
#include "features/sale/presentation/widgets/pos_floating_header_body.h"
#include "features/sale/presentation/widgets/pos_product_grid_view.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

// The sale page's catalogue side: its refresh, the filters, the grid's faces and the categories.

namespace nelvo {

QCoro::Task<void> PosPage::refreshProductData(bool showFailureNotice, bool onEntry) {
    // The page can be destroyed while the refresh is awaited, so no member is touched after the
    // co_await until this pointer has been checked.
    QPointer<PosPage> self(this);
    bool ok = false;
    try {
        // The call itself is inside the try as well, so an exception thrown before there is a task
        // to await is handled like one thrown during the refresh.
        QCoro::Task<bool> refreshing = onEntry ? deps_.refreshProductsOnEntry() : deps_.refreshProducts();
        ok = co_await std::move(refreshing);
    } catch (...) {
        // Reported as the refresh failing (a notice when asked for); the cause goes to the log.
        posLogger().warning("pos_refresh_failed", nullptr, errorText(std::current_exception()));
        ok = false;
    }
    if (!self)
        co_return;
    // The flag is cleared before the controls are updated, since they are enabled from it. Both
    // reloads run after a failed refresh too, so the page shows whatever the catalogue can still
    // give.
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
    // Set before the task starts, so a second click during the refresh returns at the check above.
    // It is refreshProductData that clears it again.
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
        // The word is shown on a labelled button when the page is wide, and on the floating button
        // at either width. A labelled button elsewhere on a narrow page shrinks to the glyph
        // alone.
        const bool labelled = button->property("labelled").toBool() &&
                              (wide_ || button->objectName() == QStringLiteral("posFloatingRefresh"));
        const QString glyph = refreshing_ ? QStringLiteral("◌") : QStringLiteral("⟳");
        button->setText(labelled ? glyph + QLatin1Char(' ') + l10n.commonRefresh() : glyph);
    }
    refreshStrip_->setVisible(refreshing_);
    if (statusCard_) {
        for (QWidget* action : statusCard_->actions()) {
            // The property is set by showGridStatus on the actions that start a refresh; the
            // card's other actions stay usable meanwhile.
            if (action->property("refresh").toBool())
                action->setEnabled(!refreshing_);
        }
    }
}

void PosPage::updateFilterButtons() {
    const int count = catalogue_->filters().activeCount();
    for (QToolButton* button : filterButtons_) {
        const QIcon glyph = nelvoIcon(count > 0 ? NelvoIconName::filterMarked : NelvoIconName::filter);
        // The icon is tinted with the palette colour of this moment, so a palette change needs
        // another call to show.
        button->setIcon(tintedIcon(glyph, button->palette().color(QPalette::ButtonText), QSize(20, 20)));
        button->setIconSize(QSize(20, 20));
        button->setProperty("activeCount", count);
        // The count pill is made on the first call and found by name afterwards, so repeated calls
        // reuse one pill per button instead of stacking new ones.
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
        // Measured after the text is set, because the width depends on the digits. A pill 9 pixels
        // wide is widened to 14 and, with the 7 pixel radius, becomes a circle; one of 19 keeps
        // its width. On a button 40 wide, a pill of 14 starts at x = 26, or at 0 in a
        // right-to-left layout.
        pill->adjustSize();
        const QSize size(std::max(14, pill->width()), 14);
        const bool rtl = button->layoutDirection() == Qt::RightToLeft;
        pill->setGeometry(rtl ? 0 : button->width() - size.width(), 0, size.width(), size.height());
        pill->raise();
    }
}

// Reads one product and passes it on when the answer arrives, so the caller continues before it
// has run. An id that finds nothing is passed over silently, while a failed read is reported. The
// product belongs to a list that lives only as long as the callback, so a user that needs it
// longer has to copy it.
void PosPage::withProduct(std::string id, std::function<void(const PosProduct&)> use) {
    if (!container_ || id.empty())
        return;
    startGuarded<std::vector<PosProduct>>(
        this, catalogue_->products({std::move(id)}),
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
            // The container is checked again because this runs after the sheet has finished.
            // Invalidating comes before the reloads, so that they do not start while the values
            // from before the import still count as current.
            if (container_) {
                container_->invalidate(productCatalogProvider);
                container_->invalidate(productCategoriesProvider);
            }
            reloadCategories();
            reloadProducts();
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page import");
}

void PosPage::openProductEditor() {
    if (!deps_.openProductEditor || !storeId())
        return;
    // The editor gets the categories of the last successful load, which is an empty list until one
    // has arrived.
    startGuarded(
        this, deps_.openProductEditor(this, categories_, *storeId(), deps_.taxProfiles()),
        [this] { reloadProducts(); }, [this](std::exception_ptr e) { reportError(e); },
        "sale page product editor");
}

void PosPage::reloadProducts() {
    if (!catalogue_->isActive() || !container_ || !storeId())
        return;
    startGuarded<std::optional<PosGridState>>(
        this, catalogue_->reload(),
        [this](std::optional<PosGridState> state) {
            // An answer without a state leaves the face that is showing as it is.
            if (state)
                showGridState(*state);
        },
        [this](std::exception_ptr error) {
            showGridState(PosGridState::error, NelvoErrorText::of(this, error));
        },
        "sale page catalogue");
}

void PosPage::reloadCategories() {
    if (!container_ || !categoryRow_ || !catalogue_->isActive() || !storeId())
        return;
    startGuarded<std::vector<PosCategory>>(
        this, catalogue_->categories(),
        [this](std::vector<PosCategory> categories) {
            categories_ = std::move(categories);
            // The selected category is read when the answer arrives, not when the request starts,
            // so a choice made in between is the one marked.
            categoryRow_->showCategories(categories_, container_->read(productCategoryFilterProvider));
        },
        [this](std::exception_ptr error) {
            // A failure is logged and shown in the row itself, without a notice. The categories
            // loaded earlier are kept for the product editor.
            posLogger().warning("pos_categories_failed", nullptr, errorText(error));
            categoryRow_->showFailed();
        },
        "sale page categories");
}

void PosPage::showGridState(PosGridState state, const QString& errorText) {
    // Set on each change of state, ahead of the early returns, so the header floats over results
    // and over nothing else.
    body_->setFloating(state == PosGridState::results);
    if (state == PosGridState::loading) {
        loadingGrid_->setCards(wide_ ? 8 : 6);
        gridStack_->setCurrentWidget(loadingGrid_);
        return;
    }
    if (state == PosGridState::results) {
        gridStack_->setCurrentWidget(grid_);
        return;
    }
    // The card is filled before the stack turns to it, so its previous message is not shown for a
    // moment.
    showGridStatus(state, errorText);
    gridStack_->setCurrentWidget(statusCard_);
}

void PosPage::showGridStatus(PosGridState state, const QString& errorText) {
    const AppLocalizations& l10n = localizationsOf(this);
    std::vector<QWidget*> actions;
    const auto button = [&](const QString& text, const char* name, std::function<void()> action,
                            bool refresh = false) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("refresh", refresh);
        // A refresh action made while a refresh is running starts disabled; updateRefreshControls
        // enables it when the refresh ends.
        b->setEnabled(!(refresh && refreshing_));
        connect(b, &QPushButton::clicked, this, std::move(action));
        actions.push_back(b);
    };
    const auto clearButton = [&] {
        button(l10n.posClearFilters(), "posClearFilters", [this] { clearFilters(); });
    };
    const bool filtered = catalogue_->hasFilterSet();
    switch (state) {
        case PosGridState::error:
            button(
                l10n.posCorePosRetryLoading(), "posRetry", [this] { handleRefresh(); }, true);
            if (filtered)
                clearButton();
            statusCard_->show(QStringLiteral("!"), l10n.posCorePosCouldNotLoadProducts(), errorText,
                              std::move(actions));
            break;
        case PosGridState::noMatch:
        case PosGridState::noProducts: {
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
                button(l10n.posCorePosAddProduct(), "posAddProduct", [this] { openProductEditor(); });
            }
            // The wording follows whether a filter is set, not which of the two states came in:
            // noProducts with a filter set still gets the text about clearing it, along with the
            // clear button.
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
        case PosGridState::filteredOut:
            clearButton();
            statusCard_->show(QStringLiteral("⧩"), l10n.posCorePosNoProductsMatchTheseFilters(),
                              l10n.posCorePosAdjustTheAdvancedFiltersOrClearThemToBring(),
                              std::move(actions));
            break;
        // Loading and results do not get here through showGridState, which returns before calling
        // this. No button has been made on this path, so none is left without an owner.
        default:
            break;
    }
}

void PosPage::clearFilters() {
    // The search is cleared even without a container. The advanced filters come last because
    // setting them is what can start the reload, which then finds the other filters already reset.
    clearSearch();
    if (!container_)
        return;
    container_->notifier(productCategoryFilterProvider)->set(std::nullopt);
    container_->notifier(productIncludeInactiveProvider)->set(false);
    setAdvancedFilters(PosAdvancedFilters{});
}

void PosPage::setAdvancedFilters(PosAdvancedFilters filters) {
    // When setFilters answers false, the buttons and the grid are left as they are and no reload
    // is started.
    if (!catalogue_->setFilters(std::move(filters)))
        return;
    updateFilterButtons();
    reloadProducts();
}

void PosPage::openAdvancedFiltersSheet() {
    const auto store = storeId();
    if (!store || !container_)
        return;
    startGuarded<std::vector<PosProduct>>(
        this, catalogue_->filterSheetRecords(),
        [this](std::vector<PosProduct> products) {
            // Worked out before the products are moved into the sheet. The source type now in use
            // is passed along with them so that the current choice is taken into account.
            std::vector<std::string> sources = offeredSourceTypes(products, catalogue_->filters().sourceType);
            if (deps_.runFilterSheet) {
                const std::optional<PosAdvancedFilters> applied = deps_.runFilterSheet(
                    this, catalogue_->filters(), std::move(products), std::move(sources));
                // No value means the filters stay as they were. The supplied runner answers
                // directly, while the page's own sheet is awaited in a separate task.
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
    // Both the page and the sheet can be destroyed while the sheet is open, so each is held weakly
    // and checked before the result is read. A sheet that ends without a result changes nothing.
    QPointer<PosPage> self(this);
    QPointer<PosAdvancedFilterSheet> sheet = new PosAdvancedFilterSheet(
        {catalogue_->filters(), std::move(products), std::move(sources), deps_.taxProfiles(), branchId()},
        deps_.showWarningNotice, this);
    co_await showInWindowUntilFinished(
        this, sheet.data(),
        InWindowPlacement::sideSheet(PosAdvancedFilterSheet::widthFor(window()->width())));
    if (self && sheet && sheet->result()) {
        self->applyAdvancedFilters(*sheet->result());
    }
}

void PosPage::applyAdvancedFilters(const PosAdvancedFilters& applied) {
    // The inactive switch lives in a provider as well as in the filters. The provider is set
    // first, so the reload started by the next call already sees the new value.
    container_->notifier(productIncludeInactiveProvider)->set(applied.includeInactive);
    setAdvancedFilters(applied);
}

}  // namespace nelvo
