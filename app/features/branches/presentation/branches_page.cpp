/*
 * Builds the branches page: a header with refresh and new-branch buttons, an overview tab and a
 * searchable list of branch cards. The widgets are created once in the constructor, while texts,
 * colours and cards are filled in by render from what the container holds at that moment. Provider
 * changes are gathered by scheduleRender into one render on the next event-loop turn. Choosing a
 * branch just writes the selected id, and the page redraws when the listener reports it. Editing,
 * deleting and refreshing are coroutines that may outlast the page, so they check a guarded
 * pointer after waiting. A successful edit or delete ends with a refresh of the list.
 */
#include "features/branches/presentation/branches_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/branches/domain/branch_figures.h"
#include "features/branches/presentation/branch_editor_sheet.h"
#include "features/branches/presentation/branch_overview_tab.h"
#include "features/branches/presentation/branch_providers.h"
#include "features/branches/presentation/controllers/branch_controllers.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "design_system/overlay/in_window_dialog_layer.h"

namespace nelvo {
namespace {

// These two stay the same in each theme, unlike the token colours used elsewhere on the page.
constexpr QRgb kGreen = 0xFF10B981;
constexpr QRgb kRed = 0xFFEF4444;

// The design system's icons are drawn in one colour; Qt would show them black on every theme.
QPixmap iconPixmap(NelvoIconName name, QRgb colour, int size) {
    return tintedIcon(nelvoIcon(name), QColor::fromRgba(colour), QSize(size, size)).pixmap(size, size);
}

// A chevron that leads to something points the way the text reads.
QPixmap chevronPixmap(const QWidget* context, QRgb colour, int size) {
    const QPixmap pixmap = iconPixmap(NelvoIconName::chevronRight, colour, size);
    return context->layoutDirection() == Qt::RightToLeft ? pixmap.transformed(QTransform().scale(-1, 1))
                                                         : pixmap;
}

// The given alpha replaces the colour's own instead of scaling it.
QString rgba(const QColor& c, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// Gives true just for the delete button; cancel and any other way of finishing the dialog count as
// no.
QCoro::Task<bool> askDeleteBranch(QWidget* page, BranchOption branch) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("branchDeleteDialog"));
    auto* column = new QVBoxLayout(dialog);
    auto* icon = new QLabel(dialog);
    icon->setPixmap(iconPixmap(NelvoIconName::error, NelvoTheme::current().tokens.danger, 28));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(NelvoText::label(t.branchesDeleteBranch(), NelvoTextStyle::titleMedium, dialog));
    auto* text = NelvoText::label(
        t.branchesDeleteValueAllInventoryDataScopedToThisBranch(QString::fromStdString(branch.name)),
        NelvoTextStyle::bodyMedium, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("branchDeleteCancel"));
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("branchDeleteConfirm"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    remove->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;")
                              .arg(QColor::fromRgba(tokens.danger).name()));
    // The buttons carry accept and reject roles, so the box's two signals are enough to end the
    // dialog with the result compared below.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

// The object name lets a badge be found among the card's children. The text is plain because it
// can be a branch code, which must show as typed even if it looks like markup.
QLabel* pill(const QString& text, const QString& colour, const QString& fill, QWidget* parent,
             const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral(
            "color:%1;background:%2;border-radius:8px;padding:1px 7px;font-weight:700;font-size:8pt;")
            .arg(colour, fill));
    return label;
}

QWidget* statChip(const QString& figure, const QString& label, const QColor& colour, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("branchStatChip"));
    auto* column = new QVBoxLayout(chip);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(0);
    auto* value = new QLabel(figure, chip);
    value->setObjectName(QStringLiteral("branchStatFigure"));
    value->setStyleSheet(QStringLiteral("color:%1;font-weight:700;").arg(colour.name()));
    column->addWidget(value);
    auto* caption = new QLabel(label, chip);
    caption->setStyleSheet(
        QStringLiteral("color:%1;font-size:8pt;").arg(QColor::fromRgba(tokens.textMuted).name()));
    column->addWidget(caption);
    return chip;
}

}  // namespace

