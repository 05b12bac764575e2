/*
 * Hosts the product editor in a stack of three views (skeleton, editor, load failure) under a bar
 * with the title, analytics and save buttons. Each change in the controller, and the end of the
 * warm-up, leads to resolveAndShow, which picks the view, builds the editor on first need and then
 * updates the bar. The editor reports back through hooks: it hands over its save action and tells
 * when it becomes dirty or starts saving, and refreshBar turns this state into the visibility and
 * enabling of the buttons. The registration at the end builds the page from a route's arguments.
 */
#include "features/products/presentation/product_editor_page.h"
#include "core/format/charged_money.h"
#include "features/barcodes/barcodes.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "settings/presentation/format_context_provider.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/domain/product_override_map.h"
#include "features/products/presentation/product_analytics_sheet.h"
#include "features/products/presentation/product_editor/product_editor_page_controller.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor_page_skeleton.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Keeps the alpha channel, which the plain QColor(QRgb) constructor would drop: 0x80112233 becomes
// "#80112233", the #AARRGGBB form that Qt style sheets read.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// The colours are those of the theme at the time of the call; the returned text does not follow
// the theme by itself.
QString filledButtonStyle() {
    const auto& scheme = NelvoTheme::current().colorScheme;
    return QStringLiteral(
               "QPushButton{background:%1;color:white;border:none;border-radius:10px;padding:9px 18px;"
               "font-weight:bold;}QPushButton:disabled{background:%2;color:%3;}")
        .arg(colorName(scheme.primary), colorName(scheme.surfaceContainerHighest), colorName(scheme.outline));
}

}  // namespace

ProductEditorPage::ProductEditorPage(ProviderContainer* container, Router* router, ProductEditorPageArgs args,
                                     ProductEditorPageHooks hooks, QWidget* parent)
    : QWidget(parent), container_(container), router_(router), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("productEditorPage"));
    // The product being typed survives a change of language; the page is not built again.
    setProperty("nelvoFollowsLanguage", true);
    // Filled in before any editor exists, because createEditor copies this handler into the
    // editor's hooks.
    if (!hooks_.handleError) {
        hooks_.handleError = centralErrorHandler(container_);
    }
    // Must exist before buildBar, which asks editMode() for the title and for the save button's
    // text and icon.
    controller_ = new ProductEditorPageController(container_, std::move(args), this);
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Needs the column layout to be set already, since it adds the bar through layout(); calling
    // it before body_ is added puts the bar on top.
    buildBar(l10n);
    body_ = new QStackedWidget(this);
    skeleton_ = new ProductEditorPageSkeleton(body_);
    // The first widget added to a QStackedWidget becomes the current one, so the page opens on the
    // skeleton without a fade.
    body_->addWidget(skeleton_);
    buildFailure(l10n);
    column->addWidget(body_, 1);

    // Connected before watch() so that a change reported during that call is not missed.
    connect(controller_, &ProductEditorPageController::changed, this, &ProductEditorPage::resolveAndShow);
    controller_->watch();
    // The zero timer fires once the event loop is running, so the 220 ms count from there and not
    // from the construction of the page. Both timers have the page as context and are dropped if
    // it is destroyed first.
    QTimer::singleShot(0, this, [this] {
        QTimer::singleShot(kWarmUpMs, this, [this] {
            warmingUp_ = false;
            resolveAndShow();
        });
    });
    // Sets up the bar at once; warmingUp_ is still true, so the skeleton stays whatever the
    // controller already knows.
    resolveAndShow();
}

bool ProductEditorPage::editMode() const {
    return controller_->editMode();
}

