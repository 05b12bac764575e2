/*
 * Shows the store's sales as a scrolling column of cards, with totals, a search field and the
 * label shortcut above them. Store and search changes meet in showStore(), which gives the model a
 * new query; the model's signals then drive the totals, the visible section and the cards.
 * Scrolling near the end asks the model for more rows. Reads wait until the event loop has run
 * once after construction, which ready_ records. A card's row, its place in cards_ and its place
 * in the column layout have to stay equal.
 */
#include "features/printing/presentation/printing_foundation_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/format_context.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/bold_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/printing/presentation/document_preview_page.h"
#include "features/printing/presentation/label_quick_print.h"
#include "features/printing/presentation/printing_page_rules.h"
#include "features/printing/presentation/product_label_print_sheet.h"
#include "features/printing/presentation/sale_print_card.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/store_config_provider.h"
#include "shell/shell_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

// Every sale the store has: the period reader's range from long before any till to far after.
constexpr std::int64_t kEarliestMs = -2208988800000;  // 1900-01-01
constexpr std::int64_t kLatestMs = 253402300799000;   // 9999-12-31

// The object that text lookups start from: the widget's parent, or the widget itself while it has
// none.
const QObject* scopeOf(QWidget* widget) {
    return widget->parentWidget() ? static_cast<QObject*>(widget->parentWidget()) : widget;
}

// The style rule selects by object name, so the border and background reach the frame but not the
// labels and fields inside it. For "printingToolsCard" the rule starts with #printingToolsCard;
// renaming the frame later would drop its look.
QFrame* card(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setStyleSheet(QStringLiteral("#%1{border:1px solid palette(midlight);border-radius:14px;"
                                        "background:palette(base);}")
                             .arg(QString::fromLatin1(name)));
    return frame;
}

// The page's width less its insets and the scroll bar: the viewport is not laid out yet when the
// page is first sized.
void layOutMetrics(int pageWidth, QScrollArea* scroll, const std::vector<QWidget*>& cards,
                   const std::vector<QWidget*>& modeCards) {
    // The 48 is the left and right margin of 24 set on the page's column. With a page of 1000 px
    // and a scroll bar hint of 16 px, 936 px are left for the metric cards and 902 px for the mode
    // cards. A page narrower than its insets counts as 0.
    const int available = std::max(0, pageWidth - 48 - scroll->verticalScrollBar()->sizeHint().width());
    for (QWidget* metric : cards) {
        metric->setFixedWidth(printingMetricCardWidth(available));
    }
    // The mode cards sit inside the tools card's 16 px insets and 1 px border.
    for (QWidget* mode : modeCards) {
        mode->setFixedWidth(printingModeCardWidth(available - 34));
    }
}

QWidget* modeCard(const QIcon& icon, const QString& title, const QString& description, QWidget* parent) {
    QFrame* frame = card(parent, "printingModeCard");
    auto* lines = new QVBoxLayout(frame);
    lines->setContentsMargins(14, 12, 14, 12);
    lines->setSpacing(6);
    auto* mark = new QLabel(frame);
    mark->setPixmap(icon.pixmap(22, 22));
    lines->addWidget(mark);
    lines->addWidget(boldLabel(title, NelvoTextStyle::titleSmall, frame));
    auto* text = NelvoText::label(description, NelvoTextStyle::bodySmall, frame);
    NelvoText::setTone(text, NelvoTextTone::secondary);
    text->setWordWrap(true);
    keepStartAligned(text);
    lines->addWidget(text);
    return frame;
}

}  // namespace

