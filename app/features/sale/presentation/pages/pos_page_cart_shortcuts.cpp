/*
 * Maps shortcut ids to actions on the cart area and lists the ids the sale page features. Handlers
 * hold the area weakly and do nothing once it is gone. Whether a cart is known decides both the
 * handlers and the list.
 */
#include "features/sale/presentation/pages/pos_page_cart_shortcuts.h"

#include "features/sale/presentation/pages/pos_page_cart_area.h"

#include <QPointer>

namespace nelvo {

PosCartShortcuts posCartShortcuts(PosCartArea& area) {
    // The registration may outlive the area by a moment while the page is torn down.
    QPointer<PosCartArea> held(&area);
    const auto on = [held](void (PosCartArea::*action)()) {
        return [held, action] {
            if (held) {
                (held.data()->*action)();
            }
        };
    };
    const auto step = [held](double by) {
        return [held, by] {
            if (held) {
                held->stepSelectedLine(by);
            }
        };
    };
    PosCartShortcuts shortcuts;
    shortcuts.handlers["pos.customer_select"] = on(&PosCartArea::pickCustomer);
    // Read once, so the table describes the cart at the time of the call and has to be built again
    // when a cart becomes known.
    shortcuts.cartKnown = area.cartKnown();
    if (shortcuts.cartKnown) {
        shortcuts.handlers["pos.new_order"] = on(&PosCartArea::clearCart);
        shortcuts.handlers["pos.remove_line"] = on(&PosCartArea::removeSelectedLine);
        shortcuts.handlers["pos.quantity_increase"] = step(1);
        shortcuts.handlers["pos.quantity_decrease"] = step(-1);
        shortcuts.handlers["pos.checkout"] = on(&PosCartArea::checkout);
    }
    return shortcuts;
}

std::vector<std::string> posPageFeaturedShortcuts(bool cartKnown, bool canManageProducts) {
    std::vector<std::string> featured{"search.focus.page.pos", "pos.add_product", "pos.customer_select"};
    if (cartKnown) {
        // Cart actions take precedence: the new product entry appears only without a known cart
        // and with the right to manage products.
        featured.insert(featured.end(), {"pos.checkout", "pos.new_order", "pos.remove_line"});
    } else if (canManageProducts) {
        featured.push_back("products.new");
    }
    return featured;
}

}  // namespace nelvo
