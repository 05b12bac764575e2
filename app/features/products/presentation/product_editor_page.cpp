#include "features/products/presentation/product_editor_page.h"
#include "core/format/charged_money.h"
#include "features/barcodes/barcodes.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "settings/presentation/format_context_provider.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_exception_handler.h"
#include "core/providers/foundation_providers.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/domain/product_override_map.h"
#include "features/products/presentation/product_analytics_sheet.h"
#include "features/products/presentation/product_editor/product_editor_barcode_scan.h"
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

QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QString filledButtonStyle() {
    const auto& scheme = NelvoTheme::current().colorScheme;
    return QStringLiteral(
               "QPushButton{background:%1;color:white;border:none;border-radius:10px;padding:9px 18px;"
               "font-weight:bold;}QPushButton:disabled{background:%2;color:%3;}")
        .arg(colorName(scheme.primary), colorName(scheme.surfaceContainerHighest), colorName(scheme.outline));
}

QCoro::Task<std::optional<PosProduct>> saveWithInheritance(ProviderContainer* container,
                                                           std::optional<PosProduct> handed, Json payload,
                                                           std::optional<std::string> productId) {
    if (handed) {
        payload = withCatalogueInheritance(*handed, std::move(payload));
    }
    auto repository = container->read(posRepositoryProvider);
    QCoro::Task<PosProduct> saving = repository->saveProduct(std::move(payload), std::move(productId));
    PosProduct saved = co_await std::move(saving);
    co_return saved;
}

}  // namespace

ProductEditorPage::ProductEditorPage(ProviderContainer* container, Router* router, ProductEditorPageArgs args,
                                     ProductEditorPageHooks hooks, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      args_(std::move(args)),
      hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("productEditorPage"));
    // The product being typed survives a change of language; the page is not built again.
    setProperty("nelvoFollowsLanguage", true);
    if (!hooks_.handleError) {
        hooks_.handleError = centralErrorHandler(container_);
    }
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    std::optional<std::string> id =
        args_.product ? std::optional<std::string>(args_.product->id) : args_.productId;
    productId_ = product_editor::trimOrNull(id.value_or("")).value_or("");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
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
        if (const std::optional<PosProduct> product = knownProduct(); product && hooks_.openAnalytics) {
            hooks_.openAnalytics(this, product->id, product->name);
        }
    });
    row->addWidget(analytics_);
    save_ = new QPushButton(editMode() ? l10n.productSaveProduct() : l10n.productCreateProduct(), bar);
    save_->setObjectName(QStringLiteral("productEditorPageSave"));
    save_->setIcon(nelvoIcon(editMode() ? NelvoIconName::check : NelvoIconName::add));
    save_->setStyleSheet(filledButtonStyle());
    connect(save_, &QPushButton::clicked, this, [this] {
        if (saveAction_ && canSave_) {
            saveAction_();
        }
    });
    row->addWidget(save_);
    column->addWidget(bar);

    body_ = new QStackedWidget(this);
    skeleton_ = new ProductEditorPageSkeleton(body_);
    body_->addWidget(skeleton_);
    failure_ = new QWidget(body_);
    failure_->setObjectName(QStringLiteral("productEditorLoadFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->addStretch(1);
    auto* icon = new QLabel(failure_);
    icon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(40, 40));
    failureColumn->addWidget(icon, 0, Qt::AlignHCenter);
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
    column->addWidget(body_, 1);

    if (container_) {
        if (!args_.product && editMode()) {
            container_->listen(
                productByIdProvider(productId_), this,
                [this](const AsyncValue<std::optional<PosProduct>>& value) {
                    loaded_ = value;
                    resolveAndShow();
                },
                true);
        }
        if (args_.categories.empty()) {
            container_->listen(
                productCategoriesProvider, this,
                [this](const AsyncValue<std::vector<PosCategory>>& value) {
                    categories_ = value.valueOrNull() ? *value.valueOrNull() : std::vector<PosCategory>{};
                    resolveAndShow();
                },
                true);
        }
        if (args_.taxProfiles.empty()) {
            container_->listen(
                taxProfilesProvider, this,
                [this](const AsyncValue<std::vector<PosTaxProfile>>& value) {
                    taxProfiles_ = value.valueOrNull() ? *value.valueOrNull() : std::vector<PosTaxProfile>{};
                    resolveAndShow();
                },
                true);
        }
    }
    QTimer::singleShot(0, this, [this] {
        QTimer::singleShot(kWarmUpMs, this, [this] {
            warmingUp_ = false;
            resolveAndShow();
        });
    });
    resolveAndShow();
}

std::optional<PosProduct> ProductEditorPage::knownProduct() const {
    if (args_.product) {
        return args_.product;
    }
    if (editMode() && loaded_ && loaded_->valueOrNull()) {
        return *loaded_->valueOrNull();
    }
    return std::nullopt;
}

std::string ProductEditorPage::storeId() const {
    if (!args_.storeId.empty()) {
        return args_.storeId;
    }
    if (const std::optional<PosProduct> product = knownProduct(); product && !product->storeId.empty()) {
        return product->storeId;
    }
    if (container_) {
        return container_->read(activeStoreIdProvider).value_or("");
    }
    return {};
}

