// The barcode and packaging tabs of the product editor: local staging for a new product, server
// actions (one at a time per tab) for a saved one, each answering the product as read back.
#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/display/clear_layout.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/barcodes/barcodes.h"
#include "features/barcodes/presentation/components/barcode_cards.h"
#include "features/barcodes/presentation/components/barcode_dialogs.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/barcodes/presentation/pages/barcode_manager_page.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

using product_editor_ui::outlinedButton;

// Makes the tabs' filled action button. The colours are read from the current theme once, while
// the button is built, so a new theme shows only on a button made afterwards.
QPushButton* filledButton(const QString& objectName, const QString& label, std::function<void()> pressed,
                          QWidget* parent) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;padding:6px 14px;"
                       "font-weight:bold;}QPushButton:disabled{background:%3;color:%4;}")
            .arg(QColor::fromRgba(scheme.primary).name(QColor::HexArgb),
                 QColor::fromRgba(scheme.onPrimary).name(QColor::HexArgb),
                 QColor::fromRgba(scheme.surfaceContainerHighest).name(QColor::HexArgb),
                 QColor::fromRgba(scheme.outline).name(QColor::HexArgb)));
    // The button is both sender and context object, so the connection and the captured function
    // end with it. The inner test matters because calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, button, [pressed = std::move(pressed)] {
        if (pressed) {
            pressed();
        }
    });
    return button;
}

// The bordered placeholder shown in place of an empty list. The object name doubles as the style
// sheet's id selector, which keeps the border and padding to this label, so it has to be a name
// that can follow a "#" in a style sheet.
QLabel* emptyBox(const QString& objectName, const QString& text, QWidget* parent) {
    auto* box = new QLabel(text, parent);
    box->setObjectName(objectName);
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(72);
    box->setStyleSheet(
        QStringLiteral("#%1{border:1px solid %2;border-radius:12px;padding:16px;}")
            .arg(objectName,
                 QColor::fromRgba(NelvoTheme::current().colorScheme.outlineVariant).name(QColor::HexArgb)));
    return box;
}

// Turns one barcode draft into the item its card draws, by looking the draft's variant key, unit
// code and level id up in the product and taking over the names found. A reference that is absent
// or matches nothing leaves its field as it was default-made. The loops run to the end, so of
// several matches the last one counts.
BarcodeManagerItem itemFor(const PosProduct& context,
                           const std::shared_ptr<const BarcodeManagerProduct>& summary,
                           const PosBarcode& draft) {
    BarcodeManagerItem item;
    item.product = summary;
    item.barcode = draft;
    for (const PosVariant& variant : context.variants) {
        // The presence test comes first so that a draft tied to no variant cannot pair up with a
        // variant through a missing key on both sides.
        if (draft.variantKey && variant.variantKey == draft.variantKey) {
            item.variant = BarcodeManagerReference{variant.name, variant.sku};
        }
    }
    for (const PosUnit& unit : context.units) {
        if (draft.unitCode && unit.code == *draft.unitCode) {
            item.unit = BarcodeManagerReference{unit.name, unit.code};
        }
    }
    for (const PosPackagingLevel& level : context.packagingLevels) {
        if (draft.packagingLevelId && level.id == *draft.packagingLevelId) {
            item.packagingLevel = BarcodeManagerReference{level.name, level.code};
        }
    }
    return item;
}

}  // namespace

