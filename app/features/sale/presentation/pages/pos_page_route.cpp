// The sale screen as the router builds it for "/pos": the page with the cart area beside it and
// the camera scanner over it, all on the application's own providers.
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_exception_handler.h"
#include "core/format/charged_money.h"
#include "core/providers/foundation_providers.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "core/time/one_shot_timer.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/printing/printing.h"
#include "features/products/presentation/product_editor/product_editor_barcode_scan.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet_hooks.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/pages/pos_page_cart_area.h"
#include "features/sale/presentation/pages/pos_page_customer_display.h"
#include "features/sale/presentation/pages/pos_page_history.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"
#include "features/sale/presentation/widgets/product_customization_sheet.h"
#include "features/sale/presentation/widgets/sale_screen_scanner_page.h"
#include "features/shortcuts/shortcuts.h"
#include "platform/camera/camera_platform.h"
#include "platform/services/desktop_platform_services.h"
#include "settings/presentation/format_context_provider.h"

#include <QCoroSignal>
#include <QPointer>

#include <memory>

namespace nelvo {
namespace {

// The scanner opens over the window the page is in as a full-screen dialog; the task ends when it
// has closed.
QCoro::Task<void> openSaleScreenScanner(ProviderContainer* container, QWidget* page) {
    // The page is read only here, before the first suspension. From here on the scanner, its
    // services and the route all hang on the window, so the scanner covers everything in it and
    // not just the sale page.
    QPointer<QWidget> window = page->window();
    if (!container || !window) {
        co_return;
    }
    const PosScreenServices screen = posScreenServicesFor(container);
    SaleScreenScannerServices services;
    // Without a camera service the camera list keeps its default, and the scanner opens all the
    // same.
    if (const CameraService* camera = platformService<CameraService>()) {
        services.cameras = camera->cameras();
    }
    services.preferences = container->read(preferencesStoreProvider).get();
    // A factory rather than one timer: each call makes a new one, so the scanner can run several
    // side by side.
    services.timers = [] { return makeQtOneShotTimer(); };
    services.reportError = screen.reportError;
    // Choices for a scanned product open over the window too, through the same configurator that
    // configureOverPage uses.
    services.configure = productCustomizationConfigurator(window, *container, screen);
    PosCameraCaptureScannerPage* scanner =
        createSaleScreenScannerPage(*container, std::move(services), window);
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(window, scanner);
    // The sale page's shortcuts stay beneath while the scanner covers it.
    new ShortcutSuspension(container, route.data());
    // The scanner only asks to be closed; the route does the closing. This connection has to stand
    // before the co_await, because the closed signal of the route is what ends the task.
    QObject::connect(scanner, &PosCameraCaptureScannerPage::closeRequested, route.data(),
                     &FullScreenDialogRoute::close);
    co_await qCoro(route.data(), &FullScreenDialogRoute::closed);
}

// The product editor in its own sheet over the page, for a new product; the page reloads its
// products when it closes.
QCoro::Task<void> openProductEditorOver(ProviderContainer* container, QWidget* page,
                                        std::vector<PosCategory> categories, std::string storeId,
                                        std::vector<PosTaxProfile> taxProfiles) {
    // With either pointer missing the task completes normally without showing anything, so the
    // caller cannot tell this from a sheet that was opened and closed.
    if (!container || !page) {
        co_return;
    }
    product_editor::ProductEditorInputs inputs;
    inputs.storeId = std::move(storeId);
    inputs.categories = std::move(categories);
    inputs.taxProfiles = std::move(taxProfiles);
    // The editor gets just a count of decimals, worked out from the format that screenFormat gives
    // for this page and container.
    inputs.moneyDecimals = chargedAmountDecimalDigits(screenFormat(page, container));
    QCoro::Task<bool> showing =
        showProductEditorSheet(page, std::move(inputs), productEditorSheetHooks(container));
    // The bool the sheet ends with is dropped: the caller learns that it has closed, not how. An
    // exception from the sheet still passes through the co_await to the caller.
    co_await std::move(showing);
}

// The global catalogue's import sheet over the page; the page reads its catalogue again whatever
// the sheet ends with.
QCoro::Task<void> openImportSheetOver(ProviderContainer* container, QWidget* page, std::string storeId,
                                      std::vector<PosTaxProfile> taxProfiles) {
    if (!container || !page) {
        co_return;
    }
    CatalogImportSheetInputs inputs;
    inputs.storeId = std::move(storeId);
    inputs.taxProfiles = std::move(taxProfiles);
    QCoro::Task<bool> showing = showCatalogImportSheet(page, container, std::move(inputs));
    co_await std::move(showing);
}

// The customization sheet over the page, for a scanned code whose product needs choices.
QCoro::Task<bool> configureOverPage(ProviderContainer* container, QPointer<PosPage> page,
                                    ProductConfigurationRequest request) {
    // The guarded pointer may already be null when the request arrives. That counts as false, the
    // same answer the caller has to handle from the configurator itself.
    if (!container || !page) {
        co_return false;
    }
    const PosScreenServices screen = posScreenServicesFor(container);
    // Kept as a local of this coroutine, so whatever the configurator captured stays alive while
    // the task it started is suspended.
    ProductConfigurator configure = productCustomizationConfigurator(page, *container, screen);
    QCoro::Task<bool> configuring = configure(std::move(request));
    co_return co_await std::move(configuring);
}

// The customer display over the whole window; the task ends when it has closed.
QCoro::Task<void> openCustomerDisplayOver(ProviderContainer* container, QWidget* page) {
    QPointer<QWidget> window = page->window();
    if (!container || !window) {
        co_return;
    }
    auto* display = new CustomerDisplayPage(*container);
    // Turned towards the customer at once: no entry movement, and a press beside it never closes it.
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(
        window, display, FullScreenDialogRoute::Still{CustomerDisplayPage::kBarrierOpacity});
    // Closing works as in the scanner: the display asks, the route closes, and its closed signal
    // lets the task below finish.
    QObject::connect(display, &CustomerDisplayPage::closeRequested, route.data(),
                     &FullScreenDialogRoute::close);
    co_await qCoro(route.data(), &FullScreenDialogRoute::closed);
}

// The document preview of a past sale, on the application's preview page.
SaleDocumentPreviewOpener historyPreviewOpener(ProviderContainer* container) {
    // The captured container lives in the closure, not in the coroutine's frame, so it is read
    // only before the co_await; code added after it must not use the capture unless the opener is
    // known to outlive the task. The host and the preview are parameters and do live in the frame.
    return [container](QWidget* host, SaleDocumentPreview preview) -> QCoro::Task<void> {
        DocumentPreviewRequest request;
        request.buildPdf = std::move(preview.buildDocument);
        request.documentNumber = preview.title;
        request.kindLabel = preview.kindLabel;
        // The page adds the extension itself.
        QString fileName = preview.fileName;
        // The match ignores case and takes off one extension: "receipt.PDF" becomes "receipt",
        // while "a.pdf.pdf" becomes "a.pdf". A name without the extension is passed on as it is.
        if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            fileName.chop(4);
        }
        request.fileName = fileName;
        request.subtitle = preview.subtitle;
        request.thermalPrintAction = std::move(preview.printThermal);
        // Tested on the request, since the preview's own action has just been moved from and its
        // state is no longer reliable. Without a thermal action both print labels keep their
        // defaults.
        if (request.thermalPrintAction) {
            request.thermalPrintLabel = preview.thermalPrintLabel;
            request.a4PrintLabel = preview.a4PrintLabel;
        }
        QCoro::Task<void> showing = showDocumentPreviewPage(host, *container, std::move(request));
        co_await std::move(showing);
    };
}

// Wires the page, the cart area and the history panel together without any of them knowing the
// others. The hooks capture the container and router pointers, so both must outlive the page; the
// context is only a reference for this call and must not be captured.
QWidget* buildPosPage(const PageContext& context) {
    ProviderContainer* container = context.container;
    Router* router = &context.router;
    // The page and its cart area are made by the page itself; both are known only afterwards.
    auto page = std::make_shared<QPointer<PosPage>>();
    // Each box is shared by all the lambdas that copy it, so filling it once later reaches every
    // one of them. The QPointer inside turns null when the widget is destroyed, which is why each
    // hook checks it at the moment of the call and otherwise does nothing.
    auto area = std::make_shared<QPointer<PosCartArea>>();

    PosPageDependencies deps;
    deps.cartArea = [container, router, page, area](QWidget* parent) -> QWidget* {
        PosCartAreaHooks hooks;
        hooks.services = posScreenServicesFor(container);
        hooks.navigate = [router](const QString& location) { router->go(location); };
        hooks.pickCustomer = customerPickerOver(parent, *container);
        hooks.toggleHistory = [page] {
            if (*page)
                (*page)->toggleHistory();
        };
        hooks.toggleExpand = [page] {
            if (*page)
                (*page)->toggleExpand();
        };
        // The cart area only reports the drag; the page acts on it, and the delta and velocity
        // reach it unchanged.
        hooks.dragStart = [page] {
            if (*page)
                (*page)->handleCartDragStart();
        };
        hooks.dragUpdate = [page](double delta) {
            if (*page)
                (*page)->handleCartDragUpdate(delta);
        };
        hooks.dragEnd = [page](double velocity) {
            if (*page)
                (*page)->handleCartDragEnd(velocity);
        };
        hooks.openBarcodeScanner = [container, page] {
            if (!*page)
                return;
            // The hook returns nothing, so it cannot await the task. It hands it to startGuarded
            // along with the page, the error handler and a name for the operation.
            QCoro::Task<void> opening = openSaleScreenScanner(container, *page);
            startGuarded(*page, std::move(opening), {}, centralErrorHandler(container), "sale page scanner");
        };
        hooks.openCustomerDisplay = [container, page] {
            if (!*page)
                return;
            QCoro::Task<void> opening = openCustomerDisplayOver(container, *page);
            startGuarded(*page, std::move(opening), {}, centralErrorHandler(container), "customer display");
        };
        hooks.shortcutHint = [container](QWidget* control, std::string actionId, QString label) {
            attachShortcutTooltip(container, control, std::move(actionId), std::move(label));
        };
        auto* widget = new PosCartArea(*container, std::move(hooks), parent);
        // The widget is both sender and context, so the connection ends with it. A change
        // signalled before the page box is filled is ignored.
        QObject::connect(widget, &PosCartArea::cartKnownChanged, widget, [page] {
            if (*page)
                (*page)->updateShortcuts();
        });
        *area = widget;
        return widget;
    };
    auto history = std::make_shared<QPointer<CartHistoryPanel>>();
    deps.historyPanel = [container, page, history](QWidget* parent) -> QWidget* {
        CartHistoryPanelHooks hooks;
        // Closing goes through the same toggle as the cart's history hook, so it closes only when
        // the panel is open at the time of the call.
        hooks.close = [page] {
            if (*page)
                (*page)->toggleHistory();
        };
        hooks.openPreview = historyPreviewOpener(container);
        hooks.reportError = centralErrorHandler(container);
        auto* panel = new CartHistoryPanel(*container, std::move(hooks), parent);
        *history = panel;
        return panel;
    };
    // Resets the panel made earlier, if there is one; before the factory above has run there is
    // nothing to reset.
    deps.historyOpening = [history] {
        if (*history)
            (*history)->reset();
    };
    // Asked anew on each call, so the answer follows the area's current state; with no area it is
    // a default-constructed set.
    deps.cartShortcuts = [area] { return *area ? posCartShortcuts(**area) : PosCartShortcuts{}; };
    deps.cartLayoutChanged = [area](bool expanded, bool narrow) {
        if (*area)
            (*area)->setLayoutState(expanded, narrow);
    };
    deps.productTapped = [area](const PosProduct& product) {
        if (*area)
            (*area)->addProduct(product);
    };
    // The guarded pointer is copied into the coroutine, which makes its own check for a page that
    // has gone.
    deps.configureProduct = [container, page](ProductConfigurationRequest request) {
        return configureOverPage(container, *page, std::move(request));
    };
    // Unlike the cart's hook, this returns the task, so the page can await the scanner's closing
    // and deal with errors itself.
    deps.openBarcodeScanner = [container](QWidget* on) { return openSaleScreenScanner(container, on); };
    deps.openImportSheet = [container](QWidget* on, std::string storeId,
                                       std::vector<PosTaxProfile> taxProfiles) -> QCoro::Task<void> {
        // The lambda is no coroutine, it only passes the task on. The arguments are moved into the
        // parameters of openImportSheetOver and so live as long as that task does.
        return openImportSheetOver(container, on, std::move(storeId), std::move(taxProfiles));
    };
    deps.openProductEditor = [container](QWidget* on, std::vector<PosCategory> categories,
                                         std::string storeId, std::vector<PosTaxProfile> taxProfiles) {
        return openProductEditorOver(container, on, std::move(categories), std::move(storeId),
                                     std::move(taxProfiles));
    };

    // Hooks that fire while the constructor runs still find an empty page box and do nothing; they
    // take effect once the box is filled right after it.
    auto* built =
        new PosPage(container, router, context.state.queryParam(QStringLiteral("action")), std::move(deps));
    *page = built;
    return built;
}

// Everything above has internal linkage, so this registration is the way the page builder gets
// out, under the name "PosPage".
const PageRegistration kPosPage{"PosPage", buildPosPage};

}  // namespace
}  // namespace nelvo
