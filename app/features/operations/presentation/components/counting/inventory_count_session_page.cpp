#include "features/operations/presentation/components/counting/inventory_count_session_page.h"

#include "core/async/start_guarded.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_sheet.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/pos_core/data/services/pos_scan_sound_service.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/store_config_provider.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

FormatContext formatOf(const QWidget* widget, ProviderContainer* container) {
    FormatContext format;
    format.locale = NelvoLocale::parse(localizationsOf(widget).localeName.toStdString());
    format.storeScope = container->read(activeStoreScopeProvider);
    return format;
}

QString plainNumber(double value) {
    return QString::number(value, 'g', 15);
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QDialog* makeDialog(QWidget* parent, const QString& title) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("countDecisionDialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleMedium, dialog));
    return dialog;
}

void addDialogButtons(QDialog* dialog, const QString& cancelText, const QString& confirmText,
                      std::function<bool()> mayConfirm) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new NelvoButton(cancelText, NelvoButtonVariant::ghost, NelvoButtonSize::sm, dialog);
    cancel->setObjectName(QStringLiteral("countDecisionCancel"));
    cancel->setOnPressed([dialog] { dialog->reject(); });
    auto* confirm = new NelvoButton(confirmText, NelvoButtonVariant::primary, NelvoButtonSize::sm, dialog);
    confirm->setObjectName(QStringLiteral("countDecisionConfirm"));
    confirm->setOnPressed([dialog, mayConfirm = std::move(mayConfirm)] {
        if (mayConfirm()) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    row->addWidget(cancel);
    row->addWidget(confirm);
    static_cast<QVBoxLayout*>(dialog->layout())->addLayout(row);
}

QPlainTextEdit* multiLine(QWidget* parent, const char* name) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 16);
    return field;
}

}  // namespace

void CountLineListModel::setLines(std::vector<InventoryCountLineRecord> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const InventoryCountLineRecord* CountLineListModel::lineAt(int row) const {
    return row >= 0 && row < static_cast<int>(lines_.size()) ? &lines_[static_cast<std::size_t>(row)]
                                                             : nullptr;
}

int CountLineListModel::rowOf(const std::string& lineId) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].id == lineId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CountLineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant CountLineListModel::data(const QModelIndex& index, int role) const {
    const InventoryCountLineRecord* line = lineAt(index.row());
    if (!line) {
        return {};
    }
    if (role == lineIdRole) {
        return QString::fromStdString(line->id);
    }
    if (role == Qt::DisplayRole) {
        const AppLocalizations& t = localizationsOf(this);
        FormatContext format;
        format.locale = NelvoLocale::parse(t.localeName.toStdString());
        QStringList text{QString::fromStdString(line->productName) + QStringLiteral("  —  ") +
                         lineStateLabel(t, line->countState)};
        const QString details =
            joinPresent({line->variantName, line->sku, line->primaryBarcode}, QStringLiteral(" · "));
        if (!details.isEmpty()) {
            text << details;
        }
        text << QStringLiteral("%1 %2 · %3 %4 · %5 %6 · %7 %8")
                    .arg(t.inventoryCountExpected(), formatQuantity(format, line->expectedQuantity),
                         t.inventoryCountCounted(),
                         line->countedQuantity ? formatQuantity(format, *line->countedQuantity)
                                               : QStringLiteral("-"),
                         t.inventoryCountVariance(), formatQuantity(format, line->discrepancyQuantity),
                         t.inventoryCountScanEvents(), QString::number(line->scanCount));
        return text.join(QLatin1Char('\n'));
    }
    if (role == Qt::BackgroundRole) {
        QColor tint = operationsToneColor(lineStateTone(line->countState));
        tint.setAlphaF(0.08);
        return tint;
    }
    return {};
}