// Wires the tabs' calls to the application. The lambdas keep the raw container pointer and read
// their provider at each call, not here, so the container has to outlive the ports and a replaced
// repository is picked up by the next call.
ProductEditorCodePorts productEditorCodePorts(ProviderContainer* container) {
    ProductEditorCodePorts ports;
    ports.archiveBarcode = [container](std::string barcodeId, std::string productId, bool deactivateOnly) {
        return container->read(posBarcodeRepositoryProvider)
            ->archiveProductBarcode(std::move(barcodeId), std::move(productId), deactivateOnly);
    };
    ports.createBarcode = [container](Json body, std::string productId) {
        return container->read(posBarcodeRepositoryProvider)
            ->createProductBarcode(std::move(body), std::move(productId));
    };
    ports.generateBarcode = [container](Json body, std::string productId) {
        return container->read(posBarcodeRepositoryProvider)
            ->generateProductBarcode(std::move(body), std::move(productId));
    };
    ports.createPackagingLevel = [container](Json body, std::string productId) {
        return container->read(posBarcodeRepositoryProvider)
            ->createPackagingLevel(std::move(body), std::move(productId));
    };
    ports.updatePackagingLevel = [container](std::string levelId, Json body, std::string productId) {
        return container->read(posBarcodeRepositoryProvider)
            ->updatePackagingLevel(std::move(levelId), std::move(body), std::move(productId));
    };
    ports.generationRules = [container] {
        // While a reload runs or after a failure the rules read before still serve.
        const AsyncValue<std::vector<PosBarcodeGenerationRule>> rules =
            container->read(barcodeGenerationRulesCatalogProvider);
        // The pointer leads into the local `rules`, so the list is copied out before that value
        // goes away. A null pointer, meaning nothing has been read so far, becomes an empty list.
        const std::vector<PosBarcodeGenerationRule>* known = rules.valueOrNull();
        return known ? *known : std::vector<PosBarcodeGenerationRule>{};
    };
    ports.createBarcodeDialog = [](QWidget* context, PosProduct product) {
        return showBarcodeCreateDialog(context, std::move(product));
    };
    ports.generateBarcodeDialog = [](QWidget* context, PosProduct product,
                                     std::vector<PosBarcodeGenerationRule> rules) {
        return showBarcodeGenerateDialog(context, std::move(product), std::move(rules));
    };
    ports.packagingLevelDialog = [](QWidget* context, PosProduct product,
                                    std::optional<PosPackagingLevel> level) {
        return showPackagingLevelDialog(context, std::move(product), std::move(level));
    };
    ports.printLabel = [container](QWidget* context, const PosProduct& product) {
        // The opener is itself a function that may be empty; then the press does nothing.
        if (const ProductLabelSheetOpener open = container->read(productLabelSheetOpenerProvider)) {
            open(context, product);
        }
    };
    return ports;
}

// Creates an empty tab and hands its column layout back through `host`. The tab owns that layout;
// the refresh methods later empty and refill it, so the pointer must not be used once the tab is
// gone.
QWidget* ProductEditorSheet::buildCodesTab(const QString& objectName, QVBoxLayout** host) {
    auto* tab = new QWidget(content_);
    tab->setObjectName(objectName);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    *host = column;
    return tab;
}

void ProductEditorSheet::refreshCodeTabs() {
    // Both layouts must exist before either tab is drawn, so a refresh that comes earlier in the
    // building of the form is harmless here.
    if (!barcodeTab_ || !packagingTab_) {
        return;
    }
    refreshBarcodeTab();
    refreshPackagingTab();
}

