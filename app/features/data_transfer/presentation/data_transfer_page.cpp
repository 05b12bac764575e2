#include "features/data_transfer/presentation/data_transfer_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/data_transfer/data/data_transfer_providers.h"
#include "features/data_transfer/presentation/column_mapping_dialog.h"
#include "features/data_transfer/presentation/controllers/data_transfer_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/files/readable_zip.h"
#include "platform/files/save_file_dialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace nelvo {
namespace {

constexpr int kMaxWidth = 820;

// A rounded surface holding one of the page's cards.
class TransferCard final : public QWidget {
public:
    explicit TransferCard(QWidget* parent = nullptr) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(12);
    }
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCard(p, QRectF(rect()), {toQColor(tokens.surface), toQColor(tokens.border), 16});
    }
};

QLabel* wrapped(const QString& text, NelvoTextStyle style, NelvoTextTone tone = NelvoTextTone::primary) {
    auto* label = NelvoText::label(text, style);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    NelvoText::setTone(label, tone);
    // File names, fields and the service's messages are often Latin inside an Arabic screen.
    keepStartAligned(label);
    return label;
}

// One previewed row: its action, its line and name, and its errors.
QWidget* previewRowTile(const data_transfer::ImportPreviewRow& row, const AppLocalizations& texts) {
    const NelvoTheme& theme = NelvoTheme::current();
    QString action = texts.dataTransferActionError();
    QRgb colour = theme.colorScheme.error;
    if (row.action == "create") {
        action = texts.dataTransferActionCreate();
        colour = theme.colorScheme.primary;
    } else if (row.action == "update") {
        action = texts.dataTransferActionUpdate();
        colour = theme.colorScheme.tertiary != 0 ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
    }
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("dataTransferPreviewRow"));
    auto* rowLayout = new QHBoxLayout(tile);
    rowLayout->setContentsMargins(0, 4, 0, 4);
    rowLayout->setSpacing(12);
    auto* chip = new QLabel(action);
    chip->setObjectName(QStringLiteral("dataTransferRowAction"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setMinimumWidth(72);
    const QColor c = toQColor(colour);
    chip->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 36); border-radius: 10px;"
                       " padding: 2px 10px; font-weight: 600; }")
            .arg(c.name())
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue()));
    rowLayout->addWidget(chip, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QString title = texts.dataTransferRowLine(row.line);
    if (const auto label = data_transfer::previewRowLabel(row)) {
        title += QStringLiteral("  ") + QString::fromStdString(*label);
    }
    auto* titleLabel = wrapped(title, NelvoTextStyle::bodyMedium);
    titleLabel->setObjectName(QStringLiteral("dataTransferRowTitle"));
    text->addWidget(titleLabel);
    if (!row.errors.empty()) {
        QStringList errors;
        for (const std::string& e : row.errors) {
            errors << QString::fromStdString(e);
        }
        auto* errorLabel =
            wrapped(errors.join(QLatin1Char(' ')), NelvoTextStyle::bodySmall, NelvoTextTone::danger);
        errorLabel->setObjectName(QStringLiteral("dataTransferRowErrors"));
        text->addWidget(errorLabel);
    }
    rowLayout->addLayout(text, 1);
    return tile;
}

}  // namespace

DataTransferPage::DataTransferPage(ProviderContainer* container, QWidget* parent)
    : QScrollArea(parent), container_(container), controller_(new DataTransferController(container, this)) {
    setObjectName(QStringLiteral("DataTransferPage"));
    connect(controller_, &DataTransferController::changed, this, [this] { buildPreview(); });
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    build();
}

const std::string& DataTransferPage::importType() const {
    return controller_->type();
}

const std::optional<data_transfer::ImportPreview>& DataTransferPage::preview() const {
    return controller_->preview();
}

