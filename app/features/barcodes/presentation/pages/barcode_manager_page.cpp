/*
 * Builds and redraws the page that lists, filters and changes a store's barcodes, generation rules
 * and label templates. The constructor builds the widgets once; after that a change of store,
 * session, tab, catalogue or filter leads to render, which takes over the latest values and sets
 * the widgets from them. A filter chip does not redraw the page itself: it writes to a provider,
 * and the listener on that provider renders. The catalogues are watched from a later event-loop
 * turn, so the first drawing has nothing loaded yet. The label sheet opener and the page's
 * registration also live here.
 */
#include "features/barcodes/presentation/pages/barcode_manager_page.h"

#include "design_system/display/left_to_right_isolate.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/barcodes/presentation/components/barcode_cards.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/barcodes/presentation/pages/barcode_card_list.h"
#include "features/barcodes/presentation/pages/barcode_filter_groups.h"
#include "features/printing/printing.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A checkable button toggles itself when clicked and knows nothing of its neighbours, so the
// render methods have to set the checked state of a whole row of chips. The dynamic property gives
// a style sheet something to select the chips by.
QPushButton* choiceChip(const QString& label, QWidget* parent) {
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setProperty("barcodeChip", true);
    return chip;
}

// The button is made without a parent, so the caller must hand it to a widget that takes it in.
// The fixed size policy keeps it at its size hint when the row around it has room to spare.
NelvoButton* actionButton(const QString& label, NelvoButtonVariant variant, const QString& name) {
    auto* button = new NelvoButton(label, variant, NelvoButtonSize::sm);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Plain text format matters because error texts are shown here too: with Qt's automatic detection,
// a text that looks like markup would be rendered instead of shown as it is.
QLabel* message(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    NelvoText::apply(label, NelvoTextStyle::bodyMedium);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    return label;
}

// Writes the chosen value to the provider of its filter group and leaves the drawing to the
// listeners set in startWatching. There is no default branch, so a compiler that checks switches
// over enums can point here when a kind is added.
void setBarcodeFilter(ProviderContainer& container, BarcodeFilterKind kind, const std::string& value) {
    switch (kind) {
        case BarcodeFilterKind::status:
            container.notifier(barcodeManagerStatusFilterProvider)->set(value);
            return;
        case BarcodeFilterKind::context:
            container.notifier(barcodeManagerContextFilterProvider)->set(value);
            return;
        case BarcodeFilterKind::purpose:
            container.notifier(barcodeManagerPurposeFilterProvider)->set(value);
            return;
    }
}

}  // namespace

// The provider yields a function, not a sheet. That function runs long after this body has
// returned, so it captures the container's address and not the Ref, and the container must outlive
// every use of the opener.
const Provider<ProductLabelSheetOpener> productLabelSheetOpenerProvider{
    "productLabelSheetOpenerProvider", [](Ref& ref) -> ProductLabelSheetOpener {
        ProviderContainer* container = &ref.container();
        return [container](QWidget* context, const PosProduct& product) {
            // A null context is ignored before the task is created, because both the sheet and the
            // guarded start are given that widget.
            if (!context) {
                return;
            }
            QCoro::Task<void> showing = showProductLabelPrintSheet(context, *container, product);
            startGuarded(context, std::move(showing), {}, {}, "product label sheet");
        };
    }};

BarcodeManagerPage::BarcodeManagerPage(ProviderContainer* container, Router* router, QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(container),
      router_(router),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("barcodeManagerPage"));
    setStyleSheet(barcodeChipStyleSheet());
    // The widgets have to exist before the first listener or storeChanged can reach render, which
    // uses their pointers without checking them.
    build();
    // Without a container the page is still fully built. It stays on the no-store text, as a
    // stacked widget shows the first page added to it, and render and startWatching return at
    // once.
    if (!container_) {
        return;
    }
    container_->listen(activeStoreIdProvider, this, [this](const auto&) { storeChanged(); });
    container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); });
    // Sets the starting state directly instead of waiting for a change of store: it picks the
    // visible page, makes the shortcut scope if there is a store, and renders with the three
    // catalogues still marked as loading.
    storeChanged();
    // The catalogues are read once the page has been drawn, so opening it never waits for them.
    QTimer::singleShot(0, this, [this] {
        ready_ = true;
        startWatching();
        render();
    });
}

