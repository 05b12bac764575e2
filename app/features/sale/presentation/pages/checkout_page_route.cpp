// The checkout as the router builds it for "/pos/checkout", on the application's own providers.
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "features/sale/presentation/pages/checkout_page.h"

namespace nelvo {
namespace {

QWidget* buildCheckoutPage(const PageContext& context) {
    if (!context.container) {
        return new QWidget;
    }
    Router* router = &context.router;
    CheckoutPageHooks hooks;
    hooks.navigate = [router](const QString& location) { router->go(location); };
    return new CheckoutPage(context.container, std::move(hooks));
}

const PageRegistration kCheckoutPage{"CheckoutPage", buildCheckoutPage};

}  // namespace
}  // namespace nelvo
