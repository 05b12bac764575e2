/*
 * Shows the report of one count session in a bottom sheet and turns that same report into a CSV
 * file or a print job. A provider listener calls the render method, which copies the newest answer
 * into report_ and rebuilds the column from nothing. The export and print paths read report_ too,
 * so before the first answer they return without doing anything. Both system dialogs run as
 * coroutines under startGuarded, which brings their outcome back through callbacks on the sheet.
 */
#include "features/operations/presentation/components/counting/inventory_count_report_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_csv.h"
#include "features/operations/presentation/components/counting/inventory_count_report_pdf.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/files/save_file_dialog.h"
#include "platform/printing/pdf_print_dialog.h"
#include "settings/presentation/store_config_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The label takes the stretch, so the value keeps its natural width at the trailing edge. An empty
// value is drawn as "-", which lets callers pass a missing text straight through.
QWidget* keyValueRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    line->addWidget(NelvoText::label(label, NelvoTextStyle::bodyMedium, row), 1);
    QLabel* valueLabel = countInlineLabel(value.isEmpty() ? QStringLiteral("-") : value, row);
    valueLabel->setObjectName(QStringLiteral("countReportValue"));
    valueLabel->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    line->addWidget(valueLabel);
    return row;
}

}  // namespace

// column() has to be stored before the listener is attached, because render() works through
// content_. The direct render() at the end draws whatever the provider holds now, be it a report,
// an error or the loading mark, without waiting for a change.
CountReportSheet::CountReportSheet(ProviderContainer* container, std::string sessionId, QWidget* parent)
    : NelvoSheet(QString(), Look{false, false, true, {24, 20, 24, 16}, 0}, parent),
      container_(container),
      sessionId_(std::move(sessionId)) {
    setObjectName(QStringLiteral("countReportSheet"));
    content_ = column();
    watching_ =
        container_->listen(inventoryCountReportProvider(sessionId_), this, [this](const auto&) { render(); });
    render();
}