// Builds the whole widget tree first, then connects the model and the container, and calls
// showStore() last, since that touches the labels, the content and the search field. The model
// starts without a query, so nothing is listed until showStore() sets one.
PrintingFoundationPage::PrintingFoundationPage(ProviderContainer& container, Router* router, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      model_(std::make_unique<SalePeriodListModel>(container.read(salePeriodReaderProvider))) {
    setObjectName(QStringLiteral("printingFoundationPage"));
    const AppLocalizations& texts = localizationsOf(scopeOf(this));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll_);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    buildHeader(column);

    noStore_ = NelvoText::label(texts.errorNoStoreContext(), NelvoTextStyle::bodyLarge, body);
    noStore_->setObjectName(QStringLiteral("printingNoStore"));
    noStore_->setAlignment(Qt::AlignCenter);
    column->addWidget(noStore_, 1);

    content_ = new QWidget(body);
    auto* contentLines = new QVBoxLayout(content_);
    contentLines->setContentsMargins(0, 0, 0, 0);
    contentLines->setSpacing(16);
    spinner_ = new QProgressBar(content_);
    spinner_->setObjectName(QStringLiteral("printingLoading"));
    // An equal minimum and maximum make Qt draw a busy indicator, as the length of the read is
    // unknown.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setMaximumWidth(240);
    contentLines->addWidget(spinner_, 0, Qt::AlignCenter);
    error_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, content_);
    error_->setObjectName(QStringLiteral("printingSalesError"));
    error_->setWordWrap(true);
    keepStartAligned(error_);
    contentLines->addWidget(error_);

    loaded_ = new QWidget(content_);
    auto* loadedLines = new QVBoxLayout(loaded_);
    loadedLines->setContentsMargins(0, 0, 0, 0);
    loadedLines->setSpacing(16);
    metrics_ = new QWidget(loaded_);
    auto* metricFlow = new WrapLayout(metrics_, 12, 12);
    // The order is shared with showState(), which fills the values by index: 0 is the count of
    // sales, 1 the synced ones, 2 the pending ones and 3 the total as money. A label added or
    // moved here needs the same change there.
    const QString metricLabels[] = {texts.dashboardInvoices(), printingSyncStatusLabel(texts, "synced"),
                                    printingSyncStatusLabel(texts, "pending_sync"),
                                    texts.printingPrintingfoundationSalesTotal()};
    for (const QString& label : metricLabels) {
        QFrame* metric = card(metrics_, "printingMetricCard");
        auto* lines = new QVBoxLayout(metric);
        lines->setContentsMargins(16, 12, 16, 12);
        lines->setSpacing(4);
        auto* caption = NelvoText::label(label, NelvoTextStyle::labelLarge, metric);
        NelvoText::setTone(caption, NelvoTextTone::secondary);
        keepStartAligned(caption);
        lines->addWidget(caption);
        QLabel* value = boldLabel(QStringLiteral("0"), NelvoTextStyle::headlineSmall, metric);
        value->setObjectName(QStringLiteral("printingMetricValue"));
        lines->addWidget(value);
        metricFlow->addWidget(metric);
        metricCards_.push_back(metric);
        metricValues_.push_back(value);
    }
    loadedLines->addWidget(metrics_);

    QFrame* tools = card(loaded_, "printingToolsCard");
    auto* toolLines = new QVBoxLayout(tools);
    toolLines->setContentsMargins(16, 16, 16, 16);
    toolLines->setSpacing(14);
    search_ = new QLineEdit(tools);
    search_->setObjectName(QStringLiteral("printingSalesSearch"));
    search_->setPlaceholderText(texts.printingPrintingfoundationSearchByInvoiceSaleOrCustomer());
    search_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(44);
    // The stored query is put in before textChanged is connected; otherwise restoring it would
    // already call showStore() while the widgets below are not built.
    search_->setText(QString::fromStdString(container_.read(salesQueryProvider)));
    // The provider keeps the text, so a page built later starts with the same search. showStore()
    // reads the field itself, so it sees the new text at once.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        container_.notifier(salesQueryProvider)->set(text.toStdString());
        showStore();
    });
    toolLines->addWidget(search_);
    auto* modes = new QWidget(tools);
    auto* modeFlow = new WrapLayout(modes, 12, 12);
    modeCards_.push_back(modeCard(
        shellIcon(QStringLiteral("receipt_long")), texts.printingPrintingfoundationThermalReceipts(),
        texts.printingPrintingfoundationOptimizedForFastCashierReprintsAndPostCheckoutPrinting(), modes));
    modeCards_.push_back(modeCard(
        shellIcon(QStringLiteral("description")), texts.printingPrintingfoundationA4Invoices(),
        texts.printingPrintingfoundationBrandedInvoiceFormatForOfficeOrClientCopyWorkflows(), modes));
    modeCards_.push_back(modeCard(
        shellIcon(QStringLiteral("inventory")), texts.printingPrintingfoundationBarcodeAndLabels(),
        texts.printingPrintingfoundationBarcodeAndLabelLayoutsAreNowExecutableWithReusable(), modes));
    for (QWidget* mode : modeCards_) {
        modeFlow->addWidget(mode);
    }
    toolLines->addWidget(modes);
    // The shortcut hands over the whole product and this page opens the sheet, so the sheet has
    // the page as its parent and can outlast the button press that asked for it.
    quickPrint_ = new LabelQuickPrint(
        container_,
        [this](PosProduct product) {
            QCoro::Task<void> showing = showProductLabelPrintSheet(this, container_, std::move(product));
            startGuarded(this, std::move(showing), {}, {}, "product label sheet");
        },
        tools);
    toolLines->addWidget(quickPrint_);
    loadedLines->addWidget(tools);

    empty_ = card(loaded_, "printingEmptySales");
    auto* emptyLines = new QVBoxLayout(empty_);
    emptyLines->setContentsMargins(20, 20, 20, 20);
    emptyLines->setSpacing(6);
    auto* emptyMark = new QLabel(empty_);
    emptyMark->setPixmap(nelvoIcon(NelvoIconName::receipt).pixmap(32, 32));
    emptyLines->addWidget(emptyMark);
    emptyLines->addWidget(boldLabel(texts.printingPrintingfoundationNoInvoicesAreAvailableYet(),
                                    NelvoTextStyle::titleSmall, empty_));
    auto* emptyLine =
        NelvoText::label(texts.printingPrintingfoundationCompletedSalesWillAppearHereForReprintAndReview(),
                         NelvoTextStyle::bodyMedium, empty_);
    emptyLine->setWordWrap(true);
    keepStartAligned(emptyLine);
    emptyLines->addWidget(emptyLine);
    loadedLines->addWidget(empty_);
    cardColumn_ = new QVBoxLayout;
    cardColumn_->setSpacing(12);
    loadedLines->addLayout(cardColumn_);
    contentLines->addWidget(loaded_);
    contentLines->addStretch(1);
    column->addWidget(content_, 1);
    scroll_->setWidget(body);
    outer->addWidget(scroll_);

    // A reset refills the column from the first row, while inserted rows only add cards for the
    // range they name, so loading a further page leaves the existing cards as they are.
    connect(model_.get(), &SalePeriodListModel::stateChanged, this, [this] { showState(); });
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] { showCards(); });
    connect(model_.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { appendCards(first, last); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { fetchMoreWhenNearEnd(); });
    // A first page too short to scroll never changes the bar's value. The range signal covers that
    // case, and it also checks again after new cards have made the column longer.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { fetchMoreWhenNearEnd(); });

    // A change of store goes through the same path as a change of search; showStore() reads the id
    // again instead of using the one passed in.
    container_.listen(activeStoreIdProvider, this,
                      [this](const std::optional<std::string>&) { showStore(); });
    container_.listen(salesQueryProvider, this, [this](const std::string& text) {
        // Typing writes the provider, which can call back here with the text the field already
        // holds; the comparison ends the round there. A query set elsewhere differs, goes into the
        // field, and textChanged then runs the search.
        if (search_->text().toStdString() != text) {
            search_->setText(QString::fromStdString(text));
        }
    });
    // The first frame goes up before any local read starts.
    QTimer::singleShot(0, this, [this] { startNow(); });
    // At this point ready_ is still false, so this only picks between the no-store message and the
    // spinner. The queued startNow() begins the reading.
    showStore();
}