QString DataTransferPage::messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NelvoApiException& e) {
        // The service's own sentence for the user; without one, the status worded for the user.
        const QString message = e.message().trimmed();
        return message.isEmpty() || NelvoErrorText::looksLikeTechnicalDump(message)
                   ? NelvoErrorText::of(nullptr, error)
                   : message;
    } catch (const DataTransferError& e) {
        return e.message();
    } catch (...) {
        return NelvoErrorText::of(nullptr, error);
    }
}

void DataTransferPage::build() {
    const AppLocalizations& texts = localizationsOf(this);
    controls_.clear();
    auto* outer = new QWidget;
    outer->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(24, 24, 24, 24);
    auto* content = new QWidget;
    content->setMaximumWidth(kMaxWidth);
    centre->addStretch(1);
    centre->addWidget(content, 100);
    centre->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* title = wrapped(texts.dataTransferTitle(), NelvoTextStyle::headlineSmall);
    title->setObjectName(QStringLiteral("dataTransferTitle"));
    column->addWidget(title);
    column->addWidget(
        wrapped(texts.dataTransferSubtitle(), NelvoTextStyle::bodyMedium, NelvoTextTone::secondary));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("dataTransferProgress"));
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    progress_->setVisible(busy_);
    column->addWidget(progress_);

    auto* import = new TransferCard;
    import->setObjectName(QStringLiteral("dataTransferImportCard"));
    import->column()->addWidget(wrapped(texts.dataTransferImportTitle(), NelvoTextStyle::titleMedium));
    import->column()->addWidget(
        wrapped(texts.dataTransferImportBody(), NelvoTextStyle::bodyMedium, NelvoTextTone::secondary));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    types_ = new QButtonGroup(import);
    types_->setExclusive(true);
    const QString labels[] = {texts.productsMetric(), texts.navCustomers(), texts.dataTransferSuppliers()};
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    for (std::size_t i = 0; i < data_transfer::importTypes().size(); ++i) {
        const std::string& type = data_transfer::importTypes()[i];
        auto* segment = new QPushButton(labels[i]);
        segment->setObjectName(QStringLiteral("dataTransferType_") + QString::fromStdString(type));
        segment->setCheckable(true);
        segment->setFixedHeight(40);
        segment->setChecked(type == importType());
        segment->setCursor(Qt::PointingHandCursor);
        segment->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: 1px solid %1; padding: 8px 18px; background: transparent; color: %2;"
                " border-radius: 0; } QPushButton:checked { background: %3; color: %4; font-weight: 600; }"
                " QPushButton:disabled { color: %5; }")
                .arg(toQColor(tokens.borderStrong).name(), toQColor(tokens.textPrimary).name(),
                     toQColor(tokens.brandSoft).name(QColor::HexArgb), toQColor(tokens.brand).name(),
                     toQColor(tokens.textMuted).name()));
        types_->addButton(segment, static_cast<int>(i));
        segments->addWidget(segment);
        controls_.push_back(segment);
        connect(segment, &QPushButton::clicked, this, [this, type] { chooseType(type); });
    }
    segments->addStretch(1);
    import->column()->addLayout(segments);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* templateButton =
        new NelvoButton(texts.dataTransferDownloadTemplate(), NelvoButtonVariant::secondary);
    templateButton->setObjectName(QStringLiteral("dataTransferDownloadTemplate"));
    templateButton->setOnPressed([this] { downloadTemplate(); });
    auto* chooseButton = new NelvoButton(texts.dataTransferChooseFile(), NelvoButtonVariant::primary);
    chooseButton->setObjectName(QStringLiteral("dataTransferChooseFile"));
    chooseButton->setOnPressed([this] { chooseFile(); });
    buttons->addWidget(templateButton);
    buttons->addWidget(chooseButton);
    buttons->addStretch(1);
    controls_.push_back(templateButton);
    controls_.push_back(chooseButton);
    import->column()->addLayout(buttons);
    previewSection_ = new QWidget;
    previewSection_->setObjectName(QStringLiteral("dataTransferPreview"));
    previewColumn_ = new QVBoxLayout(previewSection_);
    previewColumn_->setContentsMargins(0, 8, 0, 0);
    previewColumn_->setSpacing(8);
    import->column()->addWidget(previewSection_);
    column->addWidget(import);

    auto* exportCard = new TransferCard;
    exportCard->setObjectName(QStringLiteral("dataTransferExportCard"));
    exportCard->column()->addWidget(wrapped(texts.dataTransferExportTitle(), NelvoTextStyle::titleMedium));
    exportCard->column()->addWidget(
        wrapped(texts.dataTransferExportBody(), NelvoTextStyle::bodyMedium, NelvoTextTone::secondary));
    auto* exportButton = new NelvoButton(texts.dataTransferExportButton(), NelvoButtonVariant::primary);
    exportButton->setObjectName(QStringLiteral("dataTransferExportButton"));
    exportButton->setOnPressed([this] { exportAll(); });
    controls_.push_back(exportButton);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(exportButton);
    exportRow->addStretch(1);
    exportCard->column()->addLayout(exportRow);
    column->addWidget(exportCard);
    column->addStretch(1);

    delete takeWidget();
    setWidget(outer);
    buildPreview();
}