BarcodeManagerPage::~BarcodeManagerPage() = default;

// An empty result means no store. It cannot be confused with a real id, because storeChanged turns
// an empty id into nullopt.
std::string BarcodeManagerPage::storeId() const {
    return storeId_.value_or(std::string());
}

// Creates the widgets top down and runs once. The order in which pages are added is a contract: in
// root_, index 0 is the no-store text and index 1 the content, which storeChanged relies on.
// Visibility, enabled states and counts are left to render.
void BarcodeManagerPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    root_ = new QStackedWidget(this);
    outer->addWidget(root_);
    noStore_ = message(root_, QStringLiteral("barcodeManagerNoStore"));
    noStore_->setText(t.errorNoStoreContext());
    root_->addWidget(noStore_);

    auto* content = new QWidget(root_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    root_->addWidget(content);
    column->addWidget(buildHeader(content));
    column->addWidget(buildTabChips(content));
    tabs_ = new QStackedWidget(content);
    column->addWidget(tabs_, 1);

    auto* barcodesTab = new QWidget(tabs_);
    auto* barcodesColumn = new QVBoxLayout(barcodesTab);
    barcodesColumn->setContentsMargins(0, 0, 0, 0);
    barcodesColumn->setSpacing(8);
    bulk_ = actionButton(t.barcodeManagerBulkGenerate(), NelvoButtonVariant::primary,
                         QStringLiteral("barcodeBulkGenerate"));
    // The handlers capture the page itself, so they read its state at the time of the press and
    // not the state at build time.
    bulk_->setOnPressed([this] { bulkGenerate(); });
    barcodesColumn->addWidget(new BarcodeSectionCard(
        t.barcodeManagerIndexTitle(), t.barcodeManagerIndexSubtitle(), buildFilters(), {bulk_}, barcodesTab));

    newRule_ = actionButton(t.barcodeManagerNewRule(), NelvoButtonVariant::primary,
                            QStringLiteral("barcodeNewRule"));
    // nullopt stands for a new rule; the edit button of a list row passes the existing rule to the
    // same method. Templates work the same way.
    newRule_->setOnPressed([this] { editRule(std::nullopt); });
    newTemplate_ = actionButton(t.barcodeManagerNewTemplate(), NelvoButtonVariant::primary,
                                QStringLiteral("barcodeNewTemplate"));
    newTemplate_->setOnPressed([this] { editTemplate(std::nullopt); });
    auto* rulesTab = new QWidget(tabs_);
    auto* rulesColumn = new QVBoxLayout(rulesTab);
    rulesColumn->setContentsMargins(0, 0, 0, 0);
    rulesColumn->addWidget(new BarcodeSectionCard(
        t.barcodeManagerGenerationRules(), t.barcodeManagerRulesSubtitle(), nullptr, {newRule_}, rulesTab));
    auto* templatesTab = new QWidget(tabs_);
    auto* templatesColumn = new QVBoxLayout(templatesTab);
    templatesColumn->setContentsMargins(0, 0, 0, 0);
    templatesColumn->addWidget(new BarcodeSectionCard(t.barcodeManagerLabelTemplates(),
                                                      t.barcodeManagerTemplatesSubtitle(), nullptr,
                                                      {newTemplate_}, templatesTab));
    // Comes last so that each column already holds its section card; the message and the list are
    // then placed below it.
    buildLists({barcodesColumn, rulesColumn, templatesColumn}, {barcodesTab, rulesTab, templatesTab});
}