// Lays out the whole page with blank texts and then renders once. The order counts: render reaches
// into the header, both tabs and the search field, so all of them must exist before showTab at the
// end.
BranchesPage::BranchesPage(ProviderContainer* container, BranchesPageHooks hooks, QWidget* parent)
    : QWidget(parent),
      container_(container),
      hooks_(std::move(hooks)),
      searchShortcut_(new PageSearchShortcut(this)),
      controller_(new BranchesController(branchPorts(container), this)) {
    setObjectName(QStringLiteral("branchesPage"));
    // A change in the refreshing state affects just the button's icon and whether it is enabled,
    // so the header is redrawn and the list is left alone.
    connect(controller_, &BranchesController::refreshingChanged, this, &BranchesPage::renderHeader);
    // The built-in editor and delete question fill in for hooks the caller left empty; a hook that
    // was passed in is kept.
    if (!hooks_.openEditor) {
        hooks_.openEditor = runBranchEditor;
    }
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askDeleteBranch;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 16);
    // The notice and the content are siblings in one layout, and render shows exactly one of them.
    restricted_ = NelvoText::label(t.accessRestrictedMessage(), NelvoTextStyle::bodyLarge, this);
    restricted_->setObjectName(QStringLiteral("branchesRestricted"));
    restricted_->setAlignment(Qt::AlignCenter);
    outer->addWidget(restricted_);
    content_ = new QWidget(this);
    outer->addWidget(content_, 1);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    title_ = NelvoText::label(QString(), NelvoTextStyle::headlineSmall, content_);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    titles->addWidget(title_);
    storeName_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, content_);
    storeName_->setObjectName(QStringLiteral("branchesStoreName"));
    NelvoText::setTone(storeName_, NelvoTextTone::muted);
    keepStartAligned(storeName_);
    titles->addWidget(storeName_);
    header->addLayout(titles, 1);
    refresh_ = new QPushButton(content_);
    refresh_->setObjectName(QStringLiteral("branchesRefresh"));
    refresh_->setCursor(Qt::PointingHandCursor);
    connect(refresh_, &QPushButton::clicked, this,
            [this] { startGuarded(this, refresh(), {}, {}, "branches.refresh"); });
    header->addWidget(refresh_);
    newBranch_ = new QPushButton(content_);
    newBranch_->setObjectName(QStringLiteral("branchesNewBranch"));
    newBranch_->setCursor(Qt::PointingHandCursor);
    newBranch_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-"
                                             "radius:8px;padding:7px 14px;font-weight:600;}"
                                             "QPushButton:disabled{background:%2;color:%3;}")
                                  .arg(QColor::fromRgba(tokens.brand).name(),
                                       QColor::fromRgba(tokens.border).name(),
                                       QColor::fromRgba(tokens.textMuted).name()));
    connect(newBranch_, &QPushButton::clicked, this,
            [this] { startGuarded(this, openEditor(std::nullopt), {}, {}, "branches.editor"); });
    header->addWidget(newBranch_);
    column->addLayout(header);

    auto* tabBox = new QFrame(content_);
    tabBox->setObjectName(QStringLiteral("branchesTabBar"));
    tabBox->setStyleSheet(
        QStringLiteral("QFrame#branchesTabBar{border:1px solid %1;border-radius:10px;background:%2;}")
            .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.surface).name()));
    auto* tabRow = new QHBoxLayout(tabBox);
    tabRow->setContentsMargins(4, 4, 4, 4);
    // Index 0 is the overview and 1 the list. The same numbers are used for the pages of the
    // stacked widget, so the tabs must be added to it in this order.
    for (int i = 0; i < 2; ++i) {
        tabButtons_[i] = new QPushButton(tabBox);
        tabButtons_[i]->setObjectName(i == 0 ? QStringLiteral("branchesOverviewTab")
                                             : QStringLiteral("branchesListTab"));
        tabButtons_[i]->setCursor(Qt::PointingHandCursor);
        tabButtons_[i]->setMinimumHeight(36);
        // The icon and the label sit together in the middle in either direction; a styled button's
        // own icon parts from its text in a right-to-left screen.
        auto* inner = new QHBoxLayout(tabButtons_[i]);
        inner->setContentsMargins(8, 4, 8, 4);
        inner->setSpacing(6);
        inner->addStretch();
        tabIcons_[i] = new QLabel(tabButtons_[i]);
        // Without this the label would take the press and a click on the icon would not reach the
        // button beneath; the text label below needs it for the same reason.
        tabIcons_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(tabIcons_[i]);
        tabTexts_[i] = new QLabel(tabButtons_[i]);
        tabTexts_[i]->setObjectName(QStringLiteral("branchesTabText"));
        tabTexts_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(tabTexts_[i]);
        inner->addStretch();
        connect(tabButtons_[i], &QPushButton::clicked, this, [this, i] { showTab(i); });
        tabRow->addWidget(tabButtons_[i], 1);
    }
    column->addWidget(tabBox);

    tabs_ = new QStackedWidget(content_);
    auto* overviewScroll = new QScrollArea(tabs_);
    overviewScroll->setWidgetResizable(true);
    overviewScroll->setFrameShape(QFrame::NoFrame);
    overview_ = new BranchOverviewTab(overviewScroll);
    overviewScroll->setWidget(overview_);
    // Moves to the list before selecting, so the user sees the branch's card take on the selected
    // look.
    connect(overview_, &BranchOverviewTab::rowTapped, this, [this](const QString& id, const QString& name) {
        showTab(1);
        selectBranch(id.toStdString(), name);
    });
    tabs_->addWidget(overviewScroll);

    auto* listScroll = new QScrollArea(tabs_);
    listScroll->setWidgetResizable(true);
    listScroll->setFrameShape(QFrame::NoFrame);
    auto* listHolder = new QWidget(listScroll);
    auto* listOuter = new QVBoxLayout(listHolder);
    listOuter->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(listHolder);
    search_->setObjectName(QStringLiteral("branchesSearch"));
    search_->setClearButtonEnabled(true);
    search_->addAction(
        tintedIcon(nelvoIcon(NelvoIconName::search), QColor::fromRgba(tokens.textMuted), QSize(16, 16)),
        QLineEdit::LeadingPosition);
    search_->setMinimumHeight(34);
    // Typing redraws the list at once instead of through scheduleRender, and leaves the header and
    // the overview untouched.
    connect(search_, &QLineEdit::textChanged, this, [this] { renderList(); });
    listOuter->addWidget(search_);
    listColumn_ = new QVBoxLayout;
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listOuter->addLayout(listColumn_);
    listOuter->addStretch();
    listScroll->setWidget(listHolder);
    tabs_->addWidget(listScroll);
    column->addWidget(tabs_, 1);

    // The listeners ignore the value they receive, since render reads everything again. A page
    // without a container subscribes to nothing and has no shortcut.
    if (container_) {
        container_->listen(signedInSessionProvider, this, [this](const auto&) { scheduleRender(); });
        container_->listen(selectedBranchIdProvider, this, [this](const auto&) { scheduleRender(); });
        container_->listen(branchOptionsProvider, this, [this](const auto&) { scheduleRender(); });
        container_->listen(branchStatsProvider, this, [this](const auto&) { scheduleRender(); });
        ShortcutScopeConfig config{"page.branches", "page:branches", 100, {}, {}};
        config.handlers["search.focus.page.branches"] = [this] { focusSearchField(); };
        new ShortcutScope(container_, std::move(config), this);
    }
    // Makes the overview the first tab and does the first render.
    showTab(0);
}