void ProductEditorPage::buildBar(const AppLocalizations& l10n) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("productEditorPageBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 14, 20, 10);
    row->setSpacing(10);
    title_ = new QLabel(editMode() ? l10n.productEditProduct() : l10n.productsNew(), bar);
    title_->setObjectName(QStringLiteral("productEditorPageTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    row->addWidget(title_, 1);
    analytics_ = new QPushButton(nelvoIcon(NelvoIconName::trendingUp), QString(), bar);
    analytics_->setObjectName(QStringLiteral("productEditorPageAnalytics"));
    analytics_->setToolTip(l10n.productAnalyticsViewAnalytics());
    analytics_->setFlat(true);
    connect(analytics_, &QPushButton::clicked, this, [this] {
        // The product is asked for at the moment of the click, so the sheet opens with the id and
        // name known then.
        if (const std::optional<PosProduct> product = controller_->knownProduct();
            product && hooks_.openAnalytics) {
            hooks_.openAnalytics(this, product->id, product->name);
        }
    });
    row->addWidget(analytics_);
    save_ = new QPushButton(editMode() ? l10n.productSaveProduct() : l10n.productCreateProduct(), bar);
    save_->setObjectName(QStringLiteral("productEditorPageSave"));
    save_->setIcon(nelvoIcon(editMode() ? NelvoIconName::check : NelvoIconName::add));
    save_->setStyleSheet(filledButtonStyle());
    connect(save_, &QPushButton::clicked, this, [this] {
        // saveAction_ stays empty until the editor registers it, and calling an empty
        // std::function would throw.
        if (saveAction_ && canSave_) {
            saveAction_();
        }
    });
    row->addWidget(save_);
    layout()->addWidget(bar);
}

void ProductEditorPage::buildFailure(const AppLocalizations& l10n) {
    failure_ = new QWidget(body_);
    failure_->setObjectName(QStringLiteral("productEditorLoadFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->addStretch(1);
    auto* icon = new QLabel(failure_);
    icon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(40, 40));
    failureColumn->addWidget(icon, 0, Qt::AlignHCenter);
    // Left without text here; resolveAndShow sets the message each time it selects this view.
    failureMessage_ = new QLabel(failure_);
    failureMessage_->setObjectName(QStringLiteral("productEditorLoadFailureMessage"));
    failureMessage_->setTextFormat(Qt::PlainText);
    failureMessage_->setWordWrap(true);
    failureMessage_->setAlignment(Qt::AlignHCenter);
    failureColumn->addWidget(failureMessage_);
    auto* back = new QPushButton(l10n.productsTitle(), failure_);
    back->setObjectName(QStringLiteral("productEditorLoadFailureBack"));
    back->setStyleSheet(filledButtonStyle());
    connect(back, &QPushButton::clicked, this, [this] {
        if (router_) {
            router_->go(QStringLiteral("/products"));
        }
    });
    failureColumn->addWidget(back, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    body_->addWidget(failure_);
}

// Runs many times in the life of the page, so each step must bear repetition. An editor once built
// stays in the stack while another view is shown, and so keeps what was typed.
void ProductEditorPage::resolveAndShow() {
    if (editor_) {
        // Done whichever view is showing, so an existing editor receives categories and tax
        // profiles that arrive late.
        editor_->state().setChoices(controller_->categories(), controller_->taxProfiles());
    }
    const ProductEditorPageController::View view = controller_->view();
    // The warm-up outranks the controller's answer: data that is ready after 100 ms still waits
    // behind the skeleton until the 220 ms are over, and only then is the editor built.
    if (warmingUp_ || view == ProductEditorPageController::View::loading) {
        showView(skeleton_);
    } else if (view == ProductEditorPageController::View::editor) {
        if (!editor_) {
            createEditor();
        }
        showView(editor_);
    } else {
        failureMessage_->setText(controller_->failureMessage(localizationsOf(this)));
        showView(failure_);
    }
    refreshBar();
}

void ProductEditorPage::createEditor() {
    ProductEditorSheetHooks hooks = controller_->editorHooks();
    hooks.showHeader = false;
    // The hooks hold a QPointer in place of this: it turns null when the page is destroyed, and
    // each hook tests it before touching the page.
    QPointer<ProductEditorPage> self(this);
    hooks.onDirtyChanged = [self](bool dirty) {
        if (self) {
            self->canSave_ = dirty;
            self->refreshBar();
        }
    };
    // The flag itself is ignored, because refreshBar reads saving from the editor's state.
    hooks.onSavingChanged = [self](bool) {
        if (self) {
            self->refreshBar();
        }
    };
    hooks.onRegisterSave = [self](std::function<void()> save) {
        if (self) {
            self->saveAction_ = std::move(save);
            self->refreshBar();
        }
    };
    // The lists are read again even when the user has left the page meanwhile.
    hooks.onSaved = [self, container = container_](PosProduct) -> QCoro::Task<void> {
        ProductEditorPageController::invalidateCatalogue(container, true);
        if (self && self->router_) {
            self->router_->go(QStringLiteral("/products"));
        }
        // Nothing is awaited, so the body has finished when the call returns. The captures live in
        // the lambda and not in the coroutine, so they would have to be copied into locals before
        // a co_await is added.
        co_return;
    };
    hooks.onImported = [self, container = container_] {
        ProductEditorPageController::invalidateCatalogue(container, false);
        if (self && self->router_) {
            self->router_->go(QStringLiteral("/products"));
        }
    };
    hooks.handleError = hooks_.handleError;
    const int moneyDecimals = chargedAmountDecimalDigits(screenFormat(this, container_));
    // editor_ is still null while the constructor runs, so refreshBar has to cope with hooks
    // called from there. resolveAndShow refreshes the bar again once the editor is the current
    // view.
    editor_ = new ProductEditorSheet(controller_->editorInputs(moneyDecimals), std::move(hooks), body_);
    body_->addWidget(editor_);
}

void ProductEditorPage::refreshBar() {
    // Without this test the save button would stay visible when the page goes from the editor back
    // to the skeleton or to the failure.
    const bool editorShown = editor_ && body_->currentWidget() == editor_;
    analytics_->setVisible(editMode() && controller_->knownProduct() && hooks_.openAnalytics);
    save_->setVisible(editorShown && saveAction_);
    // A save in progress keeps the button off as well, so a second press cannot send it again.
    save_->setEnabled(canSave_ && !(editor_ && editor_->state().saving));
}

void ProductEditorPage::showView(QWidget* view) {
    // resolveAndShow comes here on every change; without this return the view already showing
    // would fade in again each time.
    if (body_->currentWidget() == view) {
        return;
    }
    body_->setCurrentWidget(view);
    auto* effect = new QGraphicsOpacityEffect(view);
    // The view takes ownership of the effect and deletes any effect it had before.
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(180);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Clearing the effect deletes it and lets the view paint directly again, with no detour
    // through an offscreen image. With the view as context, the lambda cannot run after the view
    // is gone.
    connect(fade, &QPropertyAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace {

const PageRegistration kProductEditorPage{
    "ProductEditorPage", [](const PageContext& context) -> QWidget* {
        ProductEditorPageArgs args;
        // The pointer form of any_cast gives null for an empty or different value instead of
        // throwing. Arguments passed in extra win over the query; with "product_id=42" and no such
        // extra, productId becomes "42", and with neither the arguments keep their defaults.
        if (const auto* given = std::any_cast<ProductEditorPageArgs>(&context.state.extra)) {
            args = *given;
        } else if (const std::optional<QString> id = context.state.queryParam(QStringLiteral("product_id"))) {
            args.productId = id->toStdString();
        }
        ProductEditorPageHooks hooks;
        // Without a container the hook stays empty, and refreshBar then keeps the analytics button
        // hidden. The lambda copies the pointer because it is called long after context has gone
        // out of scope.
        if (ProviderContainer* container = context.container) {
            hooks.openAnalytics = [container](QWidget* page, std::string id, std::string name) {
                startGuarded(page,
                             showProductAnalyticsSheet(page, *container, std::move(id), std::move(name)), {},
                             {}, "product analytics sheet");
            };
        }
        // Created without a parent, so the caller has to take ownership. handleError is left empty
        // here, which makes the constructor use the central handler.
        return new ProductEditorPage(context.container, &context.router, std::move(args), std::move(hooks));
    }};

}  // namespace
}  // namespace nelvo
