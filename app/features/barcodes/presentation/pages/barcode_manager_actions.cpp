/*
 * Carries out what the user starts from the barcode page: row actions, label printing, bulk
 * generation, refreshes and the editing of rules and templates. Dialogs are asked first; barcode
 * changes and the configuration refresh then go through run(), which lets one action work at a
 * time and reports its end. Rule and template saves loop on their own sheet instead. Since the
 * page can be destroyed during a wait, coroutines hold a QPointer to it and test it before
 * touching the page again. After a successful change invalidate() makes the lists load anew.
 */
#include "core/errors/central_error_handler.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/barcodes/presentation/components/barcode_dialogs.h"
#include "features/barcodes/presentation/pages/barcode_manager_page.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "core/async/start_guarded.h"

namespace nelvo {

std::vector<BarcodeManagerPage::MenuEntry> BarcodeManagerPage::menuEntries(std::size_t row) const {
    std::vector<MenuEntry> entries;
    if (row >= rows_.size()) {
        return entries;
    }
    const AppLocalizations& t = localizationsOf(this);
    const PosBarcode& barcode = rows_[row].barcode;
    const bool archived = barcode.archivedAt.has_value();
    entries.push_back({BarcodeAction::add, t.barcodeManagerAddManualBarcode(), true});
    // Generating needs a rule, so without rules the entry is shown but disabled.
    entries.push_back({BarcodeAction::generate, t.barcodeManagerGenerateBarcode(), !rules_.empty()});
    if (!archived && !barcode.isPrimary) {
        entries.push_back({BarcodeAction::primary, t.barcodeManagerSetAsPrimary(), true});
    }
    // Archiving addresses a barcode by its id, so an entry without one gets neither of these two
    // actions.
    if (!archived && barcode.id) {
        entries.push_back({BarcodeAction::deactivate, t.productsDeactivateProduct(), true});
        entries.push_back({BarcodeAction::archive, t.barcodeManagerArchive(), true});
    }
    return entries;
}

void BarcodeManagerPage::handleError(std::exception_ptr error) {
    centralErrorHandler(container_)(std::move(error));
}

void BarcodeManagerPage::invalidate() {
    controller_.invalidate();
}

// While an action runs, a further call is dropped, not queued. Success and failure both clear
// busy_ before render(), so the page is drawn as free again.
void BarcodeManagerPage::run(std::function<QCoro::Task<void>()> action, std::optional<QString> successText) {
    if (busy_) {
        return;
    }
    busy_ = true;
    render();
    // The action lives in the task's frame until the task ends: a lambda's captures live in the
    // lambda, not in the coroutine it starts.
    auto running = [](std::function<QCoro::Task<void>()> act) -> QCoro::Task<void> {
        QCoro::Task<void> task = act();
        co_await std::move(task);
    };
    startGuarded(
        this, running(std::move(action)),
        [this, successText] {
            busy_ = false;
            // Without a text no message appears here; bulkGenerate() uses that to show its own.
            if (successText) {
                NelvoToast::success(this, *successText);
            }
            render();
        },
        [this](std::exception_ptr error) {
            busy_ = false;
            handleError(std::move(error));
            render();
        },
        "BarcodeManagerPage.run");
}

void BarcodeManagerPage::runBarcodeAction(BarcodeAction action, std::size_t row) {
    if (row >= rows_.size() || !container_) {
        return;
    }
    // The row is copied into the coroutine, so it stays valid if rows_ is replaced while a dialog
    // is open.
    startGuarded(
        this, barcodeAction(action, rows_[row]), {}, [this](std::exception_ptr e) { handleError(e); },
        "BarcodeManagerPage.action");
}

// Ends as soon as run() has been called and does not wait for the change itself. Failures of the
// read or the dialog go to the handler in runBarcodeAction(), failures of the change to the one in
// run().
QCoro::Task<void> BarcodeManagerPage::barcodeAction(BarcodeAction action, BarcodeManagerItem row) {
    QPointer<BarcodeManagerPage> self(this);
    const AppLocalizations& t = localizationsOf(this);
    const std::string productId = row.product->id;
    switch (action) {
        case BarcodeAction::add:
        case BarcodeAction::generate: {
            // The dialog gets the product as stored now, which may differ from the one the row was
            // built with.
            QCoro::Task<PosProduct> reading = controller_.storedProduct(productId);
            PosProduct product = co_await std::move(reading);
            if (!self) {
                co_return;
            }
            const bool add = action == BarcodeAction::add;
            std::optional<Json> map;
            if (add) {
                QCoro::Task<std::optional<Json>> asking = showBarcodeCreateDialog(this, std::move(product));
                map = co_await std::move(asking);
            } else {
                QCoro::Task<std::optional<Json>> asking =
                    showBarcodeGenerateDialog(this, std::move(product), rules_);
                map = co_await std::move(asking);
            }
            // Either the page is gone or the dialog gave no answer; in both cases nothing is sent.
            if (!self || !map) {
                co_return;
            }
            Json body = std::move(*map);
            run(
                [this, body, productId, add]() -> QCoro::Task<void> {
                    // The guard is needed again because the request is a new wait, during which
                    // the page can go away.
                    QPointer<BarcodeManagerPage> alive(this);
                    QCoro::Task<void> change = controller_.addBarcode(body, productId, add);
                    co_await std::move(change);
                    if (alive) {
                        invalidate();
                    }
                },
                add ? t.barcodeManagerBarcodeCreated() : t.barcodeManagerBarcodeGenerated());
            co_return;
        }
        case BarcodeAction::primary:
            run([this, row]() { return makePrimary(row); }, t.barcodeManagerPrimaryBarcodeUpdated());
            co_return;
        case BarcodeAction::deactivate:
        case BarcodeAction::archive: {
            // menuEntries() does not offer these actions without an id, but the value is
            // dereferenced below, so it is tested here too.
            if (!row.barcode.id) {
                co_return;
            }
            const bool deactivate = action == BarcodeAction::deactivate;
            const std::string barcodeId = *row.barcode.id;
            run(
                [this, barcodeId, productId, deactivate]() -> QCoro::Task<void> {
                    QPointer<BarcodeManagerPage> alive(this);
                    QCoro::Task<void> change = controller_.archiveBarcode(barcodeId, productId, deactivate);
                    co_await std::move(change);
                    if (alive) {
                        invalidate();
                    }
                },
                deactivate ? t.barcodeManagerBarcodeDeactivated() : t.barcodeManagerBarcodeArchived());
            co_return;
        }
    }
}

// Adds the invalidation to the controller's save. It is skipped when the page no longer exists,
// although the save has gone through.
QCoro::Task<void> BarcodeManagerPage::makePrimary(BarcodeManagerItem row) {
    QPointer<BarcodeManagerPage> self(this);
    QCoro::Task<void> saving = controller_.makePrimary(std::move(row));
    co_await std::move(saving);
    if (self) {
        invalidate();
    }
}

void BarcodeManagerPage::printLabel(std::size_t row) {
    if (row >= rows_.size() || !container_) {
        return;
    }
    startGuarded<PosProduct>(
        this, controller_.storedProduct(rows_[row].product->id),
        [this](PosProduct product) {
            // Reading the product takes time, so the container is tested again before the sheet is
            // opened.
            if (container_) {
                container_->read(productLabelSheetOpenerProvider)(this, product);
            }
        },
        [this](std::exception_ptr e) { handleError(e); }, "BarcodeManagerPage.printLabel");
}

void BarcodeManagerPage::bulkGenerate() {
    if (!storeId_ || !container_) {
        return;
    }
    std::vector<std::string> productIds;
    for (const auto& product : rows_.distinctProducts()) {
        productIds.push_back(product->id);
    }
    const std::string store = *storeId_;
    // The lambda captures nothing and takes everything as parameters, which are copied into the
    // coroutine's frame. Captures would die with this function while the dialog is still open.
    auto flow = [](QPointer<BarcodeManagerPage> self, std::vector<std::string> ids,
                   std::vector<PosBarcodeGenerationRule> rules, std::string storeId) -> QCoro::Task<void> {
        QCoro::Task<std::optional<Json>> asking =
            showBulkGenerateMissingBarcodesDialog(self, std::move(ids), std::move(rules), storeId);
        std::optional<Json> map = co_await std::move(asking);
        if (!self || !map) {
            co_return;
        }
        Json body = std::move(*map);
        // busy_ is taken only now, so the page is not marked busy while the dialog is open. If
        // another action has started meanwhile, run() drops this one.
        self->run(
            [self, body, storeId]() -> QCoro::Task<void> {
                QCoro::Task<PosBarcodeBulkGenerateResult> generating =
                    self->controller_.bulkGenerate(body, storeId);
                const PosBarcodeBulkGenerateResult result = co_await std::move(generating);
                if (self) {
                    self->invalidate();
                    NelvoToast::success(self, localizationsOf(self).barcodeManagerBulkGenerateResult(
                                                  result.createdCount, result.skippedCount));
                }
            },
            std::nullopt);
    };
    startGuarded(
        this, flow(this, std::move(productIds), rules_, store), {},
        [this](std::exception_ptr e) { handleError(e); }, "BarcodeManagerPage.bulk");
}

void BarcodeManagerPage::refreshConfig() {
    if (!storeId_ || !container_) {
        return;
    }
    const std::string store = *storeId_;
    run(
        [this, store]() -> QCoro::Task<void> {
            QPointer<BarcodeManagerPage> alive(this);
            QCoro::Task<void> fetching = controller_.refreshConfiguration(store);
            co_await std::move(fetching);
            if (alive) {
                invalidate();
            }
        },
        localizationsOf(this).barcodeManagerConfigRefreshed());
}

void BarcodeManagerPage::refreshCatalog() {
    if (!container_) {
        return;
    }
    // The catalogue refresh of the sale data; this page's rows stay until its next invalidation.
    startGuarded<bool>(this, controller_.refreshCatalog(), {}, {}, "BarcodeManagerPage.refreshCatalog");
}

// No value means a new rule; a value opens that rule for editing.
void BarcodeManagerPage::editRule(std::optional<PosBarcodeGenerationRule> rule) {
    startGuarded(
        this, saveRule(std::move(rule)), {}, [this](std::exception_ptr e) { handleError(e); },
        "BarcodeManagerPage.rule");
}

void BarcodeManagerPage::editTemplate(std::optional<PosBarcodeLabelTemplate> labelTemplate) {
    startGuarded(
        this, saveTemplate(std::move(labelTemplate)), {}, [this](std::exception_ptr e) { handleError(e); },
        "BarcodeManagerPage.template");
}

// A save the service refuses opens the sheet again with what was typed and the refusal, so nothing
// typed is lost; dismissing it ends the edit.
QCoro::Task<void> BarcodeManagerPage::saveRule(std::optional<PosBarcodeGenerationRule> rule) {
    QPointer<BarcodeManagerPage> self(this);
    const bool editing = rule.has_value();
    // The id is fixed before the loop, so every retry saves to the same rule, or again as a new
    // one.
    std::optional<std::string> ruleId = editing ? std::optional(rule->id) : std::nullopt;
    BarcodeRuleForm form = BarcodeRuleForm::start(storeId(), rule);
    QString error;
    // Each pass shows the sheet once. If the first save fails, the second pass opens with the
    // typed form and the error; if that save succeeds, the lists are invalidated, a message
    // appears and the loop ends.
    while (self) {
        QCoro::Task<std::optional<BarcodeRuleForm>> asking =
            editBarcodeGenerationRule(this, form, editing, error);
        std::optional<BarcodeRuleForm> typed = co_await std::move(asking);
        if (!self || !typed) {
            co_return;
        }
        // Kept before saving, so the next pass starts from what was typed and not from the
        // original rule.
        form = std::move(*typed);
        try {
            QCoro::Task<void> saving = controller_.saveRule(form.result(), ruleId);
            co_await std::move(saving);
        } catch (...) {
            if (!self) {
                co_return;
            }
            // A handler cannot contain co_await, so only the text is taken here, while the
            // exception is current, and the sheet is reopened at the top of the loop.
            error = controller_.messageFor(std::current_exception());
            continue;
        }
        if (self) {
            invalidate();
            const AppLocalizations& t = localizationsOf(this);
            NelvoToast::success(this, editing ? t.barcodeManagerRuleUpdated() : t.barcodeManagerRuleSaved());
        }
        co_return;
    }
}

// Follows the same loop as saveRule(): ask, keep the typed form, save, and ask again with the
// error text on failure. Neither passes through run(), so busy_ does not hold them back.
QCoro::Task<void> BarcodeManagerPage::saveTemplate(std::optional<PosBarcodeLabelTemplate> labelTemplate) {
    QPointer<BarcodeManagerPage> self(this);
    const bool editing = labelTemplate.has_value();
    std::optional<std::string> templateId = editing ? std::optional(labelTemplate->id) : std::nullopt;
    BarcodeTemplateForm form = BarcodeTemplateForm::start(storeId(), labelTemplate);
    QString error;
    while (self) {
        QCoro::Task<std::optional<BarcodeTemplateForm>> asking =
            editBarcodeLabelTemplate(this, form, editing, error);
        std::optional<BarcodeTemplateForm> typed = co_await std::move(asking);
        if (!self || !typed) {
            co_return;
        }
        form = std::move(*typed);
        try {
            // form.result() is evaluated inside the try block, so an exception from building the
            // body also returns to the sheet.
            QCoro::Task<void> saving = controller_.saveTemplate(form.result(), templateId);
            co_await std::move(saving);
        } catch (...) {
            if (!self) {
                co_return;
            }
            error = controller_.messageFor(std::current_exception());
            continue;
        }
        if (self) {
            invalidate();
            const AppLocalizations& t = localizationsOf(this);
            NelvoToast::success(
                this, editing ? t.barcodeManagerTemplateUpdated() : t.barcodeManagerTemplateSaved());
        }
        co_return;
    }
}

}  // namespace nelvo