// Makes the title card with its three buttons and six metric tiles. The tiles start at "0" and get
// their real texts from renderHeader, which finds them through metrics_.
QWidget* BarcodeManagerPage::buildHeader(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    refreshCatalog_ = actionButton(t.barcodeManagerRefreshCatalog(), NelvoButtonVariant::secondary,
                                   QStringLiteral("barcodeRefreshCatalog"));
    refreshCatalog_->setOnPressed([this] { refreshCatalog(); });
    refreshConfig_ = actionButton(t.barcodeManagerRefreshConfig(), NelvoButtonVariant::secondary,
                                  QStringLiteral("barcodeRefreshConfig"));
    refreshConfig_->setOnPressed([this] { refreshConfig(); });
    scanTester_ = actionButton(t.barcodeManagerScanTester(), NelvoButtonVariant::primary,
                               QStringLiteral("barcodeScanTesterButton"));
    scanTester_->setOnPressed([this] {
        // The router may be null, in which case the button does nothing.
        if (router_) {
            router_->go(QStringLiteral("/barcodes/tester"));
        }
    });
    auto* metricsBody = new QWidget;
    auto* metricsRow = new WrapLayout(metricsBody, 10, 10);
    metricsRow->setContentsMargins(0, 0, 0, 0);
    // The order must match the counts array in renderHeader, since both are tied together by index
    // alone. Index 3, for example, is the product label here and rows_.productCount() there.
    // Indexes 4 and 5 must stay rules and templates, because renderHeader treats those two
    // differently.
    const std::array<QString, 6> labels{t.barcodeManagerBarcodes(),
                                        t.commonActive(),
                                        t.commonArchived(),
                                        t.productsMetric(),
                                        t.barcodeManagerRulesMetric(),
                                        t.barcodeManagerTemplatesMetric()};
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* tile = new QWidget(metricsBody);
        tile->setObjectName(QStringLiteral("barcodeMetric"));
        tile->setAttribute(Qt::WA_StyledBackground, true);
        // The selector names the tile, so the border and background do not spread to the labels
        // inside it. HexArgb writes the colour as #AARRGGBB and so keeps the alpha part of the
        // theme token, which the default name format would lose.
        tile->setStyleSheet(
            QStringLiteral("#barcodeMetric { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(QColor::fromRgba(tokens.surfaceMuted).name(QColor::HexArgb),
                     QColor::fromRgba(tokens.border).name(QColor::HexArgb)));
        auto* lines = new QVBoxLayout(tile);
        lines->setContentsMargins(14, 10, 14, 10);
        lines->setSpacing(2);
        QLabel* label = barcodePlainLabel(labels[i], tile);
        NelvoText::apply(label, NelvoTextStyle::bodySmall);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        metrics_[i] = barcodePlainLabel(QStringLiteral("0"), tile);
        metrics_[i]->setObjectName(QStringLiteral("barcodeMetricValue%1").arg(i));
        NelvoText::apply(metrics_[i], NelvoTextStyle::titleLarge);
        lines->addWidget(label);
        lines->addWidget(metrics_[i]);
        metricsRow->addWidget(tile);
    }
    return new BarcodeSectionCard(t.barcodeManagerTitle(), t.barcodeManagerSubtitle(), metricsBody,
                                  {refreshCatalog_, refreshConfig_, scanTester_}, content);
}

// The labels follow the order of the Tab enum, as the click handler turns the loop index straight
// into a Tab: chip 2 opens Tab::templates.
QWidget* BarcodeManagerPage::buildTabChips(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    auto* tabRowHolder = new QWidget(content);
    auto* tabRow = new WrapLayout(tabRowHolder, 8, 8);
    tabRow->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 3> tabLabels{t.barcodeManagerBarcodes(), t.barcodeManagerGenerationRules(),
                                           t.barcodeManagerLabelTemplates()};
    for (std::size_t i = 0; i < tabChips_.size(); ++i) {
        tabChips_[i] = choiceChip(tabLabels[i], tabRowHolder);
        tabChips_[i]->setObjectName(QStringLiteral("barcodeTabChip%1").arg(i));
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of the click.
        connect(tabChips_[i], &QPushButton::clicked, this, [this, i] { setTab(Tab(i)); });
        tabRow->addWidget(tabChips_[i]);
    }
    return tabRowHolder;
}

