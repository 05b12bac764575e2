/*
 * Builds the full-page import screen, where a browser and a detail panel work on one shared
 * controller. The constructor makes the controller, hands it to both panels, connects its signals
 * and only then starts the first load. Width decides, at each resize, whether the panels stand
 * side by side or stacked. After an import, control returns through a queued call to the finished
 * signal and then to the close hook, which goes back in the router. A builder registered under the
 * page's name turns the navigation context into the store id, ports and format the page needs.
 */
#include "features/catalog/presentation/catalog_import_page.h"

#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_browser.h"
#include "features/catalog/presentation/catalog_import_views.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

namespace nelvo {

CatalogImportPage::CatalogImportPage(std::string storeId, std::vector<PosTaxProfile> taxProfiles,
                                     CatalogImportPageHooks hooks, QWidget* parent)
    : QWidget(parent),
      controller_(new CatalogImportController(std::move(hooks.ports), {.storeId = std::move(storeId)}, this)),
      close_(std::move(hooks.close)) {
    setObjectName(QStringLiteral("catalogImportPage"));
    // Without a parent the page itself serves as the object the localizations are looked up from.
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = bar_ = new QWidget(this);
    bar->setObjectName(QStringLiteral("catalogImportPageBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 12, 10);
    auto* title = new QLabel(l10n.catalogImportTitle(), bar);
    title->setObjectName(QStringLiteral("catalogImportTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    barRow->addWidget(title, 1);
    refresh_ = new QToolButton(bar);
    refresh_->setObjectName(QStringLiteral("catalogImportRefresh"));
    refresh_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refresh_->setToolTip(l10n.commonRefresh());
    refresh_->setAutoRaise(true);
    connect(refresh_, &QToolButton::clicked, this, [this] { controller_->load(); });
    barRow->addWidget(refresh_);
    column->addWidget(bar);
    auto* barLine = new QFrame(this);
    barLine->setFixedHeight(1);
    barLine->setStyleSheet(
        QStringLiteral("background:%1;").arg(QColor::fromRgba(scheme.outlineVariant).name(QColor::HexArgb)));
    column->addWidget(barLine);

    // A plain QBoxLayout, since arrange() switches its direction at run time. It is made without a
    // parent because column takes it over below.
    panels_ = new QBoxLayout(QBoxLayout::LeftToRight);
    panels_->setSpacing(0);
    browser_ = new CatalogImportBrowser(controller_, catalog_import_ui::Look::page, this);
    divider_ = new QFrame(this);
    divider_->setStyleSheet(
        QStringLiteral("background:%1;").arg(QColor::fromRgba(scheme.outlineVariant).name(QColor::HexArgb)));
    detail_ = new CatalogImportDetail(controller_, catalog_import_ui::Look::page, std::move(taxProfiles),
                                      std::move(hooks.format), kTwoColumnGridAbove, this);
    panels_->addWidget(browser_);
    panels_->addWidget(divider_);
    panels_->addWidget(detail_, 1);
    column->addLayout(panels_, 1);

    // The refresh button is off while a load runs, so it cannot start a second one on top. The
    // same test is repeated after the connections, as this handler runs only when the controller
    // next reports a change.
    connect(controller_, &CatalogImportController::changed, this,
            [this] { refresh_->setEnabled(!controller_->loading()); });
    // Leaving the page destroys it: never from inside the controller's own signal.
    catalog_import_ui::connectOutcomes(controller_, this, [this] {
        // With the page as context, the queued call is dropped if the page is destroyed before the
        // event loop gets to it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit finished(true);
                if (close_) {
                    close_(true);
                }
            },
            Qt::QueuedConnection);
    });
    refresh_->setEnabled(!controller_->loading());
    arrange();
    // Loading comes last, so that signals raised during the load already find their handlers
    // connected and the panels laid out.
    controller_->load();
}

void CatalogImportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// arranged_ starts empty and so differs from both true and false: the first call always applies
// one branch in full. Later calls redo the switch only when the mode flips. The limit itself still
// counts as stacked: 900 px is stacked, 901 px is side by side.
void CatalogImportPage::arrange() {
    sideBySide_ = width() > kSideBySideAbove;
    if (sideBySide_) {
        if (arranged_ != true) {
            panels_->setDirection(QBoxLayout::LeftToRight);
            // Lifts the fixed height the stacked mode left on the browser; setFixedHeight sets
            // both minimum and maximum, so both must be reset.
            browser_->setMinimumHeight(0);
            browser_->setMaximumHeight(QWIDGETSIZE_MAX);
            browser_->setFixedWidth(kBrowserWidth);
            divider_->setFixedSize(1, QWIDGETSIZE_MAX);
            divider_->setMinimumHeight(0);
        }
    } else {
        if (arranged_ != false) {
            panels_->setDirection(QBoxLayout::TopToBottom);
            browser_->setMinimumWidth(0);
            browser_->setMaximumWidth(QWIDGETSIZE_MAX);
            divider_->setMinimumWidth(0);
            divider_->setMaximumWidth(QWIDGETSIZE_MAX);
            divider_->setFixedHeight(1);
        }
        // Just under half of the page's height below its bar.
        const int below = height() - bar_->sizeHint().height() - 1;
        // Redone at every resize because it depends on the page's height. For a page 800 px high
        // with a bar of 50, below is 749 and the browser gets 749 * 48 / 100 = 359 px. Multiplying
        // first keeps the integer division from giving 0, and max() stops a very low page from
        // yielding a negative height.
        browser_->setFixedHeight(std::max(0, below) * 48 / 100);
    }
    // Stored only now, because the tests above compare with the previous mode.
    arranged_ = sideBySide_;
}

// The result is a plain copy, so a page that is already open keeps its store when the active one
// changes later.
std::string catalogImportStoreId(const CatalogImportPageArgs& args, ProviderContainer* container) {
    if (!args.storeId.empty()) {
        return args.storeId;
    }
    if (!container) {
        return {};
    }
    return container->read(activeStoreIdProvider).value_or("");
}

namespace {

QWidget* buildCatalogImportPage(const PageContext& context) {
    CatalogImportPageArgs args;
    // The pointer form of any_cast gives null instead of throwing when extra is empty or holds
    // another type. The defaults then apply: the active store and no tax profiles.
    if (const auto* given = std::any_cast<CatalogImportPageArgs>(&context.state.extra)) {
        args = *given;
    }
    ProviderContainer* container = context.container;
    Router* router = &context.router;
    CatalogImportPageHooks hooks;
    if (container) {
        hooks.ports = catalogImportPorts(container);
        hooks.format = posScreenServicesFor(container).format;
    }
    // The hook is kept by the page and may run after the router is gone; the QPointer then reads
    // null and the hook does nothing.
    QPointer<Router> navigation(router);
    hooks.close = [navigation](bool) {
        if (!navigation) {
            return;
        }
        // With nothing to pop, for instance when the page was opened directly, the products page
        // takes its place.
        if (navigation->canPop()) {
            navigation->pop();
        } else {
            navigation->go(QStringLiteral("/products"));
        }
    };
    // The arguments may be evaluated in any order. That does no harm here: catalogImportStoreId
    // reads only storeId, which moving taxProfiles leaves alone. The page is made without a
    // parent, so ownership passes to the caller.
    return new CatalogImportPage(catalogImportStoreId(args, container), std::move(args.taxProfiles),
                                 std::move(hooks));
}

const PageRegistration kCatalogImportPage{"CatalogImportPage", buildCatalogImportPage};

}  // namespace
}  // namespace nelvo