void DataTransferPage::buildPreview() {
    const AppLocalizations& texts = localizationsOf(this);
    std::erase(controls_, static_cast<QAbstractButton*>(apply_));
    apply_ = nullptr;
    while (QLayoutItem* item = previewColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            std::erase_if(controls_, [w](QAbstractButton* b) { return b == w || w->isAncestorOf(b); });
            delete w;
        }
        delete item;
    }
    previewSection_->setVisible(preview().has_value());
    if (!preview()) {
        refreshEnabled();
        return;
    }
    const data_transfer::ImportPreview& p = *preview();
    auto* name = wrapped(QString::fromStdString(p.fileName), NelvoTextStyle::titleSmall);
    name->setObjectName(QStringLiteral("dataTransferFileName"));
    previewColumn_->addWidget(name);
    auto* summary = wrapped(texts.dataTransferSummary(p.createCount, p.updateCount, p.errorCount),
                            NelvoTextStyle::bodyMedium, NelvoTextTone::secondary);
    summary->setObjectName(QStringLiteral("dataTransferSummary"));
    previewColumn_->addWidget(summary);
    if (!p.ignoredColumns.empty()) {
        QStringList ignored;
        for (const std::string& c : p.ignoredColumns) {
            ignored << QString::fromStdString(c);
        }
        auto* label = wrapped(texts.dataTransferIgnoredColumns(ignored.join(QStringLiteral(", "))),
                              NelvoTextStyle::bodySmall, NelvoTextTone::muted);
        label->setObjectName(QStringLiteral("dataTransferIgnoredColumns"));
        previewColumn_->addWidget(label);
    }
    if (!p.columns.empty() && !p.fields.empty()) {
        auto* map =
            new NelvoButton(texts.dataTransferMapColumns(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
        map->setObjectName(QStringLiteral("dataTransferMapColumns"));
        map->setOnPressed([this] { mapColumns(); });
        controls_.push_back(map);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(map);
        rowLayout->addStretch(1);
        previewColumn_->addWidget(row);
    }
    for (const data_transfer::ImportPreviewRow& row : p.rows) {
        previewColumn_->addWidget(previewRowTile(row, texts));
    }
    const bool anything = p.createCount + p.updateCount >= 1;
    apply_ = new NelvoButton(anything ? texts.dataTransferApply() : texts.dataTransferNothingToApply(),
                             NelvoButtonVariant::primary);
    apply_->setObjectName(QStringLiteral("dataTransferApply"));
    apply_->setOnPressed([this] { applyPreview(); });
    controls_.push_back(apply_);
    auto* applyRow = new QWidget;
    auto* applyLayout = new QHBoxLayout(applyRow);
    applyLayout->setContentsMargins(0, 8, 0, 0);
    applyLayout->addWidget(apply_);
    applyLayout->addStretch(1);
    previewColumn_->addWidget(applyRow);
    refreshEnabled();
}

void DataTransferPage::refreshEnabled() {
    for (QAbstractButton* control : controls_) {
        control->setEnabled(!busy_);
    }
    if (apply_ && preview() && preview()->createCount + preview()->updateCount < 1) {
        apply_->setEnabled(false);
    }
    if (progress_) {
        progress_->setVisible(busy_);
    }
}

void DataTransferPage::setBusy(bool busy) {
    busy_ = busy;
    refreshEnabled();
}

void DataTransferPage::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        build();
    }
}