// Redraws the whole barcode tab, but only when its key differs from the one last drawn. Frequent
// refreshes, for example while the user types in another field, thus don't tear down and rebuild
// the cards.
void ProductEditorSheet::refreshBarcodeTab() {
    const bool saved = state_->saved();
    // The key starts with two digits, saved and running, followed by one line per draft. A saved
    // product with an idle tab begins with "10"; starting an action makes it "11", which forces
    // the redraw that disables the buttons.
    std::string key = std::to_string(saved) + std::to_string(state_->barcodeActionRunning);
    for (const PosBarcode& draft : state_->barcodeDrafts) {
        key += '\n' + draft.toString();
    }
    // The stored key is an empty optional at first, which equals no string, so the first call
    // builds the tab even for a product without barcodes.
    if (shownBarcodeTab_ == key) {
        return;
    }
    shownBarcodeTab_ = key;
    if (saved && hooks_.codes.generationRules) {
        // Asked early, so the rules are at hand when Generate is pressed.
        hooks_.codes.generationRules();
    }
    clearLayout(barcodeTab_);
    const AppLocalizations& l10n = localizationsOf(this);
    // The layout's parent widget is the tab itself. It becomes the parent of the section and its
    // header buttons, while the cards and their buttons belong to `body`.
    QWidget* host = barcodeTab_->parentWidget();
    auto* body = new QWidget(host);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // The cards need variant, unit and level names even before the product is saved, so they are
    // resolved against a product made from the current draft. It and the summary are built once
    // and serve every card in the loop.
    const PosProduct context = state_->draftProductContext(l10n.productDraftProduct().toStdString());
    const auto summary = barcodeManagerProductOf(context);
    if (state_->barcodeDrafts.empty()) {
        rows->addWidget(
            emptyBox(QStringLiteral("productEditorNoBarcodes"), l10n.productNoBarcodesYet(), body));
    }
    for (std::size_t i = 0; i < state_->barcodeDrafts.size(); ++i) {
        const PosBarcode& draft = state_->barcodeDrafts[i];
        QList<QWidget*> actions;
        // Printing takes a saved product, so a draft of a new one gets no such button.
        if (saved && hooks_.codes.printLabel) {
            actions << outlinedButton(
                QStringLiteral("productEditorBarcodePrint"), l10n.barcodeManagerPrintLabel(),
                [this] {
                    // The product is read at the press, not captured, so the label sheet gets the
                    // latest snapshot. It is given the whole product, not the barcode of this
                    // card.
                    if (state_->product()) {
                        hooks_.codes.printLabel(this, *state_->product());
                    }
                },
                body);
        }
        if (!draft.isPrimary) {
            actions << outlinedButton(
                QStringLiteral("productEditorBarcodePrimary"), l10n.barcodeManagerSetAsPrimary(),
                [this, i] {
                    // `i` is the draft's position when the card was drawn. Calling refresh() right
                    // after the change lets the cards be redrawn with current positions. Unlike
                    // archiving, this step changes the editor's state and calls no port, for a
                    // saved product too.
                    state_->setPrimaryBarcode(i);
                    refresh();
                },
                body);
        }
        // One button serves two stages, and `active` picks the label, the port's flag and the
        // message together. With isActive true it reads as deactivate and passes deactivateOnly =
        // true; once the product comes back with the barcode inactive, the redrawn button archives
        // and passes false.
        if (saved && draft.id) {
            const bool active = draft.isActive;
            QPushButton* archive = outlinedButton(
                QStringLiteral("productEditorBarcodeArchive"),
                active ? l10n.productsDeactivateProduct() : l10n.barcodeManagerArchive(),
                [this, id = *draft.id, active] {
                    // The id and the flag were captured by value because the draft they came from
                    // can be replaced before the press. The product is checked again for the same
                    // reason.
                    if (!hooks_.codes.archiveBarcode || !state_->product()) {
                        return;
                    }
                    const AppLocalizations& texts = localizationsOf(this);
                    runCodeAction(false, hooks_.codes.archiveBarcode(id, state_->product()->id, active),
                                  active ? texts.barcodeManagerBarcodeDeactivated()
                                         : texts.barcodeManagerBarcodeArchived());
                },
                body);
            // The port is called while the arguments of runCodeAction are worked out, before that
            // method can test the running flag. Disabling the button is what keeps a second
            // request from going out.
            archive->setEnabled(!state_->barcodeActionRunning);
            actions << archive;
        }
        if (!saved) {
            actions << outlinedButton(
                QStringLiteral("productEditorBarcodeRemove"), l10n.productMediaRemove(),
                [this, i] {
                    // Later drafts move down by one: after removing position 0 of three, the draft
                    // once at 1 sits at 0. The refresh must follow so that no card keeps an
                    // outdated position.
                    state_->removeBarcodeDraft(i);
                    refresh();
                },
                body);
        }
        auto* card = new BarcodeRecordCard(itemFor(context, summary, draft), actions, body);
        card->setObjectName(QStringLiteral("productEditorBarcodeCard"));
        rows->addWidget(card);
    }
    QPushButton* add = outlinedButton(
        QStringLiteral("productEditorAddBarcode"), l10n.productAddBarcode(), [this] { addBarcode(); }, host);
    QPushButton* generate = filledButton(
        QStringLiteral("productEditorGenerateBarcode"), l10n.productGenerate(), [this] { generateBarcode(); },
        host);
    // Generating sends the id of a saved product, so the button stays visible but disabled for a
    // new one. The key holds both conditions, so a change in either redraws it.
    generate->setEnabled(saved && !state_->barcodeActionRunning);
    auto* section = new BarcodeSectionCard(
        l10n.barcodeManagerBarcodes(), saved ? l10n.productBarcodesDescription() : l10n.productBarcodesHint(),
        body, {add, generate}, host);
    section->setObjectName(QStringLiteral("productEditorBarcodeSection"));
    barcodeTab_->addWidget(section);
}

