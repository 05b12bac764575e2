/*
 * Shows the suppliers screen by drawing whatever the providers currently hold. Changes in the
 * watched providers call render(), which reads the state again and settles on one view:
 * restricted, error, loading, list or empty. Typing, the inactive chip and the clear actions write
 * to the search and inactive providers, and the screen then follows through the same listeners.
 * build() has to run before the first render(), because it creates the widgets that render()
 * fills. Details and editing open in separate sheets, and the right to manage suppliers is checked
 * again when the editor is requested.
 */
#include "features/operations/presentation/pages/suppliers_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/supplier_detail_sheet.h"
#include "features/operations/presentation/pages/supplier_editor_sheet.h"
#include "features/operations/presentation/pages/supplier_texts.h"
#include "features/operations/presentation/pages/suppliers_page_list.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Shared by the scope's action, the scope's list of ids and the search hint, so all three keep
// naming the same shortcut.
constexpr const char* kSearchShortcut = "search.focus.page.suppliers";

// HexArgb writes #AARRGGBB, so a translucent theme colour keeps its alpha inside the style sheets.
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// The style rule selects by object name, which keeps the border and background on the card itself
// instead of spreading them to its child widgets. The name therefore has to be usable as a style
// sheet id.
QFrame* surfaceCard(const QString& name, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                            .arg(name, colorName(tokens.surface), colorName(tokens.border)));
    return card;
}

// A metric: icon and label in the muted colour, the value large and bold below them.
QLabel* metricCard(const QString& label, NelvoIconName icon, int index, QWidget* parent, QGridLayout* grid) {
    QFrame* card = surfaceCard(QStringLiteral("supplierMetric%1").arg(index), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* glyph = new QLabel(card);
    glyph->setPixmap(nelvoIcon(icon).pixmap(16, 16));
    head->addWidget(glyph);
    QLabel* name = NelvoText::label(label, NelvoTextStyle::labelMedium, card);
    NelvoText::setTone(name, NelvoTextTone::muted);
    head->addWidget(name, 1);
    column->addLayout(head);
    QLabel* value = NelvoText::label(QStringLiteral("0"), NelvoTextStyle::headlineSmall, card);
    value->setObjectName(QStringLiteral("supplierMetricValue"));
    column->addWidget(value);
    // Two cards fit in a row: index 3 lands in row 1, column 1.
    grid->addWidget(card, index / 2, index % 2);
    // The caller keeps this label and fills it on render; until the first data arrives it reads
    // "0".
    return value;
}

}  // namespace