// The branches before any search. It asks just whether a value is present, so a reload or an error
// that still carries one gives that list; no value at all gives an empty one.
std::vector<BranchOption> BranchesPage::fullList() const {
    if (!container_) {
        return {};
    }
    const AsyncValue<std::vector<BranchOption>> value = container_->read(branchOptionsProvider);
    return value.valueOrNull() ? *value.valueOrNull() : std::vector<BranchOption>{};
}

int BranchesPage::currentTab() const {
    return tabs_->currentIndex();
}

// Renders even when the index is unchanged, because the tab colours and both tab bodies are
// brought up to date in the same pass.
void BranchesPage::showTab(int index) {
    tabs_->setCurrentIndex(index);
    render();
}

// Gathers changes that come close together: a new session may also bring a new branch list and new
// figures, and three calls in one turn still give a single render.
void BranchesPage::scheduleRender() {
    if (renderScheduled_) {
        return;
    }
    renderScheduled_ = true;
    // The page is the timer's context, so a page destroyed in the meantime is not rendered. The
    // flag is cleared before render, so a change reported while rendering can schedule another
    // pass.
    QTimer::singleShot(0, this, [this] {
        renderScheduled_ = false;
        render();
    });
}

// Redraws the page from the container's present state. Without the right to view branches the
// method stops after switching to the notice; the hidden content keeps its old figures until
// access returns and a full render runs.
void BranchesPage::render() {
    const std::optional<AppSession> session =
        container_ ? container_->read(signedInSessionProvider) : std::nullopt;
    const bool mayView = canViewBranches(session);
    restricted_->setVisible(!mayView);
    content_->setVisible(mayView);
    if (!mayView) {
        return;
    }
    renderHeader();
    const AsyncValue<std::vector<BranchStat>> stats = container_->read(branchStatsProvider);
    // The overview gets the full list, so the search text on the other tab does not narrow it.
    overview_->setInputs(fullList(), stats, container_->read(selectedBranchIdProvider));
    renderList();
}