PrintingFoundationPage::~PrintingFoundationPage() = default;

void PrintingFoundationPage::buildHeader(QVBoxLayout* column) {
    const AppLocalizations& texts = localizationsOf(scopeOf(this));
    header_ = new QWidget;
    auto* lines = new QVBoxLayout(header_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(boldLabel(texts.navPrinting(), NelvoTextStyle::headlineSmall, header_));
    auto* intro =
        NelvoText::label(texts.printingPrintingfoundationThermalReceiptA4InvoiceBarcodeAndLabelPrintingAre(),
                         NelvoTextStyle::bodyMedium, header_);
    NelvoText::setTone(intro, NelvoTextTone::secondary);
    intro->setWordWrap(true);
    keepStartAligned(intro);
    lines->addWidget(intro);
    auto* buttons = new QWidget(header_);
    headerButtons_ = new WrapLayout(buttons, 8, 8);
    // Buttons are made without a parent and only recorded with their action. layOutHeader() puts
    // them into the flow, which gives them their parent, so one set of buttons serves all window
    // widths.
    const auto add = [this](PrintingHeaderAction action, const QString& text, const QIcon& icon,
                            const char* name, std::function<void()> press) {
        auto* button = new NelvoButton(text, NelvoButtonVariant::secondary, NelvoButtonSize::sm);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(icon);
        button->setOnPressed(std::move(press));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        headerActions_.emplace_back(int(action), button);
    };
    add(PrintingHeaderAction::scanTester, texts.barcodeManagerScanTester(), nelvoIcon(NelvoIconName::search),
        "printingScanTester", [this] {
            // A page made without a router keeps the button, but pressing it does nothing.
            if (router_) {
                router_->go(QStringLiteral("/barcodes/tester"));
            }
        });
    add(PrintingHeaderAction::barcodeManager, texts.barcodeManagerTitle(),
        shellIcon(QStringLiteral("inventory")), "printingBarcodeManager", [this] {
            if (router_) {
                router_->go(QStringLiteral("/barcodes"));
            }
        });
    add(PrintingHeaderAction::refresh, texts.commonRefresh(), nelvoIcon(NelvoIconName::refresh),
        "printingRefresh", [this] { refresh(); });
    lines->addWidget(buttons);
    column->addWidget(header_);
    layOutHeader();
}

// Rebuilds the header's flow for the current window width. Each button is hidden first, then the
// actions named by printingHeaderActions() are added and shown in the order it gives, so the rule
// sets both which buttons appear and their sequence.
void PrintingFoundationPage::layOutHeader() {
    while (headerButtons_->count() > 0) {
        // takeAt() gives up the layout item, which has to be deleted here; the button it wraps is
        // a separate object and lives on in headerActions_.
        delete headerButtons_->takeAt(0);
    }
    for (const auto& [action, button] : headerActions_) {
        button->hide();
    }
    for (const PrintingHeaderAction action : printingHeaderActions(windowWidth())) {
        for (const auto& [id, button] : headerActions_) {
            if (id == int(action)) {
                headerButtons_->addWidget(button);
                button->show();
            }
        }
    }
    headerButtons_->invalidate();
}

// Reads the layout rather than headerActions_, so the result holds just the buttons now laid out,
// in their order on screen.
QStringList PrintingFoundationPage::headerButtonTexts() const {
    QStringList shown;
    for (int i = 0; i < headerButtons_->count(); ++i) {
        if (auto* button = qobject_cast<NelvoButton*>(headerButtons_->itemAt(i)->widget())) {
            shown << button->text();
        }
    }
    return shown;
}

// The header actions and the label shortcut follow the width of the whole window, while the metric
// and mode cards follow the page's own width, which is smaller when something stands beside the
// page.
int PrintingFoundationPage::windowWidth() const {
    return window() ? window()->width() : width();
}

void PrintingFoundationPage::startNow() {
    if (ready_) {
        return;
    }
    // Set before showStore(), which returns early while the flag is false and would otherwise
    // never give the model a query.
    ready_ = true;
    showStore();
}

// Brings the page in line with the active store and the search text. Without a store, or with an
// empty id, the content gives way to the message and the model's query is cleared. Before the page
// is ready it only shows the loading state.
void PrintingFoundationPage::showStore() {
    storeId_ = container_.read(activeStoreIdProvider);
    const bool hasStore = storeId_ && !storeId_->empty();
    noStore_->setVisible(!hasStore);
    content_->setVisible(hasStore);
    if (!hasStore) {
        // Clearing the query also makes the next store count as changed, even when the same one
        // comes back, so the label shortcut is loaded again.
        model_->setQuery(std::nullopt);
        return;
    }
    if (!ready_) {
        showState();
        return;
    }
    SalePeriodQuery query;
    query.storeId = *storeId_;
    query.start = DateTime::fromMillisecondsSinceEpoch(kEarliestMs, true);
    query.end = DateTime::fromMillisecondsSinceEpoch(kLatestMs, true);
    query.search = search_->text().toStdString();
    // Compared before setQuery() replaces the old query and the new one is moved away. Typing "12"
    // in the search keeps the store id, so the sales are read again but the label products are
    // not; the first query finds none set and loads both.
    const bool storeChanged = !model_->query() || model_->query()->storeId != query.storeId;
    model_->setQuery(std::move(query));
    if (storeChanged) {
        quickPrint_->load();
    }
    showState();
}

void PrintingFoundationPage::refresh() {
    container_.read(posDataActionsProvider)->refreshSales();
    // The list reads its first page and counts again, as after a write of the sales table.
    const std::optional<SalePeriodQuery> query = model_->query();
    // The query above is a copy, so it survives the clearing. Setting it back directly would hand
    // the model the query it already has; passing through nullopt makes it a change. Before the
    // page is ready there is nothing to read again.
    if (query && ready_) {
        model_->setQuery(std::nullopt);
        model_->setQuery(query);
    }
}

// Runs on every state change of the model and after a reset. Spinner, error and loaded content
// exclude each other: at most one of them is visible. Until the page is ready it counts as
// loading, whatever the model says.
void PrintingFoundationPage::showState() {
    const bool loading = !ready_ || model_->isLoading();
    const std::exception_ptr failure = model_->error();
    spinner_->setVisible(loading && !failure);
    error_->setVisible(!loading && failure);
    loaded_->setVisible(!loading && !failure);
    if (failure) {
        error_->setText(NelvoErrorText::of(this, failure));
    }
    const SalePeriodSummary& summary = model_->summary();
    const std::int64_t values[] = {summary.count, summary.syncedCount, summary.pendingSyncCount};
    const QLocale locale;
    for (int i = 0; i < 3; ++i) {
        // The count can still be running when the first rows are there. An ellipsis stands in
        // until it ends, so figures of the previous search are not taken for the new ones.
        metricValues_[std::size_t(i)]->setText(model_->isCounting() ? QStringLiteral("…")
                                                                    : locale.toString(values[i]));
    }
    metricValues_[3]->setText(model_->isCounting() ? QStringLiteral("…") : money(summary.grandTotalMinor));
    empty_->setVisible(model_->rowCount() == 0);
}

// Formats an amount in the currency worked out from the store's settings and the signed-in
// session, with no sale passed in. The total and the cards both use it, so they are written alike.
QString PrintingFoundationPage::money(std::int64_t minor) const {
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    const std::string currency = invoiceCurrencyCode(container_.read(storeConfigProvider), nullptr, session);
    FormatContext format;
    // The const_cast is needed because scopeOf() takes a mutable widget; it only asks for the
    // parent and changes nothing.
    format.locale = NelvoLocale::parse(
        localizationsOf(scopeOf(const_cast<PrintingFoundationPage*>(this))).localeName.toStdString());
    format.storeScope = NelvoStoreScope{currency, std::nullopt};
    return invoiceMoney(format, minor, currency);
}

// Joins the customer and the time of sale with a bullet. A missing name and an empty one both
// become the walk-in text, so the line never starts with the bullet. The preview uses the same
// line as its subtitle.
QString PrintingFoundationPage::detailLine(const PosSaleRecord& sale) const {
    const AppLocalizations& texts = localizationsOf(scopeOf(const_cast<PrintingFoundationPage*>(this)));
    FormatContext format;
    format.locale = NelvoLocale::parse(texts.localeName.toStdString());
    format.storeScope = container_.read(activeStoreScopeProvider);
    const QString customer = sale.customerName && !sale.customerName->empty()
                                 ? QString::fromStdString(*sale.customerName)
                                 : texts.invoicesWalkIn();
    return customer + QStringLiteral(" \u2022 ") + formatDateTime(format, sale.soldAt, true);
}

void PrintingFoundationPage::showCards() {
    // The cards shown fill with the new rows in place; building and styling fifty cards anew took
    // most of a keystroke's first page. Cards left over wait hidden for a longer list.
    const std::size_t rows = std::size_t(std::max(model_->rowCount(), 0));
    // Cards leave from the end, so those that stay keep their row. With 50 cards and 12 new rows,
    // 38 become spare and 12 are refilled; if the next list has 30 rows, the 12 are refilled and
    // appendCards(12, 29) takes 18 spares, leaving 20.
    while (cards_.size() > rows) {
        cards_.back()->hide();
        spareCards_.push_back(cards_.back());
        cards_.pop_back();
    }
    for (std::size_t row = 0; row < cards_.size(); ++row) {
        fillCard(cards_[row], int(row));
    }
    if (rows > cards_.size()) {
        appendCards(int(cards_.size()), int(rows) - 1);
    }
    showState();
}

// Puts a sale's texts and both actions into an existing card, replacing those of the sale it
// showed before.
void PrintingFoundationPage::fillCard(SalePrintCard* saleCard, int row) {
    const AppLocalizations& texts = localizationsOf(scopeOf(this));
    const PosSaleRecord& sale = model_->sale(row);
    // The actions keep a copy of the sale instead of its row or a reference into the model. A
    // press after the rows have changed thus still opens the sale that was on the card.
    const PosSaleRecord copy = sale;
    saleCard->showSale(
        cardTexts(texts, sale), sale.syncStatus, [this, copy] { openPreview(copy); },
        [this, copy] { openDetails(copy); });
}

SalePrintCard::Texts PrintingFoundationPage::cardTexts(const AppLocalizations& texts,
                                                       const PosSaleRecord& sale) const {
    SalePrintCard::Texts shown;
    shown.number = QString::fromStdString(saleDocumentNumber(sale));
    shown.statusLabel = printingSyncStatusLabel(texts, sale.syncStatus);
    shown.detailLine = detailLine(sale);
    shown.total = money(sale.grandTotalMinor);
    return shown;
}

// Adds cards for the rows first to last, both included. Spare cards are used up before new ones
// are built, since filling a card is cheaper than creating and styling it.
void PrintingFoundationPage::appendCards(int first, int last) {
    const AppLocalizations& texts = localizationsOf(scopeOf(this));
    for (int row = first; row <= last; ++row) {
        SalePrintCard* saleCard = nullptr;
        if (!spareCards_.empty()) {
            saleCard = spareCards_.back();
            spareCards_.pop_back();
            // A spare card is hidden but still has its place in the column, behind the cards in
            // use. It has to leave that place before it is inserted again, or the layout would
            // hold it twice.
            cardColumn_->removeWidget(saleCard);
            fillCard(saleCard, row);
            saleCard->show();
        } else {
            const PosSaleRecord& sale = model_->sale(row);
            const PosSaleRecord copy = sale;
            saleCard = new SalePrintCard(
                cardTexts(texts, sale), sale.syncStatus, [this, copy] { openPreview(copy); },
                [this, copy] { openDetails(copy); }, loaded_);
        }
        // The same index goes to the layout and to cards_, which keeps both in row order.
        // Inserting at the row, not at the end, also puts the card ahead of spares that are still
        // in the layout.
        cardColumn_->insertWidget(row, saleCard);
        cards_.insert(cards_.begin() + row, saleCard);
    }
    // Inserted rows do not pass through showState(), so the empty notice is updated here as well.
    empty_->setVisible(model_->rowCount() == 0);
}

void PrintingFoundationPage::fetchMoreWhenNearEnd() {
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Asks for more while less than 600 px remain below. With a maximum of 2000, a value of 1450
    // leaves 550 and fetches, while 1400 leaves exactly 600 and does not. A column that fits
    // without scrolling has 0 left and fetches too, until canFetchMore() says no.
    if (bar->maximum() - bar->value() < 600 && model_->canFetchMore({})) {
        model_->fetchMore({});
    }
}

// Builds the request from the stored sale, then sets the subtitle to the card's own detail line so
// both read alike. The task is moved into startGuarded(), so the click returns without waiting for
// the preview to close.
void PrintingFoundationPage::openPreview(const PosSaleRecord& sale) {
    DocumentPreviewRequest request = storedSalePreviewRequest(container_, sale, std::string("sale"), this);
    request.subtitle = detailLine(sale);
    QCoro::Task<void> showing = showDocumentPreviewPage(this, container_, std::move(request));
    startGuarded(this, std::move(showing), {}, {}, "sale preview");
}

void PrintingFoundationPage::openDetails(const PosSaleRecord& sale) {
    QCoro::Task<bool> showing = showInvoiceDetailsSheet(this, container_, sale, std::nullopt);
    // The sheet's answer is a bool that this page has no use for, so the handler for it is empty.
    startGuarded<bool>(this, std::move(showing), {}, {}, "invoice details");
}

QStringList PrintingFoundationPage::metricValues() const {
    QStringList values;
    for (const QLabel* label : metricValues_) {
        values << label->text();
    }
    return values;
}

// The base class goes first, then everything that depends on a width is laid out again: the header
// by the window, the cards by the page.
void PrintingFoundationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutHeader();
    layOutMetrics(width(), scroll_, metricCards_, modeCards_);
    quickPrint_->setWindowWidth(windowWidth());
}

// Repeats the layout of resizeEvent() because the page can be sized before it is placed in its
// window. Until then window() is the page or another outer widget, and showing it need not bring a
// new resize.
void PrintingFoundationPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layOutHeader();
    layOutMetrics(width(), scroll_, metricCards_, modeCards_);
    quickPrint_->setWindowWidth(windowWidth());
}

namespace {

// Registers the page under its name during static initialisation, so the registry can build it
// without calling the class directly. The constructor needs a container by reference; a context
// without one gets a blank widget instead.
const PageRegistration kPrintingFoundationPage{
    "PrintingFoundationPage", [](const PageContext& context) -> QWidget* {
        if (!context.container) {
            return new QWidget;
        }
        return new PrintingFoundationPage(*context.container, &context.router);
    }};

}  // namespace

}  // namespace nelvo
