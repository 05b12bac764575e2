/*
 * Turns a press on a product card, or a choice from its menu, into one of the page's operations. A
 * row gives just an id, so the paths that start from a press or a choice go through withProduct,
 * which reads the full product asynchronously and then runs a callback with it. actionsFor builds
 * the callbacks that the card menu and the detail sheet share, so both follow the same mayManage_
 * rule.
 */
#include "features/products/presentation/products_page.h"

#include "core/async/start_guarded.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/products/presentation/products_sheet_frame.h"
#include "features/sale/sale.h"

#include <QMenu>
#include <QPointer>

namespace nelvo {

void ProductsPage::cardPressed(const QModelIndex& index, const QPoint& at) {
    // visualRect and the press position are both in viewport coordinates, so they compare
    // directly; only the menu's anchor has to be mapped to the screen. A null rectangle means no
    // menu button, and the press opens the details.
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

// The callbacks keep their own copy of the product and a guarded pointer to the page, so one that
// runs after the page is gone does nothing. Without mayManage_ just analytics is set; the other
// functions stay empty and must be tested before a call.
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
                // The search starts at the window, so it finds sheets at any depth below it, and
                // hidden ones are left alone.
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
    // The empty lambdas are never run: they only make these actions count as set when the entries
    // are listed.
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
        // `entry` is the integer value of a ProductMenuAction, as cardMenuEntries returns it; a
        // value that matches no case does nothing.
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
        // exec blocks until the menu closes, so the local menu and the product reference last
        // through the choice.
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
        this, controller_.fetchProducts({std::move(id)}),
        [use = std::move(use)](std::vector<PosProduct> products) {
            // An id that no longer has a product gives an empty list, and the callback is then
            // skipped without a message; showFailure is for reads that throw.
            if (!products.empty()) {
                use(products.front());
            }
        },
        [this](std::exception_ptr e) { showFailure(e); }, "products page product read");
}

}  // namespace nelvo