SuppliersPage::SuppliersPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("suppliersPage"));
    build();
    // Without a container the widgets exist but nothing is watched or drawn, which is why the
    // handlers below test the pointer again.
    if (!container_) {
        return;
    }
    // One callback serves all the listeners: it ignores the value it is given, since render()
    // reads the providers itself.
    const auto renderOnChange = [this](const auto&) { render(); };
    watching_.push_back(container_->listen(signedInSessionProvider, this, renderOnChange));
    watching_.push_back(container_->listen(supplierSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(supplierIncludeInactiveProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
    watching_.push_back(container_->listen(activeStoreScopeProvider, this, renderOnChange));
    watching_.push_back(container_->listen(suppliersProvider, this, renderOnChange, true));
    render();
}

SuppliersPage::~SuppliersPage() {
    // Drops a search write that is still waiting, so closing the page in the middle of typing does
    // not change the search afterwards.
    debouncer_.cancel();
}

// Creates the widget tree once, with three nested stacks: gate_ holds the content or the
// restriction text, body_ holds loading, error or data, and listArea_ holds the list or the empty
// card. render() selects the content and the loading view by index 0, so each must stay the first
// widget added to its stack.
void SuppliersPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The chip rule matches a dynamic property, so only buttons with supplierChip set to true take
    // this look. The fourth colour fills both the border and the text of a checked chip.
    setStyleSheet(
        QStringLiteral("QPushButton[supplierChip=\"true\"] { border: 1px solid %1; border-radius: 14px; "
                       "padding: 4px 12px; background: transparent; color: %2; }"
                       "QPushButton[supplierChip=\"true\"]:checked { background: %3; border-color: %4; "
                       "color: %4; }")
            .arg(colorName(tokens.border), colorName(tokens.textPrimary), colorName(tokens.brandSoft),
                 colorName(tokens.brand)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    gateText_ = operationsCentredText(gate_, QStringLiteral("suppliersGateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    title_ = NelvoText::label(t.suppliersTitle(), NelvoTextStyle::headlineSmall, content);
    title_->setObjectName(QStringLiteral("suppliersTitle"));
    header->addWidget(title_, 1);
    refresh_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md);
    refresh_->setObjectName(QStringLiteral("suppliersRefresh"));
    refresh_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refresh_->setOnPressed([this] { refresh(); });
    header->addWidget(refresh_);
    new_ = new NelvoButton(t.suppliersNew(), NelvoButtonVariant::primary, NelvoButtonSize::md);
    new_->setObjectName(QStringLiteral("suppliersNew"));
    new_->setIcon(nelvoIcon(NelvoIconName::add));
    new_->setOnPressed([this] { openEditor(std::nullopt); });
    header->addWidget(new_);
    // Attaching the row also makes the content widget the parent of the two header buttons, which
    // were created without one.
    column->addLayout(header);

    body_ = new QStackedWidget(content);
    column->addWidget(body_, 1);
    auto* loading = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar(loading);
    spinner->setObjectName(QStringLiteral("suppliersProgress"));
    // An equal minimum and maximum make Qt draw a moving busy bar instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    // One share of stretch above and two below put the bar about a third of the way down.
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    loadingColumn->addStretch(2);
    body_->addWidget(loading);
    errorText_ = operationsCentredText(body_, QStringLiteral("suppliersErrorText"));
    body_->addWidget(errorText_);

    data_ = new QWidget(body_);
    auto* dataColumn = new QVBoxLayout(data_);
    dataColumn->setContentsMargins(0, 0, 0, 0);
    dataColumn->setSpacing(12);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    metricValues_[0] = metricCard(t.suppliersSuppliers(), NelvoIconName::people, 0, data_, grid);
    metricValues_[1] = metricCard(t.suppliersActive(), NelvoIconName::checkCircle, 1, data_, grid);
    metricValues_[2] = metricCard(t.suppliersLinkedProducts(), NelvoIconName::box, 2, data_, grid);
    metricValues_[3] = metricCard(t.suppliersExposure(), NelvoIconName::trendingUp, 3, data_, grid);
    dataColumn->addLayout(grid);

    QFrame* searchCard = surfaceCard(QStringLiteral("suppliersSearchCard"), data_);
    auto* searchRow = new QHBoxLayout(searchCard);
    searchRow->setContentsMargins(12, 10, 12, 10);
    searchRow->setSpacing(10);
    search_ = new NelvoInputFrame(searchCard);
    search_->setObjectName(QStringLiteral("suppliersSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    searchIndicator_ = new SearchFocusIndicator(search_, searchCard);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    // textEdited is emitted for user edits but not for setText() or clear(), so syncSearchField()
    // and clearSearch() can change the field without starting another delayed write.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!container_) {
            return;
        }
        const std::string value = text.toStdString();
        // The text and the container pointer are captured by value, so the delayed call does not
        // touch the page. While it waits, syncSearchField() leaves the field alone.
        debouncer_.call(
            [container = container_, value] { container->notifier(supplierSearchProvider)->set(value); });
    });
    searchRow->addWidget(searchIndicator_, 1);
    inactiveChip_ = new QPushButton(t.suppliersShowInactive(), searchCard);
    inactiveChip_->setObjectName(QStringLiteral("suppliersShowInactive"));
    inactiveChip_->setCheckable(true);
    inactiveChip_->setProperty("supplierChip", true);
    // clicked is not emitted by setChecked(), so render() can set the chip from the provider
    // without writing the value back.
    connect(inactiveChip_, &QPushButton::clicked, this, [this](bool on) {
        if (container_) {
            container_->notifier(supplierIncludeInactiveProvider)->set(on);
        }
    });
    searchRow->addWidget(inactiveChip_);
    dataColumn->addWidget(searchCard);

    listArea_ = new QStackedWidget(data_);
    list_ = new SupplierListView(listArea_);
    model_ = new SupplierListModel(this);
    list_->setModel(model_);
    connect(list_, &SupplierListView::supplierActivated, this, [this](int row) { openDetail(row); });
    connect(list_, &SupplierListView::editRequested, this,
            [this](int row) { openEditor(model_->supplier(row)); });
    listArea_->addWidget(list_);
    emptyHolder_ = surfaceCard(QStringLiteral("suppliersEmptyCard"), listArea_);
    // The layout stays empty until render() first finds no suppliers and puts the empty state into
    // it.
    new QVBoxLayout(emptyHolder_);
    listArea_->addWidget(emptyHolder_);
    dataColumn->addWidget(listArea_, 1);
    body_->addWidget(data_);
}

FormatContext SuppliersPage::format() const {
    return screenFormat(this, container_);
}

// Decides in a fixed order: access, then error, then loading, then data, with the first three
// returning early. It may run many times for one user action, so the costlier parts, such as the
// shortcut scope, the model rows and the empty state, are replaced only when needed.
void SuppliersPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const auto session = container_->read(signedInSessionProvider);
    if (!canViewSuppliers(session)) {
        gateText_->setText(t.accessRestrictedMessage());
        gate_->setCurrentWidget(gateText_);
        content_ = Content::restricted;
        // The scope exists only while the content may be viewed. Clearing the pointer lets a later
        // render create a new one if access comes back.
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    // Created once and kept over later renders; without this test each provider change would add
    // another scope with the same actions.
    if (!scope_) {
        scope_ = new ShortcutScope(container_,
                                   {"page.suppliers",
                                    "page:suppliers",
                                    100,
                                    {{kSearchShortcut, [this] { focusSearchField(); }},
                                     {"search.clear.current", [this] { clearSearch(); }},
                                     {"search.clear.filters", [this] { clearFilters(); }}},
                                    {kSearchShortcut, "search.clear.filters"}},
                                   this);
    }
    const bool canManage = canManageSuppliers(session);
    // This only hides the button; openEditor() checks the right itself, since it can be reached by
    // other routes too.
    new_->setVisible(canManage);
    renderHeader();
    syncSearchField();
    const std::string search = container_->read(supplierSearchProvider);
    const bool includeInactive = container_->read(supplierIncludeInactiveProvider);
    inactiveChip_->setChecked(includeInactive);
    search_->setHint(
        operationsSearchHint(t.suppliersSearch(), operationsShortcutText(container_, kSearchShortcut)));

    const AsyncValue<std::vector<SupplierRecord>> value = container_->read(suppliersProvider);
    const std::pair<std::string, bool> wanted{search, includeInactive};
    // shownFor_ holds the filters of the last finished result. If it holds "abc" and the search is
    // now "abd", the rows at hand answer the old question. Before any result it is unset, and the
    // filters do not count as changed.
    const bool filterChanged = shownFor_ && *shownFor_ != wanted;
    // An error that is being loaded again does not stop here, so rows that came with it can stay
    // visible during the retry.
    if (value.hasError() && !value.isLoading()) {
        errorText_->setText(NelvoErrorText::of(this, value.error()));
        body_->setCurrentWidget(errorText_);
        content_ = Content::error;
        return;
    }
    const std::vector<SupplierRecord>* suppliers = value.valueOrNull();
    // The spinner appears when there are no rows to show, when a load is running for other
    // filters, or when no load has finished yet. A reload with the same filters keeps the current
    // list on screen instead of blanking it.
    if (!suppliers || (value.isLoading() && filterChanged) || (value.isLoading() && !shownFor_)) {
        body_->setCurrentIndex(0);
        content_ = Content::loading;
        return;
    }
    // If a load is still running at this point, shownFor_ already equals the wanted filters,
    // because the check above let only that case through.
    if (!value.isLoading()) {
        shownFor_ = wanted;
    }
    const SupplierListMetrics metrics = supplierListMetrics(*suppliers);
    const FormatContext shownFormat = format();
    metricValues_[0]->setText(QString::number(qulonglong(metrics.suppliers)));
    metricValues_[1]->setText(QString::number(qulonglong(metrics.active)));
    metricValues_[2]->setText(QString::number(qulonglong(metrics.linkedProducts)));
    metricValues_[3]->setText(formatMoney(shownFormat, metrics.exposure));
    exposureOwed_ = metrics.exposureOwed();
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The empty style sheet removes the warning colour again once the total is no longer positive.
    metricValues_[3]->setStyleSheet(
        exposureOwed_ ? QStringLiteral("color: %1;").arg(colorName(tokens.warning)) : QString());
    for (QLabel* label : metricValues_) {
        // The label's own font is copied and changed, so its family and size from the text style
        // are kept.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    list_->setFormat(shownFormat);
    list_->setCanManage(canManage);
    // Compared by content, so a render caused by the session or the shortcut settings leaves the
    // model and its rows untouched.
    if (model_->suppliers() != *suppliers) {
        model_->setSuppliers(*suppliers);
    }
    body_->setCurrentWidget(data_);
    if (!suppliers->empty()) {
        listArea_->setCurrentWidget(list_);
        content_ = Content::list;
        return;
    }
    content_ = Content::empty;
    // Only the search text chooses the wording, and blanks do not count: "  " gives the plain
    // empty state, "abc" the filtered one. The inactive chip plays no part in it.
    const std::string filtered =
        QString::fromStdString(search).trimmed().isEmpty() ? std::string() : "filtered";
    // The texts and the action are passed in at construction, so a change of wording or of the
    // right to manage needs a new widget. Otherwise the existing one is reused.
    if (!empty_ || emptyFor_ != filtered || emptyCanManage_ != canManage) {
        if (empty_) {
            // Its own action may be what led here.
            empty_->hide();
            // Deletion waits for the event loop, so a button whose handler is still on the call
            // stack is not destroyed under it. Hiding it first takes it off the screen at once.
            empty_->deleteLater();
        }
        emptyFor_ = filtered;
        emptyCanManage_ = canManage;
        if (!filtered.empty()) {
            empty_ = new NelvoEmptyState(
                nelvoIcon(NelvoIconName::search), t.suppliersEmptyFilteredTitle(),
                t.suppliersEmptyFilteredMessage(),
                {t.suppliersClearFilters(), [this] { clearFilters(); }, nelvoIcon(NelvoIconName::close)}, {},
                emptyHolder_);
        } else {
            // Stays default-constructed for a user who cannot manage suppliers, so no way to
            // create one is passed on.
            NelvoEmptyStateAction action;
            if (canManage) {
                action = {t.suppliersNew(), [this] { openEditor(std::nullopt); }, {}};
            }
            empty_ = new NelvoEmptyState(nelvoIcon(NelvoIconName::people), t.suppliersEmptyTitle(),
                                         t.suppliersEmptyMessage(), action, {}, emptyHolder_);
        }
        empty_->setObjectName(QStringLiteral("suppliersEmptyState"));
        emptyHolder_->layout()->addWidget(empty_);
    }
    listArea_->setCurrentWidget(emptyHolder_);
}

void SuppliersPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    // The width of the whole window decides, not that of this page, which may be only a part of
    // it.
    labelled_ = operationsHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(refresh_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(new_, t.suppliersNew(), labelled_);
}

// Brings the field in line with a search that was set elsewhere, for instance before this page was
// created. Equal text is left alone because setText() would move the cursor away from where the
// user put it.
void SuppliersPage::syncSearchField() {
    const QString value = QString::fromStdString(container_->read(supplierSearchProvider));
    // A waiting write means the field is newer than the provider: with "ab" stored and "abc" just
    // typed, copying now would delete the "c".
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

// Starts the reload and returns without waiting for it. The page takes no result here; it redraws
// through its provider listeners.
void SuppliersPage::refresh() {
    if (!container_) {
        return;
    }
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    startGuarded(this, actions->refreshSuppliers(), {}, {}, "suppliers refresh");
}

// Cancelling comes first, since a waiting write of "abc" would otherwise run after the clear and
// bring the old search back. The provider is written directly because clear() does not emit
// textEdited, which also avoids the typing delay.
void SuppliersPage::clearSearch() {
    debouncer_.cancel();
    search_->editor()->clear();
    if (container_) {
        container_->notifier(supplierSearchProvider)->set(std::string());
    }
}

// Resets both inputs of the list. The chip is not touched here; the render that follows the
// provider change unchecks it.
void SuppliersPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(supplierIncludeInactiveProvider)->set(false);
    }
}

void SuppliersPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void SuppliersPage::openDetail(int row) {
    // The row number comes from the view, so it is checked against the model's current rows before
    // a record is read.
    if (!container_ || row < 0 || row >= model_->rowCount()) {
        return;
    }
    const bool canManage = canManageSuppliers(container_->read(signedInSessionProvider));
    // A copy, because a render can replace the model's rows while the sheet is open. A later edit
    // request therefore starts from the record as it was when the sheet opened.
    const SupplierRecord supplier = model_->supplier(row);
    // The edit callback can run after the page is gone; the guarded pointer is then null and the
    // request is dropped.
    QPointer<SuppliersPage> self(this);
    showSupplierDetailSheet(this, supplier, canManage, format(), [self, supplier] {
        if (self) {
            self->openEditor(supplier);
        }
    });
}

// No supplier means a new one, a record means changing it. The right is checked at the moment of
// the call, because the session may have changed since the button, list row or detail sheet that
// leads here was drawn.
void SuppliersPage::openEditor(std::optional<SupplierRecord> supplier) {
    if (!container_ || !canManageSuppliers(container_->read(signedInSessionProvider))) {
        return;
    }
    // The editor keeps running as a coroutine after this function returns, and the central error
    // handler is handed over along with it.
    startGuarded(this, showSupplierEditorSheet(this, container_, std::move(supplier)), {},
                 centralErrorHandler(container_), "supplier editor");
}

// Returns the texts as displayed, in card order: suppliers, active, linked products, exposure.
// They are still "0" if no data has been drawn, and keep their last values while another view is
// showing.
std::array<QString, 4> SuppliersPage::metricTexts() const {
    return {metricValues_[0]->text(), metricValues_[1]->text(), metricValues_[2]->text(),
            metricValues_[3]->text()};
}

// The label keeps its words after access returns, so the visible widget is tested rather than the
// text.
QString SuppliersPage::gateText() const {
    return gate_->currentWidget() == gateText_ ? gateText_->text() : QString();
}

// An old message stays in the label after a later load succeeds, so content_ decides whether it
// still applies.
QString SuppliersPage::errorText() const {
    return content_ == Content::error ? errorText_->text() : QString();
}

void SuppliersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While the restriction text is showing, the header is left as it is; render() sets it again
    // when the content returns.
    if (container_ && gate_->currentIndex() == 0) {
        renderHeader();
    }
}

namespace {

// Constructed during static initialisation, so no code in this namespace has to call it. The
// factory makes a new page each time and gives it no parent, leaving its placement and ownership
// to the caller.
const PageRegistration kSuppliersPage{"SuppliersPage", [](const PageContext& context) -> QWidget* {
                                          return new SuppliersPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