// Builds the search field and one row of chips per filter group. The search text lives in a
// provider and not in the page, so a newly built page takes up the text that the provider still
// holds.
QWidget* BarcodeManagerPage::buildFilters() {
    const AppLocalizations& t = localizationsOf(this);
    auto* filters = new QWidget;
    auto* filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    filterColumn->setSpacing(8);
    search_ = new NelvoInputFrame(filters);
    search_->setObjectName(QStringLiteral("barcodeSearchField"));
    search_->setHint(t.barcodeManagerSearchHint());
    search_->setPrefixIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    clearSearch_ = new QPushButton(QStringLiteral("\u00D7"));
    clearSearch_->setObjectName(QStringLiteral("barcodeSearchClear"));
    clearSearch_->setFlat(true);
    search_->setSuffixWidget(clearSearch_);
    connect(clearSearch_, &QPushButton::clicked, this, [this] {
        // Clearing the editor writes the empty text through textChanged, but Qt emits that signal
        // only if the text really changes. The explicit write below also empties the provider when
        // the editor was already blank.
        search_->editor()->clear();
        if (container_) {
            container_->notifier(barcodeManagerSearchQueryProvider)->set(std::string());
        }
    });
    // The stored text is put in before textChanged is connected, so filling the field does not
    // write the same value back to the provider.
    if (container_) {
        search_->editor()->setText(text(container_->read(barcodeManagerSearchQueryProvider)));
    }
    connect(search_->editor(), &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (container_) {
            container_->notifier(barcodeManagerSearchQueryProvider)->set(typed.toStdString());
        }
    });
    filterColumn->addWidget(search_);
    for (const BarcodeFilterGroup& group : barcodeFilterGroups(t)) {
        filterColumn->addWidget(buildFilterChips(filters, group));
    }
    return filters;
}

// Builds one heading with its chips and records each chip with its wire value in the vector of its
// group. renderBarcodes later compares those values with the provider to decide which chip is
// checked.
QWidget* BarcodeManagerPage::buildFilterChips(QWidget* filters, const BarcodeFilterGroup& group) {
    auto* holder = new QWidget(filters);
    auto* row = new WrapLayout(holder, 6, 6);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = barcodePlainLabel(group.title, holder);
    NelvoText::apply(heading, NelvoTextStyle::labelLarge);
    row->addWidget(heading);
    // A reference, so that the chips added below land in the member itself. A kind that is neither
    // status nor context falls through to the purpose chips.
    auto& chips = group.kind == BarcodeFilterKind::status    ? statusChips_
                  : group.kind == BarcodeFilterKind::context ? contextChips_
                                                             : purposeChips_;
    for (const auto& [wire, label] : group.chips) {
        QPushButton* chip = choiceChip(label, holder);
        chip->setObjectName(QStringLiteral("barcodeFilter_") + text(wire));
        // Kind and value are copied into the handler because the group is passed by reference and
        // need not outlive this call.
        connect(chip, &QPushButton::clicked, this, [this, kind = group.kind, value = wire] {
            if (container_) {
                setBarcodeFilter(*container_, kind, value);
            }
        });
        chips.emplace_back(wire, chip);
        row->addWidget(chip);
    }
    return holder;
}