void ProductEditorPage::resolveAndShow() {
    const std::optional<PosProduct> product = knownProduct();
    const bool loading = editMode() && !args_.product && !product && (!loaded_ || loaded_->isLoading());
    std::vector<PosCategory> categories = args_.categories.empty() ? categories_ : args_.categories;
    std::vector<PosTaxProfile> profiles = args_.taxProfiles.empty() ? taxProfiles_ : args_.taxProfiles;
    if (editor_) {
        editor_->state().setChoices(std::move(categories), std::move(profiles));
    }
    if (warmingUp_ || loading) {
        showView(skeleton_);
    } else if (!editMode() || (product && !(loaded_ && loaded_->hasError() && !args_.product))) {
        if (!editor_) {
            createEditor(product);
        }
        showView(editor_);
    } else {
        const AppLocalizations& l10n = localizationsOf(this);
        QString message = l10n.errorNotFound();
        if (loaded_ && loaded_->hasError() && container_) {
            message = container_->read(nelvoExceptionHandlerProvider)->messageFor(loaded_->error());
        }
        failureMessage_->setText(message);
        showView(failure_);
    }
    refreshBar();
}

void ProductEditorPage::createEditor(std::optional<PosProduct> product) {
    product_editor::ProductEditorInputs inputs;
    inputs.storeId = storeId();
    inputs.categories = args_.categories.empty() ? categories_ : args_.categories;
    inputs.taxProfiles = args_.taxProfiles.empty() ? taxProfiles_ : args_.taxProfiles;
    inputs.product = product;
    inputs.moneyDecimals = chargedAmountDecimalDigits(screenFormat(this, container_));
    ProductEditorSheetHooks hooks;
    hooks.ports = productEditorSavePorts(container_);
    hooks.codes = productEditorCodePorts(container_);
    hooks.nameSearch = productNameSearchPorts(container_);
    hooks.mediaSearch = productMediaSearchPorts(container_);
    hooks.pickImageFile = productImageFilePicker(container_);
    hooks.serviceBaseUrl = container_->read(apiBaseUrlProvider);
    hooks.openCatalogImport = [container = container_](QWidget* sheet,
                                                       CatalogImportSheetInputs importInputs) {
        return showCatalogImportSheet(sheet, container, std::move(importInputs));
    };
    hooks.scanBarcodes = [container = container_](QWidget* sheet, bool bulk) {
        return showProductBarcodeScannerDialog(sheet, container, bulk);
    };
    ProviderContainer* container = container_;
    hooks.ports.save = [container, product](Json payload, std::optional<std::string> productId) {
        return saveWithInheritance(container, product, std::move(payload), std::move(productId));
    };
    hooks.showHeader = false;
    QPointer<ProductEditorPage> self(this);
    hooks.onDirtyChanged = [self](bool dirty) {
        if (self) {
            self->canSave_ = dirty;
            self->refreshBar();
        }
    };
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
    hooks.onSaved = [self, container](PosProduct) -> QCoro::Task<void> {
        container->invalidate(productCatalogProvider);
        container->invalidate(productCatalogIndexProvider);
        container->invalidate(productSearchIndexProvider);
        container->invalidate(productCategoriesProvider);
        if (self && self->router_) {
            self->router_->go(QStringLiteral("/products"));
        }
        co_return;
    };
    hooks.onImported = [self, container] {
        container->invalidate(productCatalogProvider);
        container->invalidate(productCatalogIndexProvider);
        container->invalidate(productCategoriesProvider);
        if (self && self->router_) {
            self->router_->go(QStringLiteral("/products"));
        }
    };
    hooks.handleError = hooks_.handleError;
    editor_ = new ProductEditorSheet(std::move(inputs), std::move(hooks), body_);
    body_->addWidget(editor_);
}

void ProductEditorPage::refreshBar() {
    const bool editorShown = editor_ && body_->currentWidget() == editor_;
    analytics_->setVisible(editMode() && knownProduct() && hooks_.openAnalytics);
    save_->setVisible(editorShown && saveAction_);
    // A save in progress keeps the button off as well, so a second press cannot send it again.
    save_->setEnabled(canSave_ && !(editor_ && editor_->state().saving));
}

void ProductEditorPage::showView(QWidget* view) {
    if (body_->currentWidget() == view) {
        return;
    }
    body_->setCurrentWidget(view);
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(180);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    connect(fade, &QPropertyAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

namespace {

const PageRegistration kProductEditorPage{
    "ProductEditorPage", [](const PageContext& context) -> QWidget* {
        ProductEditorPageArgs args;
        if (const auto* given = std::any_cast<ProductEditorPageArgs>(&context.state.extra)) {
            args = *given;
        } else if (const std::optional<QString> id = context.state.queryParam(QStringLiteral("product_id"))) {
            args.productId = id->toStdString();
        }
        ProductEditorPageHooks hooks;
        if (ProviderContainer* container = context.container) {
            hooks.openAnalytics = [container](QWidget* page, std::string id, std::string name) {
                startGuarded(page,
                             showProductAnalyticsSheet(page, *container, std::move(id), std::move(name)), {},
                             {}, "product analytics sheet");
            };
        }
        return new ProductEditorPage(context.container, &context.router, std::move(args), std::move(hooks));
    }};

}  // namespace
}  // namespace nelvo