QCoro::Task<void> DataTransferPage::guarded(Action action) {
    QPointer<DataTransferPage> self(this);
    setBusy(true);
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        if (self) {
            NelvoToast::error(self.data(), messageOf(std::current_exception()));
        }
    }
    if (self) {
        self->setBusy(false);
    }
}

void DataTransferPage::startGuardedAction(Action action, const char* what) {
    if (busy_) {
        return;
    }
    startGuarded(this, guarded(std::move(action)), {}, {}, what);
}

void DataTransferPage::chooseType(const std::string& type) {
    if (busy_) {
        return;
    }
    if (QAbstractButton* chosen = types_->button(static_cast<int>(
            std::find(data_transfer::importTypes().begin(), data_transfer::importTypes().end(), type) -
            data_transfer::importTypes().begin()))) {
        chosen->setChecked(true);
    }
    controller_->setType(type);
}

void DataTransferPage::chooseFile() {
    QPointer<DataTransferPage> self(this);
    startGuardedAction(
        [self]() -> QCoro::Task<void> {
            const std::shared_ptr<OpenFileDialog> dialog =
                self->container_ ? self->container_->read(openFileDialogProvider)
                                 : std::make_shared<QtOpenFileDialog>();
            QCoro::Task<std::optional<ChosenFile>> picking =
                dialog->chooseFile(self.data(), {QStringLiteral("csv"), QStringLiteral("txt")});
            std::optional<ChosenFile> chosen = co_await std::move(picking);
            if (!self || !chosen) {
                co_return;
            }
            self->controller_->setFile(std::move(*chosen));
            QCoro::Task<void> previewing = self->runPreview(std::nullopt);
            co_await std::move(previewing);
        },
        "data_transfer.choose_file");
}

QCoro::Task<void> DataTransferPage::runPreview(std::optional<ImportColumnMapping> mapping) {
    QPointer<DataTransferPage> self(this);
    QCoro::Task<std::optional<DataTransferColumnsToMap>> reading =
        controller_->readPreview(std::move(mapping));
    std::optional<DataTransferColumnsToMap> ask = co_await std::move(reading);
    if (!self || !ask) {
        co_return;
    }
    NelvoToast::error(self.data(), messageOf(ask->error));
    QCoro::Task<void> asking = self->chooseColumns(std::move(ask->columns), std::move(ask->fields));
    co_await std::move(asking);
}

QCoro::Task<void> DataTransferPage::chooseColumns(std::vector<data_transfer::ImportColumn> columns,
                                                  std::vector<std::string> fields) {
    QPointer<DataTransferPage> self(this);
    auto* dialog = new ColumnMappingDialog(std::move(columns), std::move(fields), this);
    mappingDialog_ = dialog;
    auto answer = std::make_shared<std::optional<ImportColumnMapping>>();
    connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        if (result == QDialog::Accepted) {
            *answer = dialog->mapping();
        }
    });
    QCoro::Task<int> showing = showInWindowUntilFinished(this, dialog);
    co_await std::move(showing);
    if (!self || !*answer) {
        co_return;
    }
    ImportColumnMapping mapping = std::move(**answer);
    QCoro::Task<void> previewing = self->guarded([self, mapping]() -> QCoro::Task<void> {
        if (self) {
            QCoro::Task<void> again = self->runPreview(mapping);
            co_await std::move(again);
        }
    });
    co_await std::move(previewing);
}