// Puts a message and a list into each tab and adds the pages to tabs_ in array order, which makes
// the stack index equal to the Tab value. Message and list share the space: the render methods
// show one and hide the other. Cards report clicks by row number and button id, so the handlers
// look the row up again in the page's lists.
void BarcodeManagerPage::buildLists(const std::array<QVBoxLayout*, 3>& tabColumns,
                                    const std::array<QWidget*, 3>& tabPages) {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = new BarcodeCardListView(tabPages[i]);
        lists_[i]->setObjectName(QStringLiteral("barcodeList%1").arg(i));
        listMessages_[i] = message(tabPages[i], QStringLiteral("barcodeListMessage%1").arg(i));
        tabColumns[i]->addWidget(listMessages_[i]);
        tabColumns[i]->addWidget(lists_[i], 1);
        tabs_->addWidget(tabPages[i]);
    }
    connect(lists_[0], &BarcodeCardListView::buttonClicked, this,
            [this](int row, const QString& id, const QPoint& at) {
                // Printing starts directly, while any other id from a barcode card opens the
                // actions menu.
                if (id == QLatin1String("print")) {
                    printLabel(std::size_t(row));
                    return;
                }
                // popup returns at once, so the menu cannot be a local object. It is created on
                // the heap and deletes itself when closed; without that attribute, closed menus
                // would pile up as children of the page.
                auto* menu = new QMenu(this);
                menu->setObjectName(QStringLiteral("barcodeActionsMenu"));
                menu->setAttribute(Qt::WA_DeleteOnClose);
                for (const MenuEntry& entry : menuEntries(std::size_t(row))) {
                    QAction* item = menu->addAction(entry.label);
                    item->setEnabled(entry.enabled);
                    const BarcodeAction action = entry.action;
                    connect(item, &QAction::triggered, this,
                            [this, action, row] { runBarcodeAction(action, std::size_t(row)); });
                }
                menu->popup(at);
            });
    connect(lists_[1], &BarcodeCardListView::buttonClicked, this,
            [this](int row, const QString&, const QPoint&) {
                // The click may arrive after the list has shrunk, so the row is checked against
                // the current rules. The cast covers negative rows as well: -1 becomes the largest
                // size_t and fails the test.
                if (std::size_t(row) < rules_.size()) {
                    editRule(rules_[std::size_t(row)]);
                }
            });
    connect(lists_[2], &BarcodeCardListView::buttonClicked, this,
            [this](int row, const QString&, const QPoint&) {
                if (std::size_t(row) < templates_.size()) {
                    editTemplate(templates_[std::size_t(row)]);
                }
            });
}

// Brings the visible page and the keyboard scope in line with the active store, then redraws. The
// catalogue values are not touched here; they change through their own listeners.
void BarcodeManagerPage::storeChanged() {
    storeId_ = container_ ? container_->read(activeStoreIdProvider) : std::nullopt;
    // An empty id counts as no store, so the tests on storeId_ below need not look at its content.
    if (storeId_ && storeId_->empty()) {
        storeId_.reset();
    }
    root_->setCurrentIndex(storeId_ ? 1 : 0);
    // The scope exists exactly while there is a store. Moving from one store to another runs
    // neither branch and keeps the scope; losing the store deletes it, and the next store gets a
    // new one. Setting the pointer to null after the delete is what makes that work.
    if (storeId_ && !scope_) {
        scope_ = new ShortcutScope(container_,
                                   {"page.barcode-manager",
                                    "page:barcode-manager",
                                    100,
                                    {{"search.focus.page.barcode-manager", [this] { focusSearchField(); }}},
                                    {}},
                                   this);
    } else if (!storeId_ && scope_) {
        delete scope_;
        scope_ = nullptr;
    }
    render();
}

// Subscribes to the three catalogues and the three filters, and keeps the subscriptions in
// watching_. It is meant to run once, as a second call would add a second set of listeners. Each
// catalogue has its own value, so an error in one leaves the other two lists on screen.
void BarcodeManagerPage::startWatching() {
    if (!container_) {
        return;
    }
    watching_.push_back(container_->listen(
        barcodeManagerItemsProvider, this,
        [this](const AsyncValue<BarcodeManagerRows>& value) {
            // The value is stored with its loading or error state, which the renderers need to
            // choose between message and list; render then takes the rows out of it.
            rowsValue_ = value;
            render();
        },
        true));
    watching_.push_back(container_->listen(
        barcodeGenerationRulesCatalogProvider, this,
        [this](const AsyncValue<std::vector<PosBarcodeGenerationRule>>& value) {
            rulesValue_ = value;
            render();
        },
        true));
    watching_.push_back(container_->listen(
        barcodeLabelTemplatesCatalogProvider, this,
        [this](const AsyncValue<std::vector<PosBarcodeLabelTemplate>>& value) {
            templatesValue_ = value;
            render();
        },
        true));
    // The filters' chips follow their providers.
    for (const auto* provider : {&barcodeManagerStatusFilterProvider, &barcodeManagerContextFilterProvider,
                                 &barcodeManagerPurposeFilterProvider}) {
        // The loop runs over pointers because a braced list of the providers themselves would copy
        // them. The new text is ignored here, since renderBarcodes reads all three filters again.
        watching_.push_back(container_->listen(*provider, this, [this](const std::string&) { render(); }));
    }
}

