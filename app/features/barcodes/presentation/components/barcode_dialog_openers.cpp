/*
 * Opens the barcode sheets as coroutines and hands back what the user saved, or nothing. An opener
 * creates its sheet under the caller's window, and runAndRead() waits for it, copies the values
 * out and schedules its deletion. The rule and template sheets take a second step: an edit
 * function returns the typed form, and the matching show function turns it into a map.
 */
#include "features/barcodes/presentation/components/barcode_dialogs.h"

#include <QPointer>

namespace nelvo {

namespace {

// Runs a sheet and reads its result through a plain function pointer, from which Sheet and Result
// are deduced. The sheet is held by QPointer because its parent window may be destroyed while this
// coroutine is suspended; the pointer then turns null and the result is empty. A dismissed sheet
// gives the same empty result.
template <class Sheet, class Result>
QCoro::Task<std::optional<Result>> runAndRead(QWidget* context, QPointer<Sheet> sheet,
                                              Result (*read)(const Sheet&)) {
    QCoro::Task<bool> running = runBarcodeSheet(context, QPointer<BarcodeSheet>(sheet.data()));
    const bool saved = co_await std::move(running);
    std::optional<Result> result;
    if (sheet) {
        if (saved) {
            // Must come before deleteLater(). The read functions return by value, so the result
            // does not depend on the sheet afterwards.
            result = read(*sheet);
        }
        // Done for dismissed sheets as well, otherwise they would pile up as hidden children of
        // the window. Deletion waits for the event loop, so code of the sheet still on the call
        // stack can finish.
        sheet->deleteLater();
    }
    co_return result;
}

// Parents the sheet to the top-level window and not to the small widget that asked for it, so the
// sheet survives if just that widget goes away.
QWidget* host(QWidget* context) {
    return context ? context->window() : nullptr;
}

Json createMap(const BarcodeCreateSheet& sheet) {
    return sheet.values().result();
}
Json generateMap(const BarcodeGenerateSheet& sheet) {
    return sheet.values().result();
}
// Returns the whole form and not its map, because a map could not be fed back into the sheet for
// another attempt.
BarcodeRuleForm ruleForm(const BarcodeRuleSheet& sheet) {
    return sheet.values();
}
BarcodeTemplateForm templateForm(const BarcodeLabelTemplateSheet& sheet) {
    return sheet.values();
}
Json bulkMap(const BulkGenerateBarcodesSheet& sheet) {
    return sheet.values().result();
}
Json packagingMap(const PackagingLevelSheet& sheet) {
    return sheet.values().result();
}

}  // namespace

// The product is taken by value, as in the other openers: a coroutine keeps its by-value
// parameters in its own frame, while a reference could dangle once the caller moves on.
QCoro::Task<std::optional<Json>> showBarcodeCreateDialog(QWidget* context, PosProduct product) {
    QPointer<BarcodeCreateSheet> sheet = new BarcodeCreateSheet(std::move(product), host(context));
    QCoro::Task<std::optional<Json>> running = runAndRead(context, sheet, &createMap);
    co_return co_await std::move(running);
}

QCoro::Task<std::optional<Json>> showBarcodeGenerateDialog(QWidget* context, PosProduct product,
                                                           std::vector<PosBarcodeGenerationRule> rules) {
    QPointer<BarcodeGenerateSheet> sheet =
        new BarcodeGenerateSheet(std::move(product), std::move(rules), host(context));
    QCoro::Task<std::optional<Json>> running = runAndRead(context, sheet, &generateMap);
    co_return co_await std::move(running);
}

// Shows the sheet over an existing form. The caller passes back the form returned earlier together
// with an error text to let the user continue from the same input.
QCoro::Task<std::optional<BarcodeRuleForm>> editBarcodeGenerationRule(QWidget* context, BarcodeRuleForm form,
                                                                      bool editing, QString error) {
    QPointer<BarcodeRuleSheet> sheet = new BarcodeRuleSheet(std::move(form), editing, error, host(context));
    QCoro::Task<std::optional<BarcodeRuleForm>> running = runAndRead(context, sheet, &ruleForm);
    co_return co_await std::move(running);
}

QCoro::Task<std::optional<BarcodeTemplateForm>> editBarcodeLabelTemplate(QWidget* context,
                                                                         BarcodeTemplateForm form,
                                                                         bool editing, QString error) {
    QPointer<BarcodeLabelTemplateSheet> sheet =
        new BarcodeLabelTemplateSheet(std::move(form), editing, error, host(context));
    QCoro::Task<std::optional<BarcodeTemplateForm>> running = runAndRead(context, sheet, &templateForm);
    co_return co_await std::move(running);
}

QCoro::Task<std::optional<Json>> showBarcodeGenerationRuleDialog(
    QWidget* context, std::string storeId, std::optional<PosBarcodeGenerationRule> initial) {
    // Having an initial rule is what makes this an edit; without one the form starts fresh for the
    // store. The error is empty since no save has been tried yet.
    const bool editing = initial.has_value();
    QCoro::Task<std::optional<BarcodeRuleForm>> editing_ = editBarcodeGenerationRule(
        context, BarcodeRuleForm::start(std::move(storeId), initial), editing, QString());
    const std::optional<BarcodeRuleForm> form = co_await std::move(editing_);
    // The map is built after the sheet is finished with, from the copied form. A dismissal passes
    // through as nullopt.
    co_return form ? std::optional(form->result()) : std::nullopt;
}

QCoro::Task<std::optional<Json>> showBarcodeLabelTemplateDialog(
    QWidget* context, std::string storeId, std::optional<PosBarcodeLabelTemplate> initial) {
    const bool editing = initial.has_value();
    // Same two steps as for rules: collect the form through the edit function, then convert it
    // just when there is one.
    QCoro::Task<std::optional<BarcodeTemplateForm>> editing_ = editBarcodeLabelTemplate(
        context, BarcodeTemplateForm::start(std::move(storeId), initial), editing, QString());
    const std::optional<BarcodeTemplateForm> form = co_await std::move(editing_);
    co_return form ? std::optional(form->result()) : std::nullopt;
}

QCoro::Task<std::optional<Json>> showBulkGenerateMissingBarcodesDialog(
    QWidget* context, std::vector<std::string> productIds, std::vector<PosBarcodeGenerationRule> rules,
    std::string storeId) {
    // The form takes store, rules and products in a different order from this function's
    // parameters, so check both lists when changing either.
    QPointer<BulkGenerateBarcodesSheet> sheet = new BulkGenerateBarcodesSheet(
        BulkGenerateForm(std::move(storeId), std::move(rules), std::move(productIds)), host(context));
    QCoro::Task<std::optional<Json>> running = runAndRead(context, sheet, &bulkMap);
    co_return co_await std::move(running);
}

QCoro::Task<std::optional<Json>> showPackagingLevelDialog(QWidget* context, PosProduct product,
                                                          std::optional<PosPackagingLevel> initial) {
    // Passes product and initial without moving them; both live in this coroutine's frame until
    // the sheet has closed.
    QPointer<PackagingLevelSheet> sheet = new PackagingLevelSheet(product, initial, host(context));
    QCoro::Task<std::optional<Json>> running = runAndRead(context, sheet, &packagingMap);
    co_return co_await std::move(running);
}

}  // namespace nelvo
