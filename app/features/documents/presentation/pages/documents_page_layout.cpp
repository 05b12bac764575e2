/*
 * Builds the documents page once as nested widgets, then refits it whenever the scroll viewport
 * changes size. build() stacks a scrolling column and a no-access text, and fills the column from
 * top to bottom with header, summary cards, filters and results. User input leaves through the
 * filter providers, runRefresh(), openEditor() and the detail openers, while news from the list
 * models comes back as signals that call renderResults(). Sizes flow from the viewport through
 * eventFilter() to layoutFilters() and layoutGrid().
 */
#include "features/documents/presentation/pages/documents_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/logging/nelvo_logger.h"
#include "core/root/page_registry.h"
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
#include "features/documents/presentation/controllers/documents_page_controller.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/document_card_delegate.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "features/notifications/notifications.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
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

// These strings are both the item data of the type picker and the values handed to
// documentTypeFilterProvider, listed in picker order. Each has its own branch in
// documentCollectionLabel. The array size has to match the entries: a short list is padded with
// null pointers, which turn into an empty value that chosenValue reads as no filter.
const std::array<const char*, 6> kTypes{"invoice",       "quotation", "proforma_invoice",
                                        "delivery_note", "receipt",   "stock_transfer_note"};
// Used like kTypes, but for the status picker and with labels from documentStatusLabel.
// buildFilters adds all fifteen without looking at the chosen type.
const std::array<const char*, 15> kStatuses{
    "draft",      "sent",       "accepted", "confirmed", "converted",           "issued",
    "paid",       "cancelled",  "voided",   "delivered", "partially_delivered", "overdue",
    "in_transit", "dispatched", "received"};

// The colours are read from the theme when the label is made and written into its style sheet.
// QColor::name() gives them as #rrggbb, so any alpha in the tokens is dropped and the banner is
// opaque.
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

// The layout makes the holder the parent of the control, so sizing the holder sizes caption and
// control together; layoutFilters relies on this. An empty caption adds no label, so the search
// field gets no gap above it.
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

FormatContext formatFor(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

// Turns the picker's current entry into a filter value. The "all" entries carry an empty string as
// data, and a picker without a current entry yields an empty string too, so both give nullopt,
// meaning no filter. The entry for "paid" gives "paid".
std::optional<std::string> chosenValue(const QComboBox* picker) {
    const QString value = picker->currentData().toString();
    return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
}

}  // namespace

// The page's layout: its four parts as built once, and how they follow the width.

void DocumentsPage::build() {
    // container_ and searchShortcut_ have to be set before this runs. buildFilters connects to
    // searchShortcut_ directly, and buildHeader and buildResults test container_ once while
    // building: a page built without it gets no shortcut tooltip, list models, card delegates or
    // click handlers.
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
    // The handler uses the results stack, the filter holders and the grid, which are created
    // further down. Qt holds back resize events for a widget that is not visible yet, so build()
    // has to finish before the page is shown.
    scroll_->viewport()->installEventFilter(this);
    // The first page added to a QStackedWidget becomes the current one, so the scrolling column
    // shows until gate_ is switched to the no-access text.
    gate_->addWidget(scroll_);
    accessText_ = operationsCentredText(gate_, QStringLiteral("documentsNoAccess"));
    accessText_->setText(t.invoicesNoAccessDocuments());
    gate_->addWidget(accessText_);

    auto* column = new QVBoxLayout(content);
    // The left and right 16 are the 32 that columnWidth() subtracts; change them together.
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(12);
    column->addWidget(buildHeader(content));
    column->addWidget(buildSummary(content));
    column->addWidget(buildFilters(content));
    column->addWidget(buildResults(content), 1);
}

// The buttons are created without a parent. Adding them to the row makes them children of the
// header, which then deletes them.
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
        // The label is passed as a function, so each call looks up the current localization
        // instead of repeating the text from build time.
        attachShortcutTooltip(container_, newButton_, "documents.new",
                              [this] { return localizationsOf(this).invoicesNewDocument(); });
    }
    row->addWidget(newButton_, 0, Qt::AlignTop);
    return header;
}