// Renders even if the tab stays the same. Clicking the chip of the current tab has just unchecked
// it, and render checks it again.
void BarcodeManagerPage::setTab(Tab tab) {
    tab_ = tab;
    render();
}

// Reads the texts back from the labels, so the result is what was last drawn, including the
// ellipsis shown for a count that is not known yet.
std::array<QString, 6> BarcodeManagerPage::metricTexts() const {
    std::array<QString, 6> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = metrics_[i]->text();
    }
    return out;
}

// The one place that brings the widgets in line with the state. It first refreshes the permission
// and the plain lists, and only then calls the four part renderers, which read those members. It
// may be called at any time after build, and repeated calls with the same state set the same
// result.
void BarcodeManagerPage::render() {
    if (!container_) {
        return;
    }
    canManage_ = canManageProducts(container_->read(signedInSessionProvider));
    // A value with nothing in it, as on a first load or a failure, leaves the previous rows in
    // place. The header thus keeps its last counts, while renderBarcodes looks at rowsValue_
    // itself to decide whether the rows may be shown. Rules and templates follow the same pattern.
    if (const BarcodeManagerRows* rows = rowsValue_.valueOrNull()) {
        rows_ = *rows;
    }
    if (const auto* rules = rulesValue_.valueOrNull()) {
        rules_ = *rules;
    }
    if (const auto* templates = templatesValue_.valueOrNull()) {
        templates_ = *templates;
    }
    // One tab value drives both chip row and stack: with Tab::rules, which is 1, tabChips_[1] is
    // checked, the others are unchecked and tabs_ shows page 1.
    for (std::size_t i = 0; i < tabChips_.size(); ++i) {
        tabChips_[i]->setChecked(std::size_t(tab_) == i);
    }
    tabs_->setCurrentIndex(int(tab_));
    renderHeader();
    renderBarcodes();
    renderRules();
    renderTemplates();
}

// With 40 rows read of an unfinished list and 3 rules, the first four tiles show an ellipsis and
// the fifth shows "3". The order of counts has to match the labels in buildHeader.
void BarcodeManagerPage::renderHeader() {
    const std::array<std::size_t, 6> counts{rows_.size(),         rows_.activeCount(), rows_.archivedCount(),
                                            rows_.productCount(), rules_.size(),       templates_.size()};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The first rows of a list still being read count nothing yet.
        const bool counted = i >= 4 || rows_.isComplete();
        metrics_[i]->setText(counted ? QString::number(qulonglong(counts[i])) : QStringLiteral("\u2026"));
    }
    refreshCatalog_->setEnabled(!busy_);
    refreshConfig_->setEnabled(!busy_);
}