// Redraws the packaging tab under the same key scheme. Levels exist here only for a saved product;
// a new one gets a notice instead, and its key stays "00" until it is saved.
void ProductEditorSheet::refreshPackagingTab() {
    const std::optional<PosProduct>& product = state_->product();
    const bool saved = state_->saved();
    std::string key = std::to_string(saved) + std::to_string(state_->packagingActionRunning);
    if (saved) {
        // The product is dereferenced on the strength of saved() alone, here and below, so saved()
        // must imply that product() holds a value.
        for (const PosPackagingLevel& level : product->packagingLevels) {
            key += '\n' + level.toString();
        }
        for (const PosUnit& unit : product->units) {
            // Units belong in the key because the cards show them. Renaming unit "BX" from "Box"
            // to "Case" turns its line from "BX\tBox" into "BX\tCase", and the cards are redrawn
            // although no level changed.
            key += '\n' + unit.code + '\t' + unit.name;
        }
    }
    if (shownPackagingTab_ == key) {
        return;
    }
    shownPackagingTab_ = key;
    clearLayout(packagingTab_);
    const AppLocalizations& l10n = localizationsOf(this);
    QWidget* host = packagingTab_->parentWidget();
    auto* body = new QWidget(host);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    QList<QWidget*> actions;
    if (!saved) {
        auto* notice = new QLabel(l10n.productSaveFirst(), body);
        notice->setObjectName(QStringLiteral("productEditorPackagingSaveFirst"));
        notice->setWordWrap(true);
        rows->addWidget(notice);
    } else {
        QPushButton* add = filledButton(
            QStringLiteral("productEditorAddPackaging"), l10n.productAddLevel(),
            [this] { editPackagingLevel(std::nullopt); }, host);
        add->setEnabled(!state_->packagingActionRunning);
        actions << add;
        if (product->packagingLevels.empty()) {
            rows->addWidget(
                emptyBox(QStringLiteral("productEditorNoPackaging"), l10n.productNoPackagingLevels(), body));
        }
        for (const PosPackagingLevel& level : product->packagingLevels) {
            // Stays empty when the level names no unit or its code is not among the product's
            // units; the card is then built without one.
            std::optional<PosUnit> unit;
            for (const PosUnit& candidate : product->units) {
                if (level.unitCode && candidate.code == *level.unitCode) {
                    unit = candidate;
                }
            }
            QPushButton* edit = outlinedButton(
                QStringLiteral("productEditorEditPackaging"), l10n.commonEdit(),
                [this, level] { editPackagingLevel(level); }, body);
            edit->setEnabled(!state_->packagingActionRunning);
            auto* card = new PackagingLevelCard(level, unit, {edit}, body);
            card->setObjectName(QStringLiteral("productEditorPackagingCard"));
            rows->addWidget(card);
        }
    }
    auto* section = new BarcodeSectionCard(
        l10n.productPackaging(), saved ? l10n.productDefinePackaging() : l10n.productPackagingDescription(),
        body, actions, host);
    section->setObjectName(QStringLiteral("productEditorPackagingSection"));
    packagingTab_->addWidget(section);
}

// Asks for the fields first and decides afterwards where they go: staged in the editor for a new
// product, sent to the server for a saved one.
void ProductEditorSheet::addBarcode() {
    if (!hooks_.codes.createBarcodeDialog) {
        return;
    }
    const AppLocalizations& l10n = localizationsOf(this);
    const PosProduct context = state_->draftProductContext(l10n.productDraftProduct().toStdString());
    startGuarded<std::optional<Json>>(
        this, hooks_.codes.createBarcodeDialog(this, context),
        [this](std::optional<Json> fields) {
            if (!fields) {
                return;
            }
            // Tested once the dialog has closed, not when it opened, because the product may have
            // been saved in between.
            if (!state_->saved()) {
                state_->stageBarcode(std::move(*fields));
                refresh();
                return;
            }
            // Confirmed while another action ran: ignored, as one action at a time is the rule.
            if (state_->barcodeActionRunning || !hooks_.codes.createBarcode) {
                return;
            }
            // The fields are moved into the request, so nothing may read them after this call.
            runCodeAction(false, hooks_.codes.createBarcode(std::move(*fields), state_->product()->id),
                          localizationsOf(this).barcodeManagerBarcodeCreated());
        },
        hooks_.handleError, "product editor add barcode");
}