void DataTransferPage::mapColumns() {
    if (!preview() || preview()->columns.empty() || preview()->fields.empty()) {
        return;
    }
    QPointer<DataTransferPage> self(this);
    std::vector<data_transfer::ImportColumn> columns = preview()->columns;
    std::vector<std::string> fields = preview()->fields;
    startGuardedAction(
        [self, columns, fields]() -> QCoro::Task<void> {
            if (self) {
                QCoro::Task<void> asking = self->chooseColumns(columns, fields);
                co_await std::move(asking);
            }
        },
        "data_transfer.map_columns");
}

void DataTransferPage::applyPreview() {
    if (!preview() || preview()->createCount + preview()->updateCount < 1) {
        return;
    }
    QPointer<DataTransferPage> self(this);
    startGuardedAction(
        [self]() -> QCoro::Task<void> {
            QCoro::Task<data_transfer::ImportResult> applying = self->controller_->applyPreview();
            const data_transfer::ImportResult result = co_await std::move(applying);
            if (!self) {
                co_return;
            }
            NelvoToast::success(self.data(),
                                localizationsOf(self.data())
                                    .dataTransferApplied(result.created, result.updated, result.skipped));
        },
        "data_transfer.apply");
}

void DataTransferPage::downloadTemplate() {
    QPointer<DataTransferPage> self(this);
    const std::string type = importType();
    startGuardedAction(
        [self, type]() -> QCoro::Task<void> {
            QCoro::Task<QByteArray> downloading = self->controller_->importTemplate(type);
            QByteArray bytes = co_await std::move(downloading);
            if (!self) {
                co_return;
            }
            QCoro::Task<std::optional<QString>> saving = self->save(
                std::move(bytes), QStringLiteral("nelvo-%1-template.csv").arg(QString::fromStdString(type)),
                QStringLiteral("csv"));
            co_await std::move(saving);
        },
        "data_transfer.template");
}

void DataTransferPage::exportAll() {
    QPointer<DataTransferPage> self(this);
    startGuardedAction(
        [self]() -> QCoro::Task<void> {
            // Only what opens as the promised archive is kept and announced as saved.
            QCoro::Task<QByteArray> downloading =
                self->controller_->exportArchive(localizationsOf(self.data()).dataTransferExportNotArchive());
            QByteArray bytes = co_await std::move(downloading);
            if (!self) {
                co_return;
            }
            QCoro::Task<std::optional<QString>> saving =
                self->save(std::move(bytes), self->controller_->exportFileName(), QStringLiteral("zip"));
            const std::optional<QString> path = co_await std::move(saving);
            if (self && path) {
                NelvoToast::success(self.data(), localizationsOf(self.data()).dataTransferExportSaved(*path));
            }
        },
        "data_transfer.export");
}

QCoro::Task<std::optional<QString>> DataTransferPage::save(QByteArray bytes, QString suggestedName,
                                                           QString extension) {
    const std::shared_ptr<SaveFileDialog> dialog =
        container_ ? container_->read(saveFileDialogProvider) : std::make_shared<QtSaveFileDialog>();
    QCoro::Task<std::optional<QString>> choosing =
        dialog->choosePath(this, SaveFileRequest{.suggestedName = suggestedName, .extension = extension});
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path || path->trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    // Written whole or not at all: a failed write leaves no partial file behind.
    writeFileReplacing(*path, bytes);
    co_return path;
}

namespace {

const PageRegistration kDataTransferPage{"DataTransferPage", [](const PageContext& context) -> QWidget* {
                                             return new DataTransferPage(context.container);
                                         }};

}  // namespace

}  // namespace nelvo