// Sets each text, icon and colour again, so one call covers a new language, a tab switch, a new
// session and a narrower window. It reads the container without a check and so needs one to be
// present.
void BranchesPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    title_->setText(t.branchesTitle());
    const QString store =
        session && session->store ? QString::fromStdString(session->store->name) : QString();
    storeName_->setText(store);
    storeName_->setVisible(!store.isEmpty());
    // Decides between labelled and icon-only buttons: at 841 the texts show, at 840 they are
    // dropped and just the tooltips name the buttons. The choice is remembered so that resizeEvent
    // can tell when it flips.
    const bool labelled = window()->width() > 840;
    headerLabelled_ = labelled;
    refresh_->setText(labelled ? t.commonRefresh() : QString());
    refresh_->setToolTip(t.commonRefresh());
    refresh_->setIcon(
        tintedIcon(nelvoIcon(controller_->refreshing() ? NelvoIconName::sync : NelvoIconName::refresh),
                   QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    // Shows the user that a refresh is running; refresh itself also turns away a second call,
    // since the retry and sync buttons of the list can start one too.
    refresh_->setEnabled(!controller_->refreshing());
    refresh_->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:7px "
                       "12px;color:%2;background:transparent;}")
            .arg(QColor::fromRgba(tokens.border).name(), QColor::fromRgba(tokens.textPrimary).name()));
    newBranch_->setText(labelled ? t.branchesNewBranch() : QString());
    newBranch_->setToolTip(t.branchesNewBranch());
    newBranch_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::add), Qt::white, QSize(16, 16)));
    newBranch_->setEnabled(canManageBranches(session));
    const QColor brand = QColor::fromRgba(tokens.brand);
    for (int i = 0; i < 2; ++i) {
        const bool current = tabs_->currentIndex() == i;
        const QRgb ink = current ? tokens.brand : tokens.textSecondary;
        // The visible text sits in a child label and the button's own text is empty, so assistive
        // tools need the name set here.
        tabButtons_[i]->setAccessibleName(i == 0 ? t.branchesOverview() : t.branchesBranches());
        tabButtons_[i]->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:8px;padding:7px;background:%1;}")
                .arg(current ? rgba(brand, 0.10) : QStringLiteral("transparent")));
        tabIcons_[i]->setPixmap(iconPixmap(i == 0 ? NelvoIconName::dashboard : NelvoIconName::box, ink, 16));
        tabTexts_[i]->setText(i == 0 ? t.branchesOverview() : t.branchesBranches());
        tabTexts_[i]->setStyleSheet(
            QStringLiteral("color:%1;font-weight:%2;background:transparent;")
                .arg(QColor::fromRgba(ink).name(), current ? QStringLiteral("600") : QStringLiteral("400")));
    }
    search_->setPlaceholderText(t.branchesSearchBranches());
}

QString BranchesPage::listState() const {
    return listState_;
}

// Searches the current body alone, so cards of a replaced body that still waits for deletion are
// not found.
std::vector<QWidget*> BranchesPage::cards() const {
    std::vector<QWidget*> found;
    if (listBody_) {
        for (QWidget* w : listBody_->findChildren<QWidget*>(QStringLiteral("branchCard"))) {
            found.push_back(w);
        }
    }
    return found;
}

// Compares with the id that buildCard stores as a property. A branch hidden by the search has no
// card, so the result is null.
QWidget* BranchesPage::card(const std::string& branchId) const {
    for (QWidget* w : cards()) {
        if (w->property("branchId").toString().toStdString() == branchId) {
            return w;
        }
    }
    return nullptr;
}

// Null while a search text is entered, because renderList then leaves this card out.
QWidget* BranchesPage::allBranchesCard() const {
    return listBody_ ? listBody_->findChild<QWidget*>(QStringLiteral("branchAllCard")) : nullptr;
}