CountSessionPage::CountSessionPage(ProviderContainer* container, std::string sessionId, bool canManage,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      sessionId_(std::move(sessionId)),
      canManage_(canManage),
      pending_(container->read(inventoryCountingIdFactoryProvider)) {
    setObjectName(QStringLiteral("countSessionPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    build();
    watching_ = container_->listen(inventoryCountSessionDetailProvider(sessionId_), this,
                                   [this](const auto&) { render(); });
    render();
}

const InventoryCountSessionRecord* CountSessionPage::session() const {
    return session_ ? &*session_ : nullptr;
}

void CountSessionPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setStyleSheet(QStringLiteral("#countSessionPage { background: %1; }")
                      .arg(QColor::fromRgba(tokens.background).name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // App bar.
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 12, 8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("countSessionBack"));
    back->setIcon(nelvoIcon(layoutDirection() == Qt::RightToLeft ? NelvoIconName::chevronRight
                                                                 : NelvoIconName::chevronLeft));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, &CountSessionPage::closeRequested);
    barRow->addWidget(back);
    barRow->addWidget(NelvoText::label(t.inventoryCountTab(), NelvoTextStyle::titleLarge, bar), 1);
    auto* report = new QToolButton(bar);
    report->setObjectName(QStringLiteral("countSessionReportAction"));
    report->setIcon(nelvoIcon(NelvoIconName::receipt));
    report->setToolTip(t.inventoryCountViewReport());
    report->setAutoRaise(true);
    connect(report, &QToolButton::clicked, this, &CountSessionPage::openReport);
    barRow->addWidget(report);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    content_ = new QVBoxLayout(body_);
    content_->setContentsMargins(16, 16, 16, 20);
    content_->setSpacing(12);

    loading_ = NelvoText::label(QStringLiteral("…"), NelvoTextStyle::titleLarge, body_);
    loading_->setObjectName(QStringLiteral("countSessionLoading"));
    static_cast<QLabel*>(loading_)->setAlignment(Qt::AlignCenter);
    content_->addWidget(loading_);
    errorBox_ = new QWidget(body_);
    errorBox_->setLayout(new QVBoxLayout);
    errorBox_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(errorBox_);

    headerCard_ = new QWidget(body_);
    headerCard_->setLayout(new QVBoxLayout);
    headerCard_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(headerCard_);
    actions_ = new QWidget(body_);
    actions_->setObjectName(QStringLiteral("countSessionActions"));
    new WrapLayout(actions_, 10, 10);
    actions_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(actions_);

    // Fast scan.
    auto* scanSurface =
        new CountSectionSurface(t.inventoryCountFastScan(), t.inventoryCountScannerReady(), body_);
    fastScan_ = scanSurface;
    fastScan_->setObjectName(QStringLiteral("countFastScan"));
    auto* scanRow = new QHBoxLayout;
    scanRow->setSpacing(12);
    scanCode_ = new QLineEdit(scanSurface);
    scanCode_->setObjectName(QStringLiteral("countScanCode"));
    scanCode_->setPlaceholderText(QStringLiteral("Scan barcode"));
    scanCode_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    connect(scanCode_, &QLineEdit::returnPressed, this, &CountSessionPage::submitScan);
    scanRow->addWidget(scanCode_, 1);
    scanQuantity_ = new TextController(QStringLiteral("1"), this);
    auto* quantity = new FormattedNumberField(scanQuantity_, scanSurface);
    quantity->setObjectName(QStringLiteral("countScanQuantity"));
    quantity->setLabel(t.inventoryCountScanQuantity());
    quantity->setDecimalPlaces(2);
    quantity->setRequired(false);
    quantity->setFixedWidth(110);
    quantity->setOnSubmitted([this](const QString&) { submitScan(); });
    scanRow->addWidget(quantity);
    scanButton_ = new NelvoButton(t.inventoryCountFastScan(), NelvoButtonVariant::primary,
                                  NelvoButtonSize::md, scanSurface);
    scanButton_->setObjectName(QStringLiteral("countScanSubmit"));
    scanButton_->setIcon(nelvoIcon(NelvoIconName::check));
    scanButton_->setOnPressed([this] { submitScan(); });
    scanRow->addWidget(scanButton_);
    scanSurface->body()->addLayout(scanRow);
    content_->addWidget(fastScan_);

    // Line filter.
    auto* filter = new QWidget(body_);
    auto* filterColumn = new QVBoxLayout(filter);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    lineSearch_ = new QLineEdit(filter);
    lineSearch_->setObjectName(QStringLiteral("countLineSearch"));
    lineSearch_->setPlaceholderText(t.inventoryCountLineSearch());
    lineSearch_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    connect(lineSearch_, &QLineEdit::textChanged, this, [this](const QString&) { renderLines(); });
    filterColumn->addWidget(lineSearch_);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const std::pair<std::string, QString> states[] = {{"all", t.commonAll()},
                                                      {"pending", t.inventoryCountPending()},
                                                      {"discrepancy", t.inventoryCountDiscrepancyOnly()},
                                                      {"matched", t.inventoryCountMatched()},
                                                      {"shortage", t.inventoryCountShortage()},
                                                      {"overstock", t.inventoryCountOverstock()}};
    for (const auto& [value, label] : states) {
        auto* chip = new QPushButton(label, filter);
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("countState_") + QString::fromStdString(value));
        const std::string state = value;
        connect(chip, &QPushButton::clicked, this, [this, state] { setStateFilter(state); });
        chips->addWidget(chip);
        stateChips_.emplace_back(value, chip);
    }
    chips->addStretch(1);
    filterColumn->addLayout(chips);
    content_->addWidget(filter);

    // Lines and the manual count of the chosen one.
    auto* linesRow = new QHBoxLayout;
    linesRow->setSpacing(16);
    auto* linesColumn = new QVBoxLayout;
    lines_ = new CountLineListModel(this);
    lineList_ = new QListView(body_);
    lineList_->setObjectName(QStringLiteral("countLineList"));
    lineList_->setModel(lines_);
    lineList_->setUniformItemSizes(true);
    lineList_->setSpacing(5);
    lineList_->setMinimumHeight(320);
    connect(lineList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (const InventoryCountLineRecord* line = lines_->lineAt(index.row())) {
                    selectLine(line->id);
                }
            });
    linesColumn->addWidget(lineList_);
    linesEmpty_ = new QLabel(
        t.inventoryNoRecords() + QLatin1Char('\n') + t.inventoryCountNoLinesMatchSubtitle(), body_);
    linesEmpty_->setObjectName(QStringLiteral("countLinesEmpty"));
    linesEmpty_->setAlignment(Qt::AlignCenter);
    linesEmpty_->setMinimumHeight(160);
    linesColumn->addWidget(linesEmpty_);
    linesRow->addLayout(linesColumn, 1);
    entry_ = new QWidget(body_);
    entry_->setObjectName(QStringLiteral("countLineEntry"));
    entry_->setFixedWidth(220);
    auto* entryColumn = new QVBoxLayout(entry_);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryTitle_ = countInlineLabel(QString(), entry_);
    entryTitle_->setWordWrap(true);
    entryColumn->addWidget(entryTitle_);
    manualCount_ = new TextController(QString(), this);
    manualField_ = new FormattedNumberField(manualCount_, entry_);
    manualField_->setObjectName(QStringLiteral("countManualCount"));
    manualField_->setLabel(t.inventoryCountManualCount());
    manualField_->setDecimalPlaces(2);
    manualField_->setRequired(false);
    manualField_->setOnSubmitted([this](const QString&) { saveSelectedLine(); });
    entryColumn->addWidget(manualField_);
    saveLine_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::secondary, NelvoButtonSize::md, entry_);
    saveLine_->setObjectName(QStringLiteral("countSaveLine"));
    saveLine_->setIcon(nelvoIcon(NelvoIconName::check));
    saveLine_->setOnPressed([this] { saveSelectedLine(); });
    entryColumn->addWidget(saveLine_);
    entryColumn->addStretch(1);
    linesRow->addWidget(entry_, 0, Qt::AlignTop);
    content_->addLayout(linesRow);

    auto* activity = new CountSectionSurface(t.inventoryCountRecentActivity(),
                                             t.inventoryCountRecentActivitySubtitle(), body_);
    activity->setObjectName(QStringLiteral("countSessionActivity"));
    activitySlot_ = activity->body();
    content_->addWidget(activity);
    content_->addStretch(1);
    scroll->setWidget(body_);
    outer->addWidget(scroll, 1);
}