// Sets the filter chips, the clear and bulk buttons, and then either the message or the cards. The
// filters are read from the container each time, so the chips show what the providers hold and not
// what was last clicked.
void BarcodeManagerPage::renderBarcodes() {
    const AppLocalizations& t = localizationsOf(this);
    const std::string status = container_->read(barcodeManagerStatusFilterProvider);
    const std::string context = container_->read(barcodeManagerContextFilterProvider);
    const std::string purpose = container_->read(barcodeManagerPurposeFilterProvider);
    // This loop is what makes the chips exclusive. Clicking a chip toggles that one alone, and the
    // one chosen before is unchecked here because its value no longer equals the provider's.
    for (auto& [value, chip] : statusChips_) {
        chip->setChecked(value == status);
    }
    for (auto& [value, chip] : contextChips_) {
        chip->setChecked(value == context);
    }
    for (auto& [value, chip] : purposeChips_) {
        chip->setChecked(value == purpose);
    }
    clearSearch_->setVisible(!container_->read(barcodeManagerSearchQueryProvider).empty());
    bulk_->setVisible(canManage_);
    // Bulk generation offers the listed products, so it waits for the whole list.
    bulk_->setEnabled(!busy_ && rows_.isComplete());
    // Four cases: an error shows its text, a first load shows nothing, an empty complete list says
    // that nothing matches, and an empty unfinished list stays blank, as matches may still come.
    // If there are rows the old text stays, but the label is hidden below.
    QLabel* note = listMessages_[0];
    if (rowsValue_.hasError()) {
        note->setText(NelvoErrorText::of(this, rowsValue_.error()));
    } else if (!rowsValue_.hasValue()) {
        note->setText(QString());
    } else if (rows_.empty()) {
        note->setText(rows_.isComplete() ? t.barcodeManagerNoMatches() : QString());
    }
    // An error wins even if earlier rows are still held in rows_, so the message replaces the list
    // until a value without an error arrives.
    const bool showList = !rowsValue_.hasError() && rowsValue_.hasValue() && !rows_.empty();
    note->setVisible(!showList);
    lists_[0]->setVisible(showList);
    const bool manage = canManage_;
    const bool busy = busy_;
    // The builder gets copies of the rows and flags. A card built after rows_ has been replaced
    // still matches the row count passed with it, where reading the member could index past the
    // end.
    const BarcodeManagerRows rows = rows_;
    lists_[0]->setRows(showList ? int(rows.size()) : 0, [this, rows, manage, busy](int i) {
        const AppLocalizations& texts = localizationsOf(this);
        const BarcodeManagerItem& item = rows[std::size_t(i)];
        BarcodeCardSpec spec;
        spec.title = text(item.product->name);
        spec.lines << describeBarcodeContext(texts, item);
        // A line is appended even without a SKU. A missing and an empty SKU are treated alike and
        // give a blank line.
        spec.lines << (item.product->sku && !item.product->sku->empty()
                           ? texts.barcodeManagerSku(leftToRightIsolate(text(*item.product->sku)))
                           : QString());
        const BarcodeStatus status = barcodeRecordStatus(texts, item.barcode);
        spec.status = status.label;
        spec.statusTone = status.tone;
        spec.preview = BarcodePreviewContent::of(text(item.barcode.barcode), text(item.barcode.barcodeType));
        spec.code = text(item.barcode.barcode);
        spec.chips = {{barcodeTypeLabel(texts, item.barcode.barcodeType), BarcodeTone::muted},
                      {barcodePurposeLabel(texts, item.barcode.purpose), BarcodeTone::muted},
                      {barcodeSourceLabel(texts, item.barcode.sourceType), BarcodeTone::muted}};
        if (item.barcode.isPrimary) {
            spec.chips.push_back({texts.barcodeManagerPrimary(), BarcodeTone::good});
        }
        // Printing is offered to everyone and stays enabled while a change is running. The actions
        // button needs the right to manage products and is disabled, but not hidden, while the
        // page is busy.
        spec.buttons.push_back({QStringLiteral("print"), texts.barcodeManagerPrintLabel(), true, false});
        if (manage) {
            spec.buttons.push_back({QStringLiteral("actions"), texts.barcodeManagerActions(), !busy, false});
        }
        return spec;
    });
}

// Same pattern as renderBarcodes, but with no filters and no partly read list: an empty value
// simply means that there are no rules.
void BarcodeManagerPage::renderRules() {
    const AppLocalizations& t = localizationsOf(this);
    newRule_->setVisible(canManage_);
    newRule_->setEnabled(!busy_);
    QLabel* note = listMessages_[1];
    // The "no rules" text is set for every loaded value, even one with rules. That does no harm,
    // because the label is visible only when the list is not.
    note->setText(rulesValue_.hasError()   ? NelvoErrorText::of(this, rulesValue_.error())
                  : rulesValue_.hasValue() ? t.barcodeManagerNoRules()
                                           : QString());
    const bool showList = !rulesValue_.hasError() && rulesValue_.hasValue() && !rules_.empty();
    note->setVisible(!showList);
    lists_[1]->setVisible(showList);
    const auto rules = rules_;
    const bool manage = canManage_;
    const bool busy = busy_;
    // When the list is not shown it gets zero rows, so the builder's index stays within the copied
    // rules.
    lists_[1]->setRows(showList ? int(rules.size()) : 0, [this, rules, manage, busy](int i) {
        const AppLocalizations& texts = localizationsOf(this);
        const PosBarcodeGenerationRule& rule = rules[std::size_t(i)];
        BarcodeCardSpec spec;
        spec.title = text(rule.name);
        spec.lines << text(rule.code);
        const BarcodeStatus status = activeStatus(texts, rule.isActive);
        spec.status = status.label;
        spec.statusTone = status.tone;
        spec.summary = barcodeRuleSummary(texts, rule);
        spec.chips = {{barcodeContextLabel(texts, rule.entityScope), BarcodeTone::muted},
                      {barcodeTypeLabel(texts, rule.barcodeType), BarcodeTone::muted},
                      {barcodeSourceLabel(texts, rule.sourceType), BarcodeTone::muted}};
        if (rule.isDefault) {
            spec.chips.push_back({texts.barcodeManagerDefaultRule(), BarcodeTone::good});
        }
        // Users who may not manage products see the same card without a button. The handler in
        // buildLists does not look at the button's id, as edit is the one button a rule card has.
        if (manage) {
            spec.buttons.push_back({QStringLiteral("edit"), texts.commonEdit(), !busy, false});
        }
        return spec;
    });
}