// Builds a fresh body for the list tab and swaps it for the old one, instead of updating cards in
// place. The body is one of four: an error, placeholders, an empty notice or the cards, and
// listState_ records which.
void BranchesPage::renderList() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The old body lives until the event loop deletes it, so it is taken out of the layout and
    // hidden to keep it from showing beside the new one.
    if (listBody_) {
        listColumn_->removeWidget(listBody_);
        listBody_->hide();
        listBody_->deleteLater();
    }
    auto* body = new QWidget(listColumn_->parentWidget());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    const AsyncValue<std::vector<BranchOption>> value = container_->read(branchOptionsProvider);
    const std::vector<BranchOption> full = fullList();
    const std::vector<BranchOption> shown = filterBranches(full, search_->text());
    const std::optional<std::string> selected = container_->read(selectedBranchIdProvider);
    // Spaces alone count as no search, so the all-branches card stays.
    const bool queryEmpty = search_->text().trimmed().isEmpty();
    if (queryEmpty) {
        // The count comes from the full list and is therefore 0 until the branches have loaded.
        // With no selected id this card is the active one.
        column->addWidget(buildAllCard(body, full.size(), !selected));
        column->addSpacing(4);
    }
    const AsyncValue<std::vector<BranchStat>> stats = container_->read(branchStatsProvider);
    // Null while the figures are missing or have failed; the cards are then built without their
    // row of figures and the list itself still shows.
    const std::vector<BranchStat>* statList = stats.hasError() ? nullptr : stats.valueOrNull();
    // An error is shown just when nothing is being loaded. During a retry the value is loading
    // again, so the page falls through to the placeholders, or to the cards if the value still
    // carries a list.
    if (value.hasError() && !value.isLoading()) {
        listState_ = QStringLiteral("error");
        auto* error = new QWidget(body);
        error->setObjectName(QStringLiteral("branchesError"));
        auto* errorColumn = new QVBoxLayout(error);
        auto* icon = new QLabel(error);
        icon->setPixmap(iconPixmap(NelvoIconName::error, tokens.danger, 28));
        errorColumn->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = NelvoText::label(t.branchesLoadFailed(), NelvoTextStyle::bodyMedium, error);
        NelvoText::setTone(text, NelvoTextTone::danger);
        errorColumn->addWidget(text, 0, Qt::AlignHCenter);
        auto* retry = new QPushButton(
            tintedIcon(nelvoIcon(NelvoIconName::refresh), QColor::fromRgba(tokens.brand), QSize(16, 16)),
            t.shellRetry(), error);
        retry->setObjectName(QStringLiteral("branchesRetry"));
        retry->setFlat(true);
        connect(retry, &QPushButton::clicked, this,
                [this] { startGuarded(this, refresh(), {}, {}, "branches.refresh"); });
        errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
        column->addWidget(error);
    } else if (!value.valueOrNull()) {
        listState_ = QStringLiteral("loading");
        // The placeholders stand in for cards during the first load, when their number isn't known
        // yet.
        for (int i = 0; i < 3; ++i) {
            auto* box = new QFrame(body);
            box->setObjectName(QStringLiteral("branchPlaceholder"));
            box->setFixedHeight(88);
            box->setStyleSheet(QStringLiteral("QFrame#branchPlaceholder{background:%1;border-radius:12px;}")
                                   .arg(QColor::fromRgba(tokens.surfaceAlt).name()));
            column->addWidget(box);
        }
    } else if (shown.empty()) {
        // Reached both when the store has no branches and when the search matches none. The two
        // differ on screen by the all-branches card above, which shows just without a search.
        listState_ = QStringLiteral("empty");
        auto* empty = new QWidget(body);
        empty->setObjectName(QStringLiteral("branchesEmpty"));
        auto* emptyColumn = new QVBoxLayout(empty);
        auto* icon = new QLabel(empty);
        icon->setPixmap(iconPixmap(NelvoIconName::box, tokens.textMuted, 32));
        emptyColumn->addWidget(icon, 0, Qt::AlignHCenter);
        emptyColumn->addWidget(NelvoText::label(t.branchesNoFound(), NelvoTextStyle::titleSmall, empty), 0,
                               Qt::AlignHCenter);
        auto* hint = NelvoText::label(t.branchesSyncData(), NelvoTextStyle::bodySmall, empty);
        NelvoText::setTone(hint, NelvoTextTone::muted);
        emptyColumn->addWidget(hint, 0, Qt::AlignHCenter);
        auto* sync = new QPushButton(t.branchesSyncNow(), empty);
        sync->setObjectName(QStringLiteral("branchesSyncNow"));
        connect(sync, &QPushButton::clicked, this,
                [this] { startGuarded(this, refresh(), {}, {}, "branches.refresh"); });
        emptyColumn->addWidget(sync, 0, Qt::AlignHCenter);
        column->addWidget(empty);
    } else {
        listState_ = QStringLiteral("list");
        const bool mayManage = canManageBranches(session);
        // The session's own branch, which is separate from the selected one: a card can carry the
        // assigned badge, the active badge, both or neither. An empty id stands for no assignment
        // and is tested below, so it cannot match a branch.
        const std::string assigned = session && session->branch ? session->branch->id : std::string();
        for (const BranchOption& branch : shown) {
            std::size_t position = 0;
            // The position is taken from the full list and not from the filtered one, because it
            // picks the card's colour. If a search leaves just the third branch, its position is
            // still 2 and its colour does not change.
            while (position < full.size() && full[position].id != branch.id) {
                ++position;
            }
            // Stays null when the figures have no entry for this branch, as can happen when they
            // were computed for an earlier list.
            const BranchStat* stat = nullptr;
            if (statList) {
                for (const BranchStat& s : *statList) {
                    if (s.branch.id == branch.id) {
                        stat = &s;
                    }
                }
            }
            column->addWidget(buildCard(body, branch, position, selected && *selected == branch.id,
                                        !assigned.empty() && assigned == branch.id, stat, mayManage));
        }
    }
    listColumn_->addWidget(body);
    // From here on cards, card and allBranchesCard look into the new body.
    listBody_ = body;
}