// Adds the pages in the order progress, error, grid, so they have the indexes 0, 1 and 2 and
// progress shows first. The cards are created here but not placed: layoutGrid() puts them into
// gridLayout_ once the column width is known.
QWidget* DocumentsPage::buildSummary(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    summaryStack_ = new QStackedWidget(parent);
    summaryStack_->setObjectName(QStringLiteral("documentsSummary"));
    summaryProgress_ = new QProgressBar(summaryStack_);
    summaryProgress_->setObjectName(QStringLiteral("documentsSummaryProgress"));
    // A range of 0 to 0 makes QProgressBar a busy indicator without a percentage.
    summaryProgress_->setRange(0, 0);
    summaryProgress_->setTextVisible(false);
    summaryProgress_->setFixedHeight(4);
    auto* progressHolder = new QWidget(summaryStack_);
    auto* progressColumn = new QVBoxLayout(progressHolder);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->addWidget(summaryProgress_);
    // The stack is given the height of the card grid, far more than the 4 pixels of the bar. The
    // stretch takes up the rest and keeps the bar at the top.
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
    // labels, accents and icons run in parallel: entry i of each describes cards_[i]. Adding,
    // removing or moving a card means the same change in all three arrays, and the loop below must
    // not run past their seven entries.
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
    // The selector names the card by its object name, so the border and background apply to the
    // frame alone. A bare declaration would be inherited by the controls inside it as well.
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
    // textEdited fires when the user types but not on setText(), so code that writes the field
    // does not send its text back into the provider.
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
    // activated fires on a choice by the user and not when code sets the index, so bringing the
    // picker in line with the provider causes no loop. It also fires when the same entry is picked
    // again.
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

// Adds the pages in the order spinner, error, empty, lists, so they have the indexes 0 to 3 and
// the spinner shows first.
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
        // The view measures one item and uses that size for the rest, which keeps long lists quick
        // to lay out. It holds as long as the cards of one list are equally tall, so the number of
        // lines per card in documentCardContent and saleCardContent matters here.
        view->setUniformItemSizes(true);
        // Cards are as wide as the view: laid out again whenever it changes width (a scroll bar
        // shown).
        view->setResizeMode(QListView::Adjust);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without tracking, the view gets mouse moves only while a button is held down, so
        // hovering over a card would go unnoticed.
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
    // Both lists have stretch 1, so they share the height left over by the two titles and the
    // spacing equally.
    listColumn->addWidget(documentsList_, 1);
    listColumn->addSpacing(12);
    listColumn->addWidget(salesTitle_);
    listColumn->addWidget(salesList_, 1);
    resultsStack_->addWidget(lists);

    if (container_) {
        // A store with no documents on this device shows the service's first page at once.
        const std::shared_ptr<DocumentsRepository> repository = container_->read(documentsRepositoryProvider);
        // The callback holds its own shared_ptr, so the repository lives at least as long as the
        // model keeps the callback.
        documentsModel_ = new DocumentPagedListModel(
            container_->read(documentsLocalDataSourceProvider), container_->read(appDatabaseProvider), this,
            [repository](DocumentListQuery query) {
                return repository->fillFromServiceWhenEmpty(std::move(query));
            });
        salesModel_ = new SalePeriodListModel(container_->read(salePeriodReaderProvider), this);
        // The page shows the sales, not their count; the summary grid counts on its own.
        salesModel_->setCountsSummary(false);
        // The list shows the filter model, not salesModel_. Row numbers from the view therefore
        // count filtered rows, and a sale has to be looked up through salesFilter_: if the filter
        // hides the first sale, row 0 is the second one of salesModel_.
        salesFilter_ = new DocumentSalesFilterModel(salesModel_, this);
        // The models are set before the connections below. Slots run in the order they were
        // connected, so on a reset the views have already updated when renderResults() is called.
        documentsList_->setModel(documentsModel_);
        salesList_->setModel(salesFilter_);
        connect(documentsModel_, &DocumentPagedListModel::stateChanged, this, [this] { renderResults(); });
        connect(documentsModel_, &QAbstractItemModel::modelReset, this, [this] { renderResults(); });
        connect(salesModel_, &SalePeriodListModel::stateChanged, this, [this] { renderResults(); });
        connect(salesFilter_, &QAbstractItemModel::modelReset, this, [this] { renderResults(); });
        // The filter can gain or lose rows without a reset, for instance when its last visible
        // sale drops out, and the page shown may have to change with it.
        connect(salesFilter_, &QAbstractItemModel::rowsInserted, this, [this] { renderResults(); });
        connect(salesFilter_, &QAbstractItemModel::rowsRemoved, this, [this] { renderResults(); });
        // Both delegates get a function that builds the card content on request, reading
        // localization and format anew each time. A view does not take ownership of its delegate,
        // so the list is passed as the parent that deletes it.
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
        // Selection is switched off in makeList, so a click is what opens a card. A document is
        // opened by its id, while a sale is handed over as the record itself.
        connect(documentsList_, &QListView::clicked, this,
                [this](const QModelIndex& index) { openDetail(documentsModel_->record(index.row()).id); });
        connect(salesList_, &QListView::clicked, this,
                [this](const QModelIndex& index) { openSaleDetail(salesFilter_->sale(index.row())); });
    }
    return resultsStack_;
}