// Works as renderRules does, with its own value, message and list, so a failure to read the
// templates does not affect the rules tab.
void BarcodeManagerPage::renderTemplates() {
    const AppLocalizations& t = localizationsOf(this);
    newTemplate_->setVisible(canManage_);
    newTemplate_->setEnabled(!busy_);
    QLabel* note = listMessages_[2];
    note->setText(templatesValue_.hasError()   ? NelvoErrorText::of(this, templatesValue_.error())
                  : templatesValue_.hasValue() ? t.barcodeManagerNoTemplates()
                                               : QString());
    const bool showList = !templatesValue_.hasError() && templatesValue_.hasValue() && !templates_.empty();
    note->setVisible(!showList);
    lists_[2]->setVisible(showList);
    // Copied for the builder, as the rules are, so that its row numbers keep their meaning when
    // templates_ is replaced.
    const auto templates = templates_;
    const bool manage = canManage_;
    const bool busy = busy_;
    lists_[2]->setRows(showList ? int(templates.size()) : 0, [this, templates, manage, busy](int i) {
        const AppLocalizations& texts = localizationsOf(this);
        const PosBarcodeLabelTemplate& labelTemplate = templates[std::size_t(i)];
        BarcodeCardSpec spec;
        spec.title = text(labelTemplate.name);
        spec.lines << text(labelTemplate.code);
        const BarcodeStatus status = activeStatus(texts, labelTemplate.isActive);
        spec.status = status.label;
        spec.statusTone = status.tone;
        for (const QString& chip : labelTemplateChips(labelTemplate)) {
            spec.chips.push_back({chip, BarcodeTone::muted});
        }
        if (labelTemplate.isDefault) {
            spec.chips.push_back({texts.barcodeManagerDefaultTemplate(), BarcodeTone::good});
        }
        if (manage) {
            spec.buttons.push_back({QStringLiteral("edit"), texts.commonEdit(), !busy, false});
        }
        return spec;
    });
}

// Runs from the page's shortcut. Without a store the field sits on the hidden page of root_, so
// there is nothing to focus.
void BarcodeManagerPage::focusSearchField() {
    if (!storeId_) {
        return;
    }
    // The field belongs to the barcodes tab, and Qt does not give keyboard focus to a hidden
    // widget. The tab is switched first and the focus follows on the next event-loop turn; the
    // timer drops the call if the page is gone by then.
    if (tab_ != Tab::barcodes) {
        setTab(Tab::barcodes);
        QTimer::singleShot(0, this,
                           [this] { searchShortcut_->focusSearchFieldFromShortcut(search_->editor()); });
        return;
    }
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

namespace {

// A namespace-scope object, so it is constructed during static initialisation and no other code
// here refers to it. The page is created without a parent, so whoever calls the function must take
// ownership. It keeps the container pointer and the router's address, and both must outlive it.
const PageRegistration kBarcodeManagerPage{"BarcodeManagerPage", [](const PageContext& context) -> QWidget* {
                                               return new BarcodeManagerPage(context.container,
                                                                             &context.router);
                                           }};

}  // namespace

}  // namespace nelvo