void ProductEditorSheet::generateBarcode() {
    if (!state_->saved() || state_->barcodeActionRunning || !hooks_.codes.generateBarcodeDialog) {
        return;
    }
    // Without a rules port, or while no rules are known, the dialog still opens and receives an
    // empty list.
    std::vector<PosBarcodeGenerationRule> rules = hooks_.codes.generationRules
                                                      ? hooks_.codes.generationRules()
                                                      : std::vector<PosBarcodeGenerationRule>{};
    startGuarded<std::optional<Json>>(
        this, hooks_.codes.generateBarcodeDialog(this, *state_->product(), std::move(rules)),
        [this](std::optional<Json> fields) {
            // The opening checks are repeated because the state can change while the dialog is
            // open. Testing the flag here, before the port is called, also keeps a request from
            // starting whose answer runCodeAction would drop.
            if (!fields || state_->barcodeActionRunning || !hooks_.codes.generateBarcode ||
                !state_->saved()) {
                return;
            }
            runCodeAction(false, hooks_.codes.generateBarcode(std::move(*fields), state_->product()->id),
                          localizationsOf(this).barcodeManagerBarcodeGenerated());
        },
        hooks_.handleError, "product editor generate barcode");
}

// Opens the level dialog for both uses: an empty `level` creates a new one, a given one is edited.
void ProductEditorSheet::editPackagingLevel(std::optional<PosPackagingLevel> level) {
    if (!state_->saved() || state_->packagingActionRunning || !hooks_.codes.packagingLevelDialog) {
        return;
    }
    startGuarded<std::optional<Json>>(
        this, hooks_.codes.packagingLevelDialog(this, *state_->product(), level),
        [this, level](std::optional<Json> fields) {
            if (!fields || state_->packagingActionRunning || !state_->saved()) {
                return;
            }
            const AppLocalizations& l10n = localizationsOf(this);
            const std::string productId = state_->product()->id;
            // The level captured at opening decides between update and create, so the confirmed
            // fields go to the level the dialog was opened for. If the port for that case is not
            // set, they are dropped without a message.
            if (level && hooks_.codes.updatePackagingLevel) {
                runCodeAction(true,
                              hooks_.codes.updatePackagingLevel(level->id, std::move(*fields), productId),
                              l10n.productPackagingLevelUpdated());
            } else if (!level && hooks_.codes.createPackagingLevel) {
                runCodeAction(true, hooks_.codes.createPackagingLevel(std::move(*fields), productId),
                              l10n.productPackagingLevelCreated());
            }
        },
        hooks_.handleError, "product editor packaging level");
}

// Runs a server action for one tab: it marks the tab as running, redraws it, waits for the product
// and puts that in place of the old one. Each tab has its own flag, so a barcode action doesn't
// hold up a packaging action. Callers test the flag themselves before they call a port, as the
// task passed in already exists by then.
void ProductEditorSheet::runCodeAction(bool packaging, QCoro::Task<PosProduct> action, QString message) {
    bool& running = packaging ? state_->packagingActionRunning : state_->barcodeActionRunning;
    if (running) {
        return;
    }
    // Set before the refresh so that the redraw already shows the buttons disabled. The callbacks
    // below choose the flag anew through `this` and don't capture this local reference, which ends
    // with the method.
    running = true;
    refresh();
    startGuarded<PosProduct>(
        this, std::move(action),
        [this, packaging, message](PosProduct product) {
            // The new product goes in and the flag is cleared before the refresh, so a single
            // redraw shows the new data with the buttons enabled again.
            state_->replaceProductSnapshot(product);
            (packaging ? state_->packagingActionRunning : state_->barcodeActionRunning) = false;
            refresh();
            NelvoToast::success(this, message);
        },
        [this, packaging](std::exception_ptr error) {
            (packaging ? state_->packagingActionRunning : state_->barcodeActionRunning) = false;
            // After a failure the product stays as it was. The flag has to be cleared on this path
            // too, or the tab would stay locked.
            refresh();
            if (hooks_.handleError) {
                hooks_.handleError(error);
            }
        },
        packaging ? "product editor packaging action" : "product editor barcode action");
}

}  // namespace nelvo