std::vector<CountSessionAction> CountSessionPage::shownActions() const {
    const InventoryCountSessionRecord* current = session();
    return current ? countSessionActions(canManage_, current->status, current->remainingLines)
                   : std::vector<CountSessionAction>{CountSessionAction::viewReport};
}

void CountSessionPage::render() {
    const auto value = container_->read(inventoryCountSessionDetailProvider(sessionId_));
    // While the session is read again the last answer stays on screen.
    if (const InventoryCountSessionRecord* fresh = value.valueOrNull()) {
        session_ = *fresh;
    }
    const InventoryCountSessionRecord* current = session();
    clearLayout(errorBox_->layout());
    const bool failed = value.hasError() && !value.isLoading();
    loading_->setVisible(!current && !failed);
    for (int i = 1; i < content_->count(); ++i) {
        if (QWidget* w = content_->itemAt(i)->widget(); w && w != errorBox_) {
            w->setVisible(current && !failed);
        }
    }
    lineList_->setVisible(current && !failed);
    entry_->setVisible(current && !failed);
    linesEmpty_->setVisible(false);
    if (failed) {
        errorBox_->layout()->addWidget(countErrorCard(value.error(), errorBox_));
        return;
    }
    if (!current) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const OperationsTone tone = sessionStatusTone(current->status);
    const QColor color = operationsToneColor(tone);

    clearLayout(headerCard_->layout());
    auto* card = new QFrame(headerCard_);
    card->setObjectName(QStringLiteral("countSessionHeader"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#countSessionHeader { border: 1px solid %1; border-radius: 16px; }")
                            .arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    QLabel* name = countInlineLabel(QString::fromStdString(current->name), card);
    name->setObjectName(QStringLiteral("countSessionName"));
    names->addWidget(name);
    QLabel* number =
        NelvoText::label(QString::fromStdString(current->sessionNumber), NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(number, NelvoTextTone::secondary);
    names->addWidget(number);
    top->addLayout(names, 1);
    QLabel* pill = countStatusPill(sessionStatusLabel(t, current->status), tone, card);
    pill->setObjectName(QStringLiteral("countSessionStatus"));
    top->addWidget(pill, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* progressRow = new QHBoxLayout;
    QLabel* percent =
        NelvoText::label(wholePercentText(current->progressPercentage), NelvoTextStyle::headlineSmall, card);
    percent->setStyleSheet(QStringLiteral("color: %1; font-weight: 800;").arg(color.name()));
    progressRow->addWidget(percent);
    progressRow->addWidget(NelvoText::label(t.inventoryCountComplete(), NelvoTextStyle::bodyMedium, card));
    progressRow->addStretch(1);
    column->addLayout(progressRow);
    column->addWidget(countProgressBar(barFill(current->progressPercentage, 100), tone, card));
    auto* stats = new QWidget(card);
    auto* flow = new WrapLayout(stats, 10, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(
        countMiniStat(t.inventoryCountAccuracy(), wholePercentText(current->accuracyPercentage), stats));
    flow->addWidget(
        countMiniStat(t.inventoryCountDiscrepancies(), QString::number(current->discrepancyLines), stats));
    flow->addWidget(
        countMiniStat(t.inventoryCountDuration(), formatDuration(current->durationSeconds), stats));
    column->addWidget(stats);
    headerCard_->layout()->addWidget(card);

    renderActions(*current);
    const bool editable = countSessionEditable(canManage_, current->status);
    fastScan_->setVisible(editable);
    renderLines();
    renderActivity(*current);
}

void CountSessionPage::renderActions(const InventoryCountSessionRecord& current) {
    const AppLocalizations& t = localizationsOf(this);
    // The buttons go later: this may run inside the press of one of them.
    clearLayout(actions_->layout());
    for (const CountSessionAction action :
         countSessionActions(canManage_, current.status, current.remainingLines)) {
        QString text;
        NelvoButtonVariant variant = NelvoButtonVariant::secondary;
        std::function<void()> press;
        QString name;
        switch (action) {
            case CountSessionAction::start:
                text = t.inventoryCountStartSession();
                name = QStringLiteral("start");
                press = [this] { changeStatus("active"); };
                break;
            case CountSessionAction::pause:
                text = t.inventoryCountPauseSession();
                name = QStringLiteral("pause");
                press = [this] { changeStatus("paused"); };
                break;
            case CountSessionAction::resume:
                text = t.inventoryCountResumeSession();
                name = QStringLiteral("resume");
                press = [this] { changeStatus("active"); };
                break;
            case CountSessionAction::complete:
                text = t.inventoryCountCompleteSession();
                name = QStringLiteral("complete");
                press = [this] { completeSession(); };
                break;
            case CountSessionAction::approve:
                text = t.inventoryCountApproveAdjustments();
                name = QStringLiteral("approve");
                variant = NelvoButtonVariant::primary;
                press = [this] { approveSession(); };
                break;
            case CountSessionAction::reject:
                text = t.inventoryCountRejectSession();
                name = QStringLiteral("reject");
                press = [this] { decideSession("reject"); };
                break;
            case CountSessionAction::cancel:
                text = t.inventoryCountCancelSession();
                name = QStringLiteral("cancel");
                variant = NelvoButtonVariant::ghost;
                press = [this] { decideSession("cancel"); };
                break;
            case CountSessionAction::viewReport:
                text = t.inventoryCountViewReport();
                name = QStringLiteral("report");
                press = [this] { openReport(); };
                break;
        }
        auto* button = new NelvoButton(text, variant, NelvoButtonSize::sm, actions_);
        button->setObjectName(QStringLiteral("countAction_") + name);
        button->setOnPressed(std::move(press));
        button->setEnabled(action == CountSessionAction::viewReport || !busy_);
        actions_->layout()->addWidget(button);
    }
}

void CountSessionPage::renderLines() {
    const InventoryCountSessionRecord* current = session();
    if (!current) {
        return;
    }
    for (const auto& [value, chip] : stateChips_) {
        chip->setChecked(value == stateFilter_);
    }
    std::vector<InventoryCountLineRecord> shown;
    for (const InventoryCountLineRecord* line :
         filterCountLines(current->lines, lineSearch_->text(), stateFilter_)) {
        shown.push_back(*line);
    }
    const bool empty = shown.empty();
    lines_->setLines(std::move(shown));
    lineList_->setVisible(!empty);
    linesEmpty_->setVisible(empty);
    if (selectedLineId_) {
        const int row = lines_->rowOf(*selectedLineId_);
        if (row >= 0) {
            lineList_->setCurrentIndex(lines_->index(row));
        }
    }
    renderEntry();
}

void CountSessionPage::renderEntry() {
    const InventoryCountSessionRecord* current = session();
    const InventoryCountLineRecord* line = nullptr;
    if (current && selectedLineId_) {
        for (const InventoryCountLineRecord& candidate : current->lines) {
            if (candidate.id == *selectedLineId_) {
                line = &candidate;
            }
        }
    }
    const bool editable = current && countSessionEditable(canManage_, current->status);
    entryTitle_->setText(line ? QString::fromStdString(line->productName) : QString());
    // The typed count stays while the service's count for the line is unchanged.
    if (line && (!shownCount_ || *shownCount_ != line->countedQuantity)) {
        manualCount_->setText(line->countedQuantity ? plainNumber(*line->countedQuantity) : QString());
        shownCount_ = line->countedQuantity;
    }
    manualField_->setEnabled(editable && line && !savingLine_);
    saveLine_->setEnabled(editable && line && !savingLine_);
    saveLine_->setLoading(savingLine_);
}

void CountSessionPage::renderActivity(const InventoryCountSessionRecord& current) {
    const AppLocalizations& t = localizationsOf(this);
    clearLayout(activitySlot_);
    if (current.recentEvents.empty()) {
        activitySlot_->addWidget(
            countEmptyState(t.inventoryCountNoEvents(), t.inventoryCountNoEventsSubtitle(), body_));
        return;
    }
    const FormatContext format = formatOf(this, container_);
    for (const InventoryCountEventRecord& event : current.recentEvents) {
        auto* row = new QWidget(body_);
        row->setObjectName(QStringLiteral("countEventRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        texts->addWidget(countInlineLabel(eventLabel(t, event), row));
        QStringList meta;
        if (event.actorName && !event.actorName->empty()) {
            meta << QString::fromStdString(*event.actorName);
        }
        if (event.occurredAt) {
            meta << formatDateTime(format, event.occurredAt);
        }
        if (!meta.isEmpty()) {
            QLabel* sub = NelvoText::label(meta.join(QStringLiteral(" · ")), NelvoTextStyle::bodySmall, row);
            NelvoText::setTone(sub, NelvoTextTone::secondary);
            texts->addWidget(sub);
        }
        line->addLayout(texts, 1);
        if (event.quantityDelta != 0) {
            line->addWidget(countInlineLabel(formatQuantity(format, event.quantityDelta), row));
        }
        activitySlot_->addWidget(row);
    }
}

void CountSessionPage::setStateFilter(const std::string& state) {
    stateFilter_ = state;
    renderLines();
}

void CountSessionPage::setLineSearch(const QString& text) {
    lineSearch_->setText(text);
}

void CountSessionPage::selectLine(const std::string& lineId) {
    if (selectedLineId_ != lineId) {
        selectedLineId_ = lineId;
        shownCount_.reset();
    }
    renderEntry();
}

void CountSessionPage::setBusy(bool busy) {
    busy_ = busy;
    scanButton_->setEnabled(!busy);
    if (const InventoryCountSessionRecord* current = session()) {
        renderActions(*current);
    }
}

void CountSessionPage::submitScan() {
    if (busy_) {
        return;
    }
    const std::optional<CountScanInput> scan = readCountScan(scanCode_->text(), scanQuantity_->text());
    if (!scan) {
        return;
    }
    setBusy(true);
    const std::string operationId = pending_.operationIdFor(*scan);
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    QCoro::Task<InventoryCountScanResult> scanning =
        actions->scanInventoryCountSession(sessionId_, countScanBody(*scan, operationId));
    const CountScanInput sent = *scan;
    startGuarded<InventoryCountScanResult>(
        this, std::move(scanning),
        [this, sent](InventoryCountScanResult result) {
            const AppLocalizations& t = localizationsOf(this);
            pending_.settle();
            if (result.status != "ambiguous") {
                setBusy(false);
            }
            if (result.status == "matched") {
                container_->read(posScanSoundServiceProvider)->playSuccessUnawaited();
                scanCode_->clear();
                scanCode_->setFocus();
                SnackBar::show(this, t.inventoryCountScanMatched(
                                         result.line ? QString::fromStdString(result.line->productName)
                                                     : QString::fromStdString(sent.code)));
            } else if (result.status == "ambiguous") {
                showAmbiguousSheet(std::move(result.candidates), sent.quantity);
            } else {
                SnackBar::showError(this, t.inventoryCountScanNotFound());
            }
        },
        [this](std::exception_ptr error) {
            setBusy(false);
            SnackBar::showError(this, countFailureText(localizationsOf(this).posCoreTryAgain(), error));
        },
        "count scan");
}

void CountSessionPage::showAmbiguousSheet(std::vector<InventoryCountLineRecord> candidates, double quantity) {
    const AppLocalizations& t = localizationsOf(this);
    auto* sheet = new QDialog(window());
    sheet->setObjectName(QStringLiteral("countAmbiguousSheet"));
    sheet->setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    sheet->setStyleSheet(
        QStringLiteral("#countAmbiguousSheet { background: %1; border-top-left-radius: 20px; "
                       "border-top-right-radius: 20px; }")
            .arg(QColor::fromRgba(NelvoTheme::current().tokens.surface).name()));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(
        countSheetHeader(t.inventoryCountScanAmbiguous(), t.inventoryCountScanAmbiguousSubtitle(), sheet));
    auto chosen = std::make_shared<std::optional<InventoryCountLineRecord>>();
    for (const InventoryCountLineRecord& candidate : candidates) {
        auto* button = new QPushButton(sheet);
        button->setObjectName(QStringLiteral("countCandidate_") + QString::fromStdString(candidate.id));
        button->setText(QString::fromStdString(candidate.productName) + QLatin1Char('\n') +
                        joinPresent({candidate.variantName, candidate.sku}, QStringLiteral(" · ")));
        button->setMinimumHeight(52);
        connect(button, &QPushButton::clicked, sheet, [sheet, chosen, candidate] {
            *chosen = candidate;
            sheet->accept();
        });
        column->addWidget(button);
    }
    column->addStretch(1);
    QPointer<CountSessionPage> self(this);
    connect(sheet, &QDialog::finished, this, [self, sheet, chosen, quantity](int) {
        sheet->deleteLater();
        if (self) {
            self->setBusy(false);
        }
        if (self && *chosen) {
            const InventoryCountLineRecord& line = **chosen;
            self->saveLineCount(line.id, line.countedQuantity.value_or(0) + quantity, "scanner");
        }
    });
    const int height = std::min(window()->height(), 160 + static_cast<int>(candidates.size()) * 62);
    placeCountBottomSheet(sheet, window(), static_cast<double>(height) / std::max(1, window()->height()));
}

void CountSessionPage::saveSelectedLine() {
    const InventoryCountSessionRecord* current = session();
    if (!current || !selectedLineId_ || savingLine_ || !countSessionEditable(canManage_, current->status)) {
        return;
    }
    const std::optional<double> counted = parsePlainNumber(manualCount_->text().trimmed());
    if (!counted || *counted < 0) {
        return;
    }
    saveLineCount(*selectedLineId_, *counted, "manual");
}

void CountSessionPage::saveLineCount(const std::string& lineId, double counted,
                                     const std::string& countSource) {
    const bool manual = countSource == "manual";
    if (manual) {
        savingLine_ = true;
        renderEntry();
    }
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    QCoro::Task<InventoryCountSessionRecord> saving =
        actions->updateInventoryCountLine(sessionId_, lineId, countLineBody(counted, countSource));
    startGuarded<InventoryCountSessionRecord>(
        this, std::move(saving),
        [this, manual](InventoryCountSessionRecord) {
            if (manual) {
                savingLine_ = false;
                renderEntry();
            }
            SnackBar::show(this, localizationsOf(this).inventoryCountLineSaved());
        },
        [this, manual](std::exception_ptr error) {
            if (manual) {
                savingLine_ = false;
                renderEntry();
            }
            SnackBar::showError(this, countFailureText(localizationsOf(this).posCoreTryAgain(), error));
        },
        "count line save");
}

void CountSessionPage::runSessionTask(QCoro::Task<InventoryCountSessionRecord> task, QString failureLabel,
                                      bool closeOnSuccess, QString successText) {
    setBusy(true);
    startGuarded<InventoryCountSessionRecord>(
        this, std::move(task),
        [this, closeOnSuccess, successText](InventoryCountSessionRecord) {
            setBusy(false);
            if (!successText.isEmpty()) {
                SnackBar::show(this, successText);
            }
            if (closeOnSuccess) {
                emit closeRequested();
            }
        },
        [this, failureLabel](std::exception_ptr error) {
            setBusy(false);
            SnackBar::showError(this, countFailureText(failureLabel, error));
        },
        "count session action");
}

void CountSessionPage::changeStatus(const std::string& status) {
    if (busy_) {
        return;
    }
    Json body = Json::object();
    body["status"] = status;
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    runSessionTask(actions->updateInventoryCountSession(sessionId_, std::move(body)),
                   localizationsOf(this).posCoreTryAgain(), false, {});
}

void CountSessionPage::completeSession() {
    if (busy_) {
        return;
    }
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    runSessionTask(actions->completeInventoryCountSession(sessionId_),
                   localizationsOf(this).inventoryCountCountAllLinesFirst(), false, {});
}

void CountSessionPage::decideSession(const std::string& action) {
    if (busy_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const QString title =
        action == "reject" ? t.inventoryCountRejectSession() : t.inventoryCountCancelSession();
    QDialog* dialog = makeDialog(this, title);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(countInlineLabel(t.inventoryCountDecisionReason(), dialog));
    QPlainTextEdit* reason = multiLine(dialog, "countDecisionReason");
    layout->addWidget(reason);
    addDialogButtons(dialog, t.commonCancel(), title,
                     [reason] { return !reason->toPlainText().trimmed().isEmpty(); });
    QPointer<CountSessionPage> self(this);
    connect(dialog, &QDialog::finished, this, [self, reason, action](int result) {
        const QString text = reason->toPlainText().trimmed();
        if (!self || result != QDialog::Accepted || text.isEmpty()) {
            return;
        }
        const std::shared_ptr<OperationsActions> actions = self->container_->read(operationsActionsProvider);
        self->runSessionTask(
            actions->decideInventoryCountSession(self->sessionId_, action, text.toStdString()),
            localizationsOf(self).posCoreTryAgain(), true, {});
    });
    dialog->open();
    reason->setFocus();
}

void CountSessionPage::approveSession() {
    if (busy_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    QDialog* dialog = makeDialog(this, t.inventoryCountApproveAdjustments());
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(countInlineLabel(t.inventoryCountReasonCode(), dialog));
    auto* code = new QLineEdit(QStringLiteral("inventory_count_approval"), dialog);
    code->setObjectName(QStringLiteral("countApprovalCode"));
    layout->addWidget(code);
    layout->addWidget(countInlineLabel(t.inventoryCountApprovalNote(), dialog));
    QPlainTextEdit* note = multiLine(dialog, "countApprovalNote");
    layout->addWidget(note);
    addDialogButtons(dialog, t.commonCancel(), t.inventoryCountApproveAdjustments(), [] { return true; });
    QPointer<CountSessionPage> self(this);
    connect(dialog, &QDialog::finished, this, [self, code, note](int result) {
        if (!self || result != QDialog::Accepted) {
            return;
        }
        const std::shared_ptr<OperationsActions> actions = self->container_->read(operationsActionsProvider);
        self->runSessionTask(actions->approveInventoryCountSession(
                                 self->sessionId_, countApprovalBody(code->text(), note->toPlainText())),
                             localizationsOf(self).posCoreTryAgain(), false,
                             localizationsOf(self).inventoryCountApprovedApplied());
    });
    dialog->open();
}

void CountSessionPage::openReport() {
    showCountReportSheet(this, container_, sessionId_);
}

FullScreenDialogRoute* openCountSessionPage(QWidget* context, ProviderContainer* container,
                                            const std::string& sessionId, bool canManage) {
    auto* page = new CountSessionPage(container, sessionId, canManage);
    auto* route = new FullScreenDialogRoute(context->window(), page);
    QObject::connect(page, &CountSessionPage::closeRequested, route, [route] {
        if (!route->isClosing()) {
            route->close();
        }
    });
    return route;
}

}  // namespace nelvo