// Ends in one of three ways: an error card, a loading mark while there has never been a report, or
// the full report. Nothing drawn earlier is reused, so widgets made here must not be kept in
// fields.
void CountReportSheet::render() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryCountReportProvider(sessionId_));
    // Replaced only when the provider has a value, so the last report stays on screen while a new
    // read is under way.
    if (const InventoryCountReportRecord* fresh = value.valueOrNull()) {
        report_ = *fresh;
    }
    QWidget* body = content_->parentWidget();
    // Empties the column. Spacers and stretches have no widget and are just deleted; a widget is
    // hidden at once because deleteLater() leaves it alive until the event loop runs, and it would
    // show through the new content. Deleting the item frees only the layout entry, not the widget.
    while (QLayoutItem* item = content_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // An error counts only once loading has ended. During a retry the code falls through to the
    // earlier report or, if there is none, to the loading mark. A settled error takes the place of
    // an earlier report, buttons included.
    if (value.hasError() && !value.isLoading()) {
        content_->addWidget(countErrorCard(value.error(), body));
        content_->addStretch(1);
        return;
    }
    if (!report_) {
        QLabel* loading = NelvoText::label(QStringLiteral("…"), NelvoTextStyle::titleLarge, body);
        loading->setObjectName(QStringLiteral("countReportLoading"));
        loading->setAlignment(Qt::AlignCenter);
        content_->addWidget(loading, 1);
        return;
    }
    // Made anew on each render, so the numbers and times below follow the current language and
    // store scope.
    FormatContext format;
    format.locale = NelvoLocale::parse(t.localeName.toStdString());
    format.storeScope = container_->read(activeStoreScopeProvider);
    const InventoryCountReportRecord& report = *report_;
    const InventoryCountSessionRecord& summary = report.summary;

    // Gaps are added by hand below; any layout spacing would be added on top of them.
    content_->setSpacing(0);
    content_->addWidget(
        countSheetHeader(t.inventoryCountViewReport(), QString::fromStdString(summary.name), body));
    content_->addSpacing(14);
    auto* buttons = new QWidget(body);
    auto* buttonFlow = new WrapLayout(buttons, 10, 10);
    buttonFlow->setContentsMargins(0, 0, 0, 0);
    auto* print =
        new NelvoButton(t.commonPrint(), NelvoButtonVariant::secondary, NelvoButtonSize::md, buttons);
    print->setObjectName(QStringLiteral("countReportPrint"));
    print->setIcon(nelvoIcon(NelvoIconName::receipt));
    print->setOnPressed([this] { printPdf(); });
    auto* csv = new NelvoButton(t.inventoryCountExportExcelCsv(), NelvoButtonVariant::ghost,
                                NelvoButtonSize::md, buttons);
    csv->setObjectName(QStringLiteral("countReportCsv"));
    csv->setIcon(nelvoIcon(NelvoIconName::arrowForward));
    csv->setOnPressed([this] { exportCsv(); });
    buttonFlow->addWidget(print);
    buttonFlow->addWidget(csv);
    content_->addWidget(buttons);
    content_->addSpacing(16);

    auto* stats = new QWidget(body);
    auto* statFlow = new WrapLayout(stats, 12, 12);
    statFlow->setContentsMargins(0, 0, 0, 0);
    // The percentages arrive on a scale of 0 to 100 and only get the sign appended: an accuracy of
    // 97 is written as 97%, with no multiplication here.
    statFlow->addWidget(countMiniStat(t.inventoryCountAccuracy(),
                                      formatQuantity(format, summary.accuracyPercentage) + QLatin1Char('%'),
                                      stats));
    statFlow->addWidget(
        countMiniStat(t.inventoryCountDiscrepancies(),
                      formatQuantity(format, report.discrepancyRatePercentage) + QLatin1Char('%'), stats));
    statFlow->addWidget(
        countMiniStat(t.inventoryCountScanRate(),
                      formatQuantity(format, report.scanEventsPerMinute) + QStringLiteral(" / min"), stats));
    // The largest variance may be absent, which is shown as "-" and so stays distinct from a
    // variance of zero.
    statFlow->addWidget(countMiniStat(t.inventoryCountLargestVariance(),
                                      report.largestVarianceQuantity
                                          ? formatQuantity(format, *report.largestVarianceQuantity)
                                          : QStringLiteral("-"),
                                      stats));
    content_->addWidget(stats);
    content_->addSpacing(16);

    auto* summarySection = new CountSectionSurface(t.inventoryCountReportSummary(), QString(), body);
    summarySection->setObjectName(QStringLiteral("countReportSummary"));
    summarySection->body()->setSpacing(0);
    // Product "Tea" with variant "Green" gives "Tea · Green". If the joined text is empty,
    // keyValueRow() writes "-" in its place.
    const QString largest = joinPresent(
        {report.largestVarianceProductName, report.largestVarianceVariantName}, QStringLiteral(" · "));
    const std::pair<QString, QString> rows[] = {
        {t.inventoryCountSessionName(), QString::fromStdString(summary.name)},
        {t.inventoryCountScope(), scopeTypeLabel(t, summary.scopeType)},
        {t.inventoryCountProgress(), formatQuantity(format, summary.progressPercentage) + QLatin1Char('%')},
        {t.inventoryCountDuration(), formatDuration(summary.durationSeconds)},
        {t.inventoryCountLargestVariance(), largest}};
    for (const auto& [label, text] : rows) {
        summarySection->body()->addWidget(keyValueRow(label, text, summarySection));
    }
    content_->addWidget(summarySection);
    content_->addSpacing(16);

    auto* adjustments = new CountSectionSurface(t.inventoryCountAdjustmentHistory(), QString(), body);
    if (report.adjustments.empty()) {
        adjustments->body()->addWidget(countEmptyState(t.inventoryCountNoAdjustments(),
                                                       t.inventoryCountNoAdjustmentsSubtitle(), adjustments));
    }
    for (const InventoryAdjustmentRecord& adjustment : report.adjustments) {
        adjustments->body()->addWidget(countAdjustmentTile(adjustment, format, adjustments));
    }
    content_->addWidget(adjustments);
    content_->addSpacing(16);

    auto* activity = new CountSectionSurface(t.inventoryCountRecentActivity(), QString(), body);
    if (report.events.empty()) {
        activity->body()->addWidget(
            countEmptyState(t.inventoryCountNoEvents(), t.inventoryCountNoEventsSubtitle(), activity));
    }
    for (const InventoryCountEventRecord& event : report.events) {
        auto* row = new QWidget(activity);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        texts->addWidget(countInlineLabel(eventLabel(t, event), row));
        QLabel* when = NelvoText::label(
            event.occurredAt ? formatDateTime(format, event.occurredAt) : QStringLiteral("-"),
            NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(when, NelvoTextTone::secondary);
        texts->addWidget(when);
        line->addLayout(texts, 1);
        // A change of zero gets no number at the end of the row; any other value, negative ones
        // included, is printed.
        if (event.quantityDelta != 0) {
            line->addWidget(countInlineLabel(formatQuantity(format, event.quantityDelta), row));
        }
        activity->body()->addWidget(row);
    }
    content_->addWidget(activity);
    content_->addStretch(1);
}

// Asks for a path first and writes the file in the callback, so the sheet stays usable in between.
// A cancelled dialog ends quietly; a failure of the dialog or of the write ends in the same error
// message.
void CountReportSheet::exportCsv() {
    if (!report_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    SaveFileRequest request;
    request.title = t.inventoryCountExportExcelCsv();
    request.suggestedName = countReportFileBase(report_->filenameBase) + QStringLiteral(".csv");
    request.extension = QStringLiteral("csv");
    const std::shared_ptr<SaveFileDialog> dialog = container_->read(saveFileDialogProvider);
    QCoro::Task<std::optional<QString>> choosing = dialog->choosePath(this, request);
    // The bytes are fixed here and captured by value. If render() replaces report_ while the
    // dialog is open, the file still holds the report as it was when the button was pressed.
    const QByteArray bytes = QByteArray::fromStdString(countReportCsv(*report_));
    const auto failed = [this](std::exception_ptr error) {
        SnackBar::showError(this,
                            countFailureText(localizationsOf(this).inventoryCountSaveCsvFailed(), error));
    };
    startGuarded<std::optional<QString>>(
        this, std::move(choosing),
        [this, bytes, failed](std::optional<QString> path) {
            // No path, or one of blanks only, counts as a cancel and gives no message.
            if (!path || path->trimmed().isEmpty()) {
                return;
            }
            // The write runs inside the success callback, after the dialog's task is over, so its
            // exceptions are caught here and handed to the same handler as the dialog's own.
            try {
                writeFileReplacing(*path, bytes);
            } catch (...) {
                failed(std::current_exception());
                return;
            }
            SnackBar::show(this, localizationsOf(this).inventoryCountCsvSaved());
        },
        failed, "count report csv");
}

// Reads report_ at the moment of the call and returns an empty array when there is none, so a
// caller has to be ready for empty bytes.
QByteArray CountReportSheet::buildPdf() const {
    if (!report_) {
        return {};
    }
    const AppLocalizations& t = localizationsOf(this);
    // Matches on the start of the lower-cased locale name, so "ar" and "ar_EG" both choose the
    // Arabic fonts.
    const bool arabic = t.localeName.toLower().startsWith(QLatin1String("ar"));
    const pdf::FontFamilies fonts =
        loadPrintFonts(container_->read(inventoryCountPrintAssetsProvider), arabic);
    return buildCountReportPdf(*report_, t, fonts);
}

// Unlike the CSV, the PDF is not made up front: the dialog gets a function and the document is
// built from report_ whenever it is called.
void CountReportSheet::printPdf() {
    if (!report_) {
        return;
    }
    const std::shared_ptr<PdfPrintDialog> dialog = container_->read(pdfPrintDialogProvider);
    const QString name = countReportFileBase(report_->filenameBase) + QStringLiteral(".pdf");
    // The dialog may hold the function longer than the sheet lives. The QPointer turns null when
    // the sheet is destroyed, and the function then returns empty bytes instead of touching a dead
    // object.
    QPointer<CountReportSheet> self(this);
    QCoro::Task<bool> printing =
        dialog->printPdf(this, name, [self] { return self ? self->buildPdf() : QByteArray(); });
    startGuarded<bool>(
        this, std::move(printing),
        [this](bool) { SnackBar::show(this, localizationsOf(this).commonPrint()); },
        centralErrorHandler(container_), "count report print");
}

// The sheet is parented to the window of the calling widget and deletes itself once finished,
// however it was closed. It asks for 0.94 of the window's height, so 940 of 1000 pixels.
void showCountReportSheet(QWidget* context, ProviderContainer* container, const std::string& sessionId) {
    QWidget* window = context->window();
    auto* sheet = new CountReportSheet(container, sessionId, window);
    QObject::connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    placeCountBottomSheet(sheet, window, 0.94);
}

}  // namespace nelvo
