#include "features/documents/presentation/pages/documents_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/root/page_registry.h"
#include "core/search/search_query_debouncer.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/data/repositories/documents_repository.h"
#include "features/documents/domain/services/documents_list_rules.h"
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/documents/presentation/components/document_detail_sheet.h"
#include "features/documents/presentation/components/document_editor_sheet.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/document_card_delegate.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "features/notifications/notifications.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

constexpr const char* kSearchAction = "search.focus.page.documents";

const std::array<const char*, 6> kTypes{"invoice",       "quotation", "proforma_invoice",
                                        "delivery_note", "receipt",   "stock_transfer_note"};
const std::array<const char*, 15> kStatuses{
    "draft",      "sent",       "accepted", "confirmed", "converted",           "issued",
    "paid",       "cancelled",  "voided",   "delivered", "partially_delivered", "overdue",
    "in_transit", "dispatched", "received"};

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

FormatContext formatFor(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

std::optional<std::string> chosenValue(const QComboBox* picker) {
    const QString value = picker->currentData().toString();
    return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
}

void choose(QComboBox* picker, const std::optional<std::string>& value) {
    const int index = picker->findData(value ? qtext(*value) : QString());
    picker->setCurrentIndex(index < 0 ? 0 : index);
}

QLabel* bannerLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(16);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; }")
            .arg(QColor::fromRgba(tokens.dangerSoft).name(), QColor::fromRgba(tokens.danger).name()));
    return label;
}

QWidget* labelled(QWidget* parent, const QString& caption, QWidget* control) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (!caption.isEmpty()) {
        QLabel* label = NelvoText::label(caption, NelvoTextStyle::labelSmall, holder);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        column->addWidget(label);
    }
    column->addWidget(control);
    return holder;
}

constexpr std::chrono::milliseconds kSearchSummaryDelay{250};

}  // namespace

DocumentsPage::DocumentsPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("documentsPage"));
    build();
    if (container_) {
        summaryReader_ = std::make_shared<DocumentsSummaryReader>(container_->read(appDatabaseProvider));
        watching_.push_back(
            container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
        watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts(true);
            render();
        }));
        watching_.push_back(container_->listen(activeBranchIdProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
        }));
        searchSummaryDelay_ =
            std::make_unique<SearchQueryDebouncer>(makeQtOneShotTimer(), kSearchSummaryDelay);
        watching_.push_back(container_->listen(documentSearchProvider, this, [this](const auto&) {
            applyQueries();
            // The counts shown stay until the paused search's are in; no count of a text typed
            // past is read.
            documentsPartWatch_.reset();
            searchSummaryDelay_->call([this] { watchSummaryParts(); });
            render();
        }));
        watching_.push_back(container_->listen(documentTypeFilterProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
            render();
        }));
        watching_.push_back(container_->listen(documentStatusFilterProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
            render();
        }));
        watching_.push_back(container_->listen(documentCustomerFilterProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
        }));
        watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this,
                                               [this](const auto&) { renderHeader(); }));
    }
    render();
    // The lists and the summary are read once the page has been drawn, so its frame shows at once.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

DocumentsPage::~DocumentsPage() = default;

void DocumentsPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    // One scrolling column; the results below the grid and the filters are as tall as the view, so
    // scrolling down brings both lists fully into it.
    scroll_ = new QScrollArea(gate_);
    scroll_->setObjectName(QStringLiteral("documentsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    scroll_->setWidget(content);
    scroll_->viewport()->installEventFilter(this);
    gate_->addWidget(scroll_);
    accessText_ = operationsCentredText(gate_, QStringLiteral("documentsNoAccess"));
    accessText_->setText(t.invoicesNoAccessDocuments());
    gate_->addWidget(accessText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(12);
    column->addWidget(buildHeader(content));
    column->addWidget(buildSummary(content));
    column->addWidget(buildFilters(content));
    column->addWidget(buildResults(content), 1);
}

QWidget* DocumentsPage::buildHeader(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = NelvoText::label(t.invoicesDocumentsTitle(), NelvoTextStyle::headlineSmall, header);
    title_->setObjectName(QStringLiteral("documentsTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    subtitle_ = NelvoText::label(t.invoicesDocumentsSubtitle(), NelvoTextStyle::bodyMedium, header);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    subtitle_->setWordWrap(true);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);
    refreshButton_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    refreshButton_->setObjectName(QStringLiteral("documentsRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed([this] { runRefresh(); });
    row->addWidget(refreshButton_, 0, Qt::AlignTop);
    newButton_ = new NelvoButton(t.invoicesNewDocument(), NelvoButtonVariant::primary, NelvoButtonSize::md);
    newButton_->setObjectName(QStringLiteral("documentsNew"));
    newButton_->setIcon(nelvoIcon(NelvoIconName::add));
    newButton_->setOnPressed([this] { openEditor(); });
    if (container_) {
        attachShortcutTooltip(container_, newButton_, "documents.new",
                              [this] { return localizationsOf(this).invoicesNewDocument(); });
    }
    row->addWidget(newButton_, 0, Qt::AlignTop);
    return header;
}

QWidget* DocumentsPage::buildSummary(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    summaryStack_ = new QStackedWidget(parent);
    summaryStack_->setObjectName(QStringLiteral("documentsSummary"));
    summaryProgress_ = new QProgressBar(summaryStack_);
    summaryProgress_->setObjectName(QStringLiteral("documentsSummaryProgress"));
    summaryProgress_->setRange(0, 0);
    summaryProgress_->setTextVisible(false);
    summaryProgress_->setFixedHeight(4);
    auto* progressHolder = new QWidget(summaryStack_);
    auto* progressColumn = new QVBoxLayout(progressHolder);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->addWidget(summaryProgress_);
    progressColumn->addStretch(1);
    summaryStack_->addWidget(progressHolder);
    summaryErrorHolder_ = new QWidget(summaryStack_);
    auto* summaryErrorRow = new QHBoxLayout(summaryErrorHolder_);
    summaryErrorRow->setContentsMargins(0, 0, 0, 0);
    summaryError_ = bannerLabel(summaryErrorHolder_, QStringLiteral("documentsSummaryError"));
    summaryErrorRow->addWidget(summaryError_, 1);
    summaryRetry_ =
        new NelvoButton(localizationsOf(this).shellRetry(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
    summaryRetry_->setObjectName(QStringLiteral("documentsSummaryRetry"));
    summaryRetry_->setOnPressed([this] { runRefresh(); });
    summaryErrorRow->addWidget(summaryRetry_, 0, Qt::AlignVCenter);
    summaryStack_->addWidget(summaryErrorHolder_);
    grid_ = new QWidget(summaryStack_);
    grid_->setObjectName(QStringLiteral("documentsSummaryGrid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(12);
    const std::array<QString, 7> labels{t.invoicesAllDocuments(),    t.docInvoices(),
                                        t.invoicesOpenReceivables(), t.invoicesQuotations(),
                                        t.invoicesProformas(),       t.invoicesDeliveryNotes(),
                                        t.transfersTitle()};
    const std::array<QRgb, 7> accents{0xFF334155, 0xFF187D79, 0xFFB3741F, 0xFF2851A3,
                                      0xFF7048E8, 0xFFB1452F, 0xFF3A7A40};
    const std::array<NelvoIconName, 7> icons{
        NelvoIconName::dashboard, NelvoIconName::receipt, NelvoIconName::warning, NelvoIconName::info,
        NelvoIconName::receipt,   NelvoIconName::box,     NelvoIconName::sync};
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i] = new MetricCard(labels[i], QStringLiteral("0"), nelvoIcon(icons[i]), accents[i], grid_);
        cards_[i]->setObjectName(QStringLiteral("documentsMetric%1").arg(i));
    }
    summaryStack_->addWidget(grid_);
    return summaryStack_;
}

QWidget* DocumentsPage::buildFilters(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    filterCard_ = new QFrame(parent);
    filterCard_->setObjectName(QStringLiteral("documentsFilterCard"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    filterCard_->setStyleSheet(
        QStringLiteral("#documentsFilterCard { background: %1; border: 1px solid %2; "
                       "border-radius: 16px; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* wrap = new WrapLayout(filterCard_, 12, 8);
    wrap->setContentsMargins(16, 12, 16, 12);
    search_ = new NelvoInputFrame(filterCard_);
    search_->setObjectName(QStringLiteral("documentsSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    auto* indicator = new SearchFocusIndicator(search_, filterCard_);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, indicator,
            &SearchFocusIndicator::setHighlighted);
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (container_) {
            container_->notifier(documentSearchProvider)->set(text.toStdString());
        }
    });
    searchHolder_ = labelled(filterCard_, QString(), indicator);
    wrap->addWidget(searchHolder_);

    typePicker_ = new QComboBox(filterCard_);
    typePicker_->setObjectName(QStringLiteral("documentsTypePicker"));
    typePicker_->addItem(t.invoicesAllTypes(), QString());
    for (const char* type : kTypes) {
        typePicker_->addItem(documentCollectionLabel(t, QString::fromLatin1(type)),
                             QString::fromLatin1(type));
    }
    connect(typePicker_, &QComboBox::activated, this, [this] {
        if (container_) {
            container_->notifier(documentTypeFilterProvider)->set(chosenValue(typePicker_));
        }
    });
    typeHolder_ = labelled(filterCard_, t.invoicesType(), typePicker_);
    wrap->addWidget(typeHolder_);

    statusPicker_ = new QComboBox(filterCard_);
    statusPicker_->setObjectName(QStringLiteral("documentsStatusPicker"));
    statusPicker_->addItem(t.invoicesAllStatuses(), QString());
    for (const char* status : kStatuses) {
        statusPicker_->addItem(documentStatusLabel(t, QString::fromLatin1(status)),
                               QString::fromLatin1(status));
    }
    connect(statusPicker_, &QComboBox::activated, this, [this] {
        if (container_) {
            container_->notifier(documentStatusFilterProvider)->set(chosenValue(statusPicker_));
        }
    });
    statusHolder_ = labelled(filterCard_, t.invoicesStatus(), statusPicker_);
    wrap->addWidget(statusHolder_);
    return filterCard_;
}

QWidget* DocumentsPage::buildResults(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    resultsStack_ = new QStackedWidget(parent);
    resultsStack_->setObjectName(QStringLiteral("documentsResults"));
    auto* spinner = new QProgressBar(resultsStack_);
    spinner->setObjectName(QStringLiteral("documentsResultsSpinner"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    auto* spinnerHolder = new QWidget(resultsStack_);
    auto* spinnerColumn = new QVBoxLayout(spinnerHolder);
    spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
    resultsStack_->addWidget(spinnerHolder);

    auto* errorHolder = new QWidget(resultsStack_);
    auto* errorColumn = new QVBoxLayout(errorHolder);
    resultsError_ = bannerLabel(errorHolder, QStringLiteral("documentsResultsError"));
    errorColumn->addWidget(resultsError_);
    auto* retry = new NelvoButton(t.shellRetry(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
    retry->setObjectName(QStringLiteral("documentsRetry"));
    retry->setOnPressed([this] { runRefresh(); });
    errorColumn->addWidget(retry, 0, Qt::AlignCenter);
    errorColumn->addStretch(1);
    resultsStack_->addWidget(errorHolder);

    auto* emptyHolder = new QWidget(resultsStack_);
    auto* emptyColumn = new QVBoxLayout(emptyHolder);
    emptyText_ = operationsCentredText(emptyHolder, QStringLiteral("documentsEmpty"));
    emptyColumn->addWidget(emptyText_);
    emptyClear_ = new NelvoButton(t.commonClearFilters(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    emptyClear_->setObjectName(QStringLiteral("documentsClearFilters"));
    emptyClear_->setOnPressed([this] { clearFilters(); });
    emptyColumn->addWidget(emptyClear_, 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    resultsStack_->addWidget(emptyHolder);

    auto* lists = new QWidget(resultsStack_);
    auto* listColumn = new QVBoxLayout(lists);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(6);
    const auto makeList = [lists](const QString& name) {
        auto* view = new QListView(lists);
        view->setObjectName(name);
        view->setFrameShape(QFrame::NoFrame);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setUniformItemSizes(true);
        // Cards are as wide as the view: laid out again whenever it changes width (a scroll bar
        // shown).
        view->setResizeMode(QListView::Adjust);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setMouseTracking(true);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
        return view;
    };
    documentsTitle_ = NelvoText::label(t.invoicesDocumentsTitle(), NelvoTextStyle::titleMedium, lists);
    QFont bold = documentsTitle_->font();
    bold.setBold(true);
    documentsTitle_->setFont(bold);
    documentsList_ = makeList(QStringLiteral("documentsList"));
    salesTitle_ = NelvoText::label(t.invoicesPosSalesTitle(), NelvoTextStyle::titleMedium, lists);
    salesTitle_->setFont(bold);
    salesList_ = makeList(QStringLiteral("documentsSalesList"));
    listColumn->addWidget(documentsTitle_);
    listColumn->addWidget(documentsList_, 1);
    listColumn->addSpacing(12);
    listColumn->addWidget(salesTitle_);
    listColumn->addWidget(salesList_, 1);
    resultsStack_->addWidget(lists);

    if (container_) {
        // A store with no documents on this device shows the service's first page at once.
        const std::shared_ptr<DocumentsRepository> repository = container_->read(documentsRepositoryProvider);
        documentsModel_ = new DocumentPagedListModel(
            container_->read(documentsLocalDataSourceProvider), container_->read(appDatabaseProvider), this,
            [repository](DocumentListQuery query) {
                return repository->fillFromServiceWhenEmpty(std::move(query));
            });
        salesModel_ = new SalePeriodListModel(container_->read(salePeriodReaderProvider), this);
        // The page shows the sales, not their count; the summary grid counts on its own.
        salesModel_->setCountsSummary(false);
        salesFilter_ = new DocumentSalesFilterModel(salesModel_, this);
        documentsList_->setModel(documentsModel_);
        salesList_->setModel(salesFilter_);
        connect(documentsModel_, &DocumentPagedListModel::stateChanged, this, [this] { renderResults(); });
        connect(documentsModel_, &QAbstractItemModel::modelReset, this, [this] { renderResults(); });
        connect(salesModel_, &SalePeriodListModel::stateChanged, this, [this] { renderResults(); });
        connect(salesFilter_, &QAbstractItemModel::modelReset, this, [this] { renderResults(); });
        connect(salesFilter_, &QAbstractItemModel::rowsInserted, this, [this] { renderResults(); });
        connect(salesFilter_, &QAbstractItemModel::rowsRemoved, this, [this] { renderResults(); });
        documentsList_->setItemDelegate(new DocumentCardDelegate(
            [this](const QModelIndex& index) {
                return documentCardContent(localizationsOf(this), formatFor(this, container_),
                                           documentsModel_->record(index.row()));
            },
            documentsList_));
        salesList_->setItemDelegate(new DocumentCardDelegate(
            [this](const QModelIndex& index) {
                return saleCardContent(localizationsOf(this), formatFor(this, container_),
                                       salesFilter_->sale(index.row()));
            },
            salesList_));
        connect(documentsList_, &QListView::clicked, this,
                [this](const QModelIndex& index) { openDetail(documentsModel_->record(index.row()).id); });
        connect(salesList_, &QListView::clicked, this,
                [this](const QModelIndex& index) { openSaleDetail(salesFilter_->sale(index.row())); });
    }
    return resultsStack_;
}

void DocumentsPage::becomeReady() {
    if (!container_) {
        return;
    }
    ready_ = true;
    watching_.push_back(container_->listen(
        documentSummaryProvider, this,
        [this](const AsyncValue<std::optional<DocumentSummarySnapshot>>& value) {
            serviceSummary_ = value;
            if (const auto* held = value.valueOrNull(); held && !value.hasError()) {
                lastServiceSummary_ = *held;
            }
            renderSummary();
        },
        true));
    applyQueries();
    watchSummaryParts(true);
    render();
    // Queued after the first lists and counts: the first keystroke then finds the search texts read.
    if (const std::optional<std::string> storeId = container_->read(activeStoreIdProvider);
        storeId && !storeId->empty()) {
        startGuarded(this, container_->read(documentsLocalDataSourceProvider)->prepareSearch(*storeId), {},
                     {}, "documents search texts");
    }
}

void DocumentsPage::applyQueries() {
    if (!container_ || !ready_ || !documentsModel_) {
        return;
    }
    const std::optional<std::string> storeId = container_->read(activeStoreIdProvider);
    const std::string search = container_->read(documentSearchProvider);
    const auto type = container_->read(documentTypeFilterProvider);
    const auto status = container_->read(documentStatusFilterProvider);
    if (!storeId || storeId->empty()) {
        documentsModel_->setQuery(std::nullopt);
        salesModel_->setQuery(std::nullopt);
        return;
    }
    DocumentListQuery query;
    query.storeId = *storeId;
    query.branchId = container_->read(activeBranchIdProvider);
    query.search = search;
    query.documentType = type;
    query.status = status;
    query.customerId = container_->read(documentCustomerFilterProvider);
    documentsModel_->setQuery(query);
    SalePeriodQuery sales;
    sales.storeId = *storeId;
    sales.start = DateTime::fromMicrosecondsSinceEpoch(0, true);
    sales.end = DateTime::fromMicrosecondsSinceEpoch(std::int64_t(253402300799) * 1'000'000, true);
    sales.search = search;
    sales.searchStatuses = true;
    salesFilter_->setFilters(type, status);
    salesModel_->setQuery(sales);
}

void DocumentsPage::watchSummaryParts(bool sales) {
    if (!container_ || !ready_ || !summaryReader_) {
        return;
    }
    searchSummaryDelay_->cancel();
    documentsPartWatch_.reset();
    if (sales) {
        // Another store: nothing counted so far is its own. A new filter or search keeps the
        // counts shown until the new ones are in, so the grid does not blink on every keystroke.
        documentsPart_.reset();
        salesPartWatch_.reset();
        salesPart_.reset();
    }
    trendsStale_ = true;
    const std::optional<std::string> storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        renderSummary();
        return;
    }
    if (!notifier_) {
        notifier_ = std::make_unique<db::TableChangeNotifier>(*container_->read(appDatabaseProvider));
    }
    DocumentListQuery query;
    query.storeId = *storeId;
    query.branchId = container_->read(activeBranchIdProvider);
    query.documentType = container_->read(documentTypeFilterProvider);
    query.status = container_->read(documentStatusFilterProvider);
    query.customerId = container_->read(documentCustomerFilterProvider);
    query.search = container_->read(documentSearchProvider);
    const std::shared_ptr<DocumentsSummaryReader> reader = summaryReader_;
    documentsPartWatch_ = std::make_unique<db::QueryWatch<DocumentsSummaryPart>>(
        *notifier_, std::vector<std::string>{"documents_local_entries"},
        [reader, query]() { return reader->documents(query, DateTime::now()); },
        [this](const DocumentsSummaryPart& part) {
            documentsPart_ = part;
            trendsStale_ = true;
            renderSummary();
        },
        [this](std::exception_ptr) { renderSummary(); });
    if (!sales) {
        return;
    }
    const std::string store = *storeId;
    salesPartWatch_ = std::make_unique<db::QueryWatch<DocumentsSummaryPart>>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"},
        [reader, store]() { return reader->sales(store, DateTime::now()); },
        [this](const DocumentsSummaryPart& part) {
            salesPart_ = part;
            trendsStale_ = true;
            renderSummary();
        },
        [this](std::exception_ptr) { renderSummary(); });
}

void DocumentsPage::render() {
    if (!container_) {
        gate_->setCurrentWidget(accessText_);
        return;
    }
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    if (!canViewDocuments(session)) {
        gate_->setCurrentWidget(accessText_);
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    const bool manage = canManageDocuments(session);
    if (!scope_ || scopeManages_ != manage) {
        delete scope_;
        ShortcutHandlers handlers{{kSearchAction, [this] { focusSearchField(); }},
                                  {"search.clear.current", [this] { clearSearch(); }},
                                  {"search.clear.filters", [this] { clearFilters(); }}};
        std::vector<std::string> featured{kSearchAction, "search.clear.filters"};
        if (manage) {
            handlers.emplace("documents.new", [this] { openEditor(); });
            featured.push_back("documents.new");
        }
        scope_ = new ShortcutScope(
            container_, {"page.documents", "page:documents", 100, std::move(handlers), std::move(featured)},
            this);
        scopeManages_ = manage;
    }
    newButton_->setVisible(manage);
    syncSearchField();
    choose(typePicker_, container_->read(documentTypeFilterProvider));
    choose(statusPicker_, container_->read(documentStatusFilterProvider));
    renderHeader();
    renderSummary();
    renderResults();
}

void DocumentsPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = documentsHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(refreshButton_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newButton_, t.invoicesNewDocument(), labelled_);
    refreshButton_->setEnabled(!refreshing_);
    refreshButton_->setLoading(refreshing_);
    search_->setHint(operationsSearchHint(t.invoicesDocumentsSearchHint(),
                                          operationsShortcutText(container_, kSearchAction)));
    layoutFilters();
}

int DocumentsPage::columnWidth() const {
    // The scrolling column inside the page's margins.
    return scroll_->viewport()->width() - 32;
}

void DocumentsPage::layoutFilters() {
    // The card spans the column; its controls sit inside the card's own margins.
    const int width = documentsFilterControlWidth(std::max(columnWidth() - 32, 0));
    for (QWidget* control : {searchHolder_, typeHolder_, statusHolder_}) {
        control->setFixedWidth(std::max(width, 120));
    }
}

bool DocumentsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        resultsStack_->setMinimumHeight(std::max(320, scroll_->viewport()->height() - 16));
        layoutFilters();
        layoutGrid();
    }
    return QWidget::eventFilter(watched, event);
}

int DocumentsPage::filterControlWidth() const {
    return searchHolder_->width();
}

void DocumentsPage::renderSummary() {
    if (!ready_) {
        summaryStack_->setCurrentIndex(0);
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    std::optional<DocumentSummaryCounts> documents;
    std::optional<DocumentSummaryCounts> sales;
    if (documentsPart_) {
        documents = documentsPart_->counts;
    }
    if (salesPart_) {
        sales = salesPart_->counts;
    }
    combined_ = combinedDocumentSummary(documents, sales, lastServiceSummary_);
    if (!combined_) {
        if (serviceSummary_.hasError() && !serviceSummary_.isLoading()) {
            summaryError_->setText(NelvoErrorText::of(this, serviceSummary_.error()));
            summaryStack_->setCurrentWidget(summaryErrorHolder_);
        } else {
            summaryStack_->setCurrentIndex(0);
        }
        return;
    }
    const DocumentSummarySnapshot& s = *combined_;
    const std::array<std::int64_t, 7> values{s.documentsTotal,     s.invoicesTotal,  s.invoicesOpen,
                                             s.quotationsTotal,    s.proformasTotal, s.deliveryNotesTotal,
                                             s.stockTransfersTotal};
    const std::array<std::optional<QString>, 7> captions{std::nullopt,
                                                         t.invoicesPaidCount(s.invoicesPaid),
                                                         t.invoicesReceiptsIssuedCount(s.receiptsIssued),
                                                         t.invoicesAcceptedCount(s.quotationsAccepted),
                                                         t.invoicesConvertedCount(s.proformasConverted),
                                                         t.invoicesCompletedCount(s.deliveryNotesCompleted),
                                                         t.invoicesPendingCount(s.stockTransfersPending)};
    // The trends follow the counted parts and the day, not every redraw: a keystroke in the search
    // redraws the page, and two weeks of a busy store's sales are thousands of dates.
    const DateTime now = DateTime::now();
    const QDate today = now.toLocal().toQDateTime().date();
    if (trendsStale_ || today != trendsDay_) {
        for (std::size_t i = 0; i < kDocumentTrendCards; ++i) {
            std::vector<DateTime> times;
            if (documentsPart_) {
                times = documentsPart_->trendTimes[i];
            }
            if (salesPart_) {
                times.insert(times.end(), salesPart_->trendTimes[i].begin(), salesPart_->trendTimes[i].end());
            }
            trends_[i] = computeDocumentCardTrend(times, now);
        }
        trendsStale_ = false;
        trendsDay_ = today;
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->setValue(QString::number(qlonglong(values[i])));
        cards_[i]->setCaption(captions[i]);
        const std::optional<DocumentCardTrend> trend =
            i < kDocumentTrendCards ? trends_[i] : std::optional<DocumentCardTrend>();
        if (trend) {
            cards_[i]->setTrend(MetricTrend{qtext(trend->label), trend->positive});
            cards_[i]->setSparkline(std::vector<double>(trend->counts.begin(), trend->counts.end()));
        } else {
            cards_[i]->setTrend(std::nullopt);
            cards_[i]->setSparkline({});
        }
    }
    fitGridHeight();
    summaryStack_->setCurrentWidget(grid_);
    layoutGrid();
}

void DocumentsPage::layoutGrid() {
    // The grid spans the column; the view's width is current as it is resized, the grid's own only
    // after the next layout pass.
    const int columns = documentSummaryGridColumns(columnWidth());
    if (columns != gridColumns_ || gridLayout_->count() != int(cards_.size())) {
        gridColumns_ = columns;
        for (MetricCard* card : cards_) {
            gridLayout_->removeWidget(card);
        }
        for (int c = 0; c < 3; ++c) {
            gridLayout_->setColumnStretch(c, c < columns ? 1 : 0);
        }
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            gridLayout_->addWidget(cards_[i], int(i) / columns, int(i) % columns);
        }
    }
    fitGridHeight();
}

void DocumentsPage::fitGridHeight() {
    // Each row as tall as its tallest card: a caption and a sparkline together need the most.
    int height = 0;
    for (std::size_t first = 0; first < cards_.size(); first += std::size_t(gridColumns_)) {
        int row = 0;
        for (std::size_t i = first; i < std::min(cards_.size(), first + std::size_t(gridColumns_)); ++i) {
            row = std::max({row, cards_[i]->sizeHint().height(), cards_[i]->minimumSizeHint().height()});
        }
        height += (first > 0 ? 12 : 0) + row;
    }
    summaryStack_->setFixedHeight(height);
}

void DocumentsPage::renderResults() {
    if (!documentsModel_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const bool active = container_ && DocumentListFilters{container_->read(documentSearchProvider),
                                                          container_->read(documentTypeFilterProvider),
                                                          container_->read(documentStatusFilterProvider)}
                                          .active();
    if (!ready_ || (!documentsModel_->hasLoaded() && !documentsModel_->error())) {
        results_ = Results::loading;
        resultsStack_->setCurrentIndex(0);
        return;
    }
    if (documentsModel_->error() && !documentsModel_->hasLoaded()) {
        results_ = Results::error;
        resultsError_->setText(NelvoErrorText::of(this, documentsModel_->error()));
        resultsStack_->setCurrentIndex(1);
        return;
    }
    const bool hasDocuments = documentsModel_->rowCount() > 0;
    const bool hasSales = salesFilter_->rowCount() > 0;
    if (!hasDocuments && !hasSales) {
        results_ = Results::empty;
        emptyText_->setText(active ? t.invoicesNoDocumentsMatchFilters() : t.invoicesNoDocumentsYet());
        emptyClear_->setVisible(active);
        resultsStack_->setCurrentIndex(2);
        return;
    }
    results_ = Results::lists;
    documentsTitle_->setVisible(hasDocuments);
    documentsList_->setVisible(hasDocuments);
    salesTitle_->setVisible(hasSales);
    salesList_->setVisible(hasSales);
    resultsStack_->setCurrentIndex(3);
}

void DocumentsPage::syncSearchField() {
    if (!container_) {
        return;
    }
    const QString stored = qtext(container_->read(documentSearchProvider));
    if (search_->editor()->text() != stored) {
        search_->editor()->setText(stored);
        search_->editor()->setCursorPosition(int(stored.size()));
    }
}

void DocumentsPage::clearSearch() {
    search_->editor()->clear();
    if (container_) {
        container_->notifier(documentSearchProvider)->set(std::string());
    }
}

void DocumentsPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(documentTypeFilterProvider)->set(std::nullopt);
        container_->notifier(documentStatusFilterProvider)->set(std::nullopt);
        container_->notifier(documentCustomerFilterProvider)->set(std::nullopt);
    }
}

void DocumentsPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void DocumentsPage::runRefresh() {
    startGuarded(this, refresh(), {}, {}, "documents refresh");
}

QCoro::Task<void> DocumentsPage::refresh() {
    if (refreshing_ || !container_) {
        co_return;
    }
    QPointer<DocumentsPage> self(this);
    refreshing_ = true;
    renderHeader();
    const std::shared_ptr<DocumentsActions> actions = container_->read(documentsActionsProvider);
    bool failed = false;
    try {
        auto running = actions->refresh();
        co_await std::move(running);
        if (self) {
            // The sales are read again from the local store, as are both lists (a list that
            // failed, or found nothing, shows what the refresh stored).
            container_->invalidate(salesHistoryProvider);
            if (documentsModel_) {
                documentsModel_->reload();
            }
            if (salesModel_) {
                salesModel_->reload();
            }
        }
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    if (failed) {
        NotificationService::showError(t.invoicesRefreshFailedTitle(), t.invoicesRefreshFailedMessage());
    } else {
        NotificationService::showSuccess(t.invoicesRefreshSuccess(), t.invoicesRefreshSuccess(), std::nullopt,
                                         std::chrono::milliseconds(2000));
    }
    refreshing_ = false;
    renderHeader();
}

void DocumentsPage::openEditor() {
    if (!container_ || !canManageDocuments(container_->read(signedInSessionProvider))) {
        return;
    }
    startGuarded(this, showDocumentEditorSheet(this, *container_, std::nullopt), {}, {}, "document editor");
}

void DocumentsPage::openDetail(const std::string& documentId) {
    if (!container_) {
        return;
    }
    ProviderContainer* container = container_;
    startGuarded(this,
                 showDocumentDetailSheet(this, *container_, documentId,
                                         [container](QWidget* context, CommercialDocumentRecord record) {
                                             return showDocumentEditorSheet(context, *container,
                                                                            std::move(record));
                                         }),
                 {}, {}, "document detail");
}

void DocumentsPage::openSaleDetail(const PosSaleRecord& sale) {
    if (!container_) {
        return;
    }
    startGuarded<bool>(this, showInvoiceDetailsSheet(this, *container_, sale, saleDocumentType(sale)), {}, {},
                       "sale detail");
}

void DocumentsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderHeader();
    layoutGrid();
}

bool DocumentsPage::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        QTimer::singleShot(0, this, [this] {
            renderHeader();
            layoutGrid();
        });
    }
    return QWidget::event(event);
}

namespace {

const PageRegistration kDocumentsPage{"DocumentsPage", [](const PageContext& context) -> QWidget* {
                                          return new DocumentsPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