// The card that clears the selection. When it is already active it gets a badge in place of the
// chevron, an arrow cursor and no click handler, so a click brings no needless message.
QWidget* BranchesPage::buildAllCard(QWidget* parent, std::size_t branchCount, bool selected) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const QColor brand = QColor::fromRgba(tokens.brand);
    auto* card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("branchAllCard"));
    card->setProperty("selected", selected);
    card->setMinimumHeight(72);
    card->setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    card->setStyleSheet(
        QStringLiteral(
            "QPushButton#branchAllCard{background:%1;border:%2;border-radius:12px;text-align:left;}"
            "QPushButton#branchAllCard:hover{background:%3;}")
            .arg(selected ? rgba(brand, 0.08) : QColor::fromRgba(tokens.surface).name(),
                 selected ? QStringLiteral("1.5px solid ") + rgba(brand, 0.40)
                          : QStringLiteral("1px solid ") + QColor::fromRgba(tokens.border).name(),
                 selected ? rgba(brand, 0.08) : rgba(QColor::fromRgba(tokens.border), 0.30)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    auto* tile = new QLabel(card);
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(iconPixmap(NelvoIconName::dashboard, tokens.brand, 22));
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;").arg(rgba(brand, 0.12)));
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->addWidget(NelvoText::label(t.branchesAllBranches(), NelvoTextStyle::titleSmall, card));
    auto* detail = NelvoText::label(t.branchesViewConsolidatedDataAcrossAllValueBranches(qint64(branchCount)),
                                    NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(detail, NelvoTextTone::muted);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    if (selected) {
        row->addWidget(pill(QStringLiteral("✓ ") + t.commonActive(), brand.name(), rgba(brand, 0.12), card,
                            "branchActiveBadge"));
    } else {
        auto* chevron = new QLabel(card);
        chevron->setPixmap(chevronPixmap(this, tokens.textMuted, 16));
        row->addWidget(chevron);
        connect(card, &QPushButton::clicked, this, [this] { selectBranch(std::nullopt, QString()); });
    }
    return card;
}

// The upper part of the card is a flat button that selects the branch, and the figures below it
// take no clicks. The edit and delete buttons are children of that button, and a press on one of
// them goes to it and does not select the branch.
QWidget* BranchesPage::buildCard(QWidget* parent, const BranchOption& branch, std::size_t position,
                                 bool selected, bool assigned, const BranchStat* stat, bool mayManage) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const QColor colour = branchPaletteColor(position);
    const QColor brand = QColor::fromRgba(tokens.brand);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("branchCard"));
    // Read back by card to find this widget by its branch.
    card->setProperty("branchId", QString::fromStdString(branch.id));
    card->setProperty("selected", selected);
    card->setStyleSheet(
        QStringLiteral("QFrame#branchCard{background:%1;border:%2;border-radius:12px;}"
                       "QFrame#branchCard:hover{background:%3;}")
            .arg(selected ? rgba(colour, 0.06) : QColor::fromRgba(tokens.surface).name(),
                 selected ? QStringLiteral("1.5px solid ") + rgba(colour, 0.45)
                          : QStringLiteral("1px solid ") + QColor::fromRgba(tokens.border).name(),
                 selected ? rgba(colour, 0.06) : rgba(QColor::fromRgba(tokens.border), 0.30)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    auto* top = new QPushButton(card);
    top->setObjectName(QStringLiteral("branchCardTop"));
    top->setFlat(true);
    top->setMinimumHeight(48);
    top->setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
    top->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;}"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    const QString name = QString::fromStdString(branch.name);
    auto* tile = new QLabel(branchInitial(name), top);
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:12px;font-weight:800;font-size:14pt;")
            .arg(rgba(colour, 0.15), colour.name()));
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    auto* title = new QLabel(name, top);
    title->setObjectName(QStringLiteral("branchCardName"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-weight:700;color:%1;")
                             .arg(selected ? colour.name() : QColor::fromRgba(tokens.textPrimary).name()));
    nameRow->addWidget(title);
    if (branch.code) {
        nameRow->addWidget(pill(QString::fromStdString(*branch.code),
                                QColor::fromRgba(tokens.textMuted).name(),
                                rgba(QColor::fromRgba(tokens.border), 0.6), top, "branchCodeBadge"));
    }
    if (assigned) {
        nameRow->addWidget(pill(t.branchesAssigned(), QColor::fromRgba(kGreen).name(),
                                rgba(QColor::fromRgba(kGreen), 0.12), top, "branchAssignedBadge"));
    }
    nameRow->addStretch();
    texts->addLayout(nameRow);
    auto* id = new QLabel(QStringLiteral("ID: ") + QString::fromStdString(branch.id), top);
    id->setTextFormat(Qt::PlainText);
    keepStartAligned(id);
    id->setStyleSheet(
        QStringLiteral("color:%1;font-size:8pt;").arg(QColor::fromRgba(tokens.textMuted).name()));
    texts->addWidget(id);
    row->addLayout(texts, 1);
    if (selected) {
        row->addWidget(pill(QStringLiteral("✓ ") + t.commonActive(), brand.name(), rgba(brand, 0.12), top,
                            "branchActiveBadge"));
    }
    // Makes the edit button first and then the delete button. Without the right to manage they
    // stay in place but are disabled, so the layout is the same for each user.
    for (const bool isEdit : {true, false}) {
        auto* button = new QToolButton(top);
        button->setObjectName(isEdit ? QStringLiteral("branchEdit") : QStringLiteral("branchDelete"));
        button->setToolTip(isEdit ? t.commonEdit() : t.commonDelete());
        button->setText(isEdit ? QStringLiteral("\u270E") : QStringLiteral("\u2715"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setEnabled(mayManage);
        if (isEdit) {
            // The handler takes a copy of the branch because the reference belongs to the list in
            // renderList, which is gone by the time of a click.
            connect(button, &QToolButton::clicked, this,
                    [this, branch] { startGuarded(this, openEditor(branch), {}, {}, "branches.editor"); });
        } else {
            connect(button, &QToolButton::clicked, this,
                    [this, branch] { startGuarded(this, confirmDelete(branch), {}, {}, "branches.delete"); });
        }
        row->addWidget(button);
    }
    // The active card gets no handler, in line with its arrow cursor. Its delete button remains
    // enabled, and confirmDelete answers that case with a message.
    if (!selected) {
        const std::string branchId = branch.id;
        connect(top, &QPushButton::clicked, this, [this, branchId, name] { selectBranch(branchId, name); });
    }
    column->addWidget(top);
    // Without figures the card ends after its upper part, with no divider and no zeros that could
    // be taken for real stock.
    if (stat) {
        auto* divider = new QFrame(card);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;").arg(QColor::fromRgba(tokens.border).name()));
        column->addWidget(divider);
        auto* chips = new QHBoxLayout;
        chips->addWidget(statChip(QString::number(stat->productCount), t.branchesSkus(), colour, card));
        chips->addWidget(statChip(branchOnHandText(stat->onHandQuantity), t.branchesOnHand(),
                                  QColor::fromRgba(kGreen), card));
        // A count of zero leaves the chip out, so red appears just where stock is low.
        if (stat->lowStockCount > 0) {
            chips->addWidget(statChip(QString::number(stat->lowStockCount), t.inventoryLowBadge(),
                                      QColor::fromRgba(kRed), card));
        }
        chips->addStretch();
        // A value of zero or less leaves out both the number and its caption. The stretch before
        // this block pushes them to the trailing edge.
        if (stat->inventoryValue > 0) {
            auto* valueBox = new QVBoxLayout;
            auto* value = new QLabel(compactBranchNumber(stat->inventoryValue), card);
            value->setObjectName(QStringLiteral("branchCardValue"));
            value->setAlignment(Qt::AlignTrailing);
            value->setStyleSheet(QStringLiteral("font-weight:700;"));
            valueBox->addWidget(value);
            auto* caption = new QLabel(t.branchesInvValue2(), card);
            caption->setAlignment(Qt::AlignTrailing);
            caption->setStyleSheet(
                QStringLiteral("color:%1;font-size:8pt;").arg(QColor::fromRgba(tokens.textMuted).name()));
            valueBox->addWidget(caption);
            chips->addLayout(valueBox);
        }
        column->addLayout(chips);
    }
    return card;
}

// Nothing is redrawn here: the listener on the selected id schedules the render. The name serves
// just the message and may be empty when all branches are chosen.
void BranchesPage::selectBranch(std::optional<std::string> branchId, const QString& name) {
    if (!container_) {
        return;
    }
    // Noted before the id is moved into the provider, as the message below still needs it.
    const bool all = !branchId;
    container_->notifier(selectedBranchIdProvider)->select(std::move(branchId));
    const AppLocalizations& t = localizationsOf(this);
    NelvoToast::success(this, all ? t.branchesShowAll() : t.branchesSwitched(name));
}

bool BranchesPage::isRefreshing() const {
    return controller_->refreshing();
}

// Runs the controller's refresh and shows a message just on failure. A call made while another
// refresh runs returns at once, without a message and without waiting for the running one.
QCoro::Task<void> BranchesPage::refresh() {
    // The page can be closed during the wait, after which no member may be touched; this pointer
    // then reads as null.
    QPointer<BranchesPage> self(this);
    if (controller_->refreshing() || !container_) {
        co_return;
    }
    QCoro::Task<bool> refreshing = controller_->refresh();
    const bool done = co_await std::move(refreshing);
    if (self && !done) {
        NelvoToast::error(this, localizationsOf(this).branchesRefreshFailed());
    }
}

// Goes through four steps: turn away the selected branch, ask, delete, refresh. The branch is
// taken by value because the card it came from can be rebuilt while the question is open.
QCoro::Task<void> BranchesPage::confirmDelete(BranchOption branch) {
    QPointer<BranchesPage> self(this);
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<std::string> selected = container_->read(selectedBranchIdProvider);
    // Checked before the question, so the user is not asked to confirm something that would be
    // refused.
    if (selected && *selected == branch.id) {
        NelvoToast::error(this, t.branchesCannotDeleteTheActiveBranchSwitchToAnotherBranch());
        co_return;
    }
    QCoro::Task<bool> asking = hooks_.confirmDelete(this, branch);
    const bool yes = co_await std::move(asking);
    // Covers both a no and a page that closed while the dialog was open; in either case nothing is
    // deleted.
    if (!self || !yes) {
        co_return;
    }
    try {
        QCoro::Task<void> deleting = controller_->deleteBranch(branch.id);
        co_await std::move(deleting);
    } catch (...) {
        // A failed deletion is reported with its own text and ends here, so neither the refresh
        // nor the success message follows.
        if (self) {
            NelvoToast::error(this, NelvoErrorText::of(this, std::current_exception()));
        }
        co_return;
    }
    // The deletion is done by now; without a page there is just nothing left to refresh or to show
    // it on.
    if (!self) {
        co_return;
    }
    // The list is refreshed before the message, so the card has normally gone when the user reads
    // it. A failed refresh shows its own message and does not hold back this one, since the branch
    // has been deleted either way.
    QCoro::Task<void> refreshing = refresh();
    co_await std::move(refreshing);
    if (self) {
        NelvoToast::success(this,
                            localizationsOf(this).branchesValueDeleted(QString::fromStdString(branch.name)));
    }
}

// An empty branch opens the editor for a new one. Without an active store it returns silently, as
// the editor needs a store id.
QCoro::Task<void> BranchesPage::openEditor(std::optional<BranchOption> branch) {
    QPointer<BranchesPage> self(this);
    const std::optional<std::string> storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    QCoro::Task<bool> editing = hooks_.openEditor(this, container_, *storeId, std::move(branch));
    const bool saved = co_await std::move(editing);
    // Closing the editor without saving skips the refresh, as nothing has changed.
    if (self && saved) {
        QCoro::Task<void> refreshing = refresh();
        co_await std::move(refreshing);
    }
}

// With the list tab open the field is focused directly. From the overview the tab is switched
// first and the focus waits for the next event-loop turn, so the field is on the visible page when
// it receives it.
void BranchesPage::focusSearchField() {
    if (tabs_->currentIndex() == 1) {
        searchShortcut_->focusSearchFieldFromShortcut(search_);
        return;
    }
    showTab(1);
    QPointer<BranchesPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->searchShortcut_->focusSearchFieldFromShortcut(self->search_);
        }
    });
}

// The header is rebuilt just when the width crosses the limit: going from 900 to 800 redraws it,
// going from 800 to 700 does not. While the access notice covers the page it is skipped, since
// render redoes the header when the content returns.
void BranchesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the page is first shown as well: a page sized while hidden keeps its header.
    if (container_ && !content_->isHidden() && (window()->width() > 840) != headerLabelled_) {
        renderHeader();
    }
}

// The texts are set from code, so a new language reaches them through a full render, which also
// rebuilds the cards.
void BranchesPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && container_) {
        render();
    }
}

namespace {

// Ties the page name to a function that builds the page, set up during static initialisation. The
// page is created with just the container, so the constructor's own editor and delete question are
// used.
const PageRegistration kBranchesPage{"BranchesPage", [](const PageContext& context) -> QWidget* {
                                         return new BranchesPage(context.container);
                                     }};

}  // namespace

}  // namespace nelvo