// The 32 is the left and right margin of 16 set in build(): a viewport of 800 leaves 768. A
// viewport narrower than 32 gives a negative result, which layoutFilters() raises to 0.
int DocumentsPage::columnWidth() const {
    // The scrolling column inside the page's margins.
    return scroll_->viewport()->width() - 32;
}

// Gives the three filter controls one common width. With a viewport of 800 the column is 768 wide,
// and the card's own margins of 16 on each side leave 736 to be divided by
// documentsFilterControlWidth.
void DocumentsPage::layoutFilters() {
    // The card spans the column; its controls sit inside the card's own margins.
    const int width = documentsFilterControlWidth(std::max(columnWidth() - 32, 0));
    // The floor of 120 keeps the controls usable on a very narrow page. The width is fixed because
    // WrapLayout is to break the row by these sizes.
    for (QWidget* control : {searchHolder_, typeHolder_, statusHolder_}) {
        control->setFixedWidth(std::max(width, 120));
    }
}

// Watches the viewport rather than the page, because a vertical scroll bar that appears narrows
// the viewport while the page keeps its size. The event is passed on, so the scroll area still
// does its own resize work.
bool DocumentsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        // Leaves the results 16 pixels short of the view but no lower than 320: a viewport 900
        // high gives 884, one 300 high gives 320 and scrolls.
        resultsStack_->setMinimumHeight(std::max(320, scroll_->viewport()->height() - 16));
        layoutFilters();
        layoutGrid();
    }
    return QWidget::eventFilter(watched, event);
}

// layoutFilters() gives all three holders the same width, so the search holder answers for the
// others too.
int DocumentsPage::filterControlWidth() const {
    return searchHolder_->width();
}

// Places the cards for the current width and then fits the height. The height is worked out on
// each call, even if the columns stay the same.
void DocumentsPage::layoutGrid() {
    // The grid spans the column; the view's width is current as it is resized, the grid's own only
    // after the next layout pass.
    const int columns = documentSummaryGridColumns(columnWidth());
    // On the first call the layout is still empty, so the count differs from the number of cards
    // and they are placed even if gridColumns_ already matches. Later calls move them just when
    // the number of columns changes.
    if (columns != gridColumns_ || gridLayout_->count() != int(cards_.size())) {
        gridColumns_ = columns;
        for (MetricCard* card : cards_) {
            gridLayout_->removeWidget(card);
        }
        // Columns no longer in use are set back to stretch 0. Otherwise, going from three columns
        // to two would leave an empty third one taking its share of the width.
        for (int c = 0; c < 3; ++c) {
            gridLayout_->setColumnStretch(c, c < columns ? 1 : 0);
        }
        // Fills row by row: with three columns, card 4 lands in row 1, column 1, and card 6 stands
        // alone in row 2.
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            gridLayout_->addWidget(cards_[i], int(i) / columns, int(i) % columns);
        }
    }
    fitGridHeight();
}

// Adds up the row heights and the gaps between rows. Seven cards in three columns make rows
// starting at cards 0, 3 and 6; with heights of 100, 120 and 100 the total is 100 + 12 + 120 + 12
// + 100 = 344. The 12 has to equal the spacing set on gridLayout_.
void DocumentsPage::fitGridHeight() {
    // Each row as tall as its tallest card: a caption and a sparkline together need the most.
    int height = 0;
    // gridColumns_ is the step of this loop and has to be at least 1, so layoutGrid() stores it
    // before calling here.
    for (std::size_t first = 0; first < cards_.size(); first += std::size_t(gridColumns_)) {
        int row = 0;
        for (std::size_t i = first; i < std::min(cards_.size(), first + std::size_t(gridColumns_)); ++i) {
            row = std::max({row, cards_[i]->sizeHint().height(), cards_[i]->minimumSizeHint().height()});
        }
        height += (first > 0 ? 12 : 0) + row;
    }
    // The height is fixed on the stack and not on the grid, so the progress and error pages take
    // up the same room and the filters below do not jump when the page changes.
    summaryStack_->setFixedHeight(height);
}

}  // namespace nelvo
