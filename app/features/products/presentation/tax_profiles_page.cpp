/*
 * Shows a store's tax profiles as a searchable list under three figures and lets a user with the
 * right to manage them create, edit, switch, make default or delete one. The constructor builds
 * the fixed widgets once; render() then derives what varies from the controller's value, the
 * search text and the inactive toggle, and makes new cards on each pass. The actions are
 * coroutines that await a dialog or the controller and call reload() on success. The page may be
 * destroyed while one of them waits, so they hold a QPointer and test it before touching the page
 * again.
 */
#include "features/products/presentation/tax_profiles_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/presentation/tax_profile_card_view.h"
#include "features/products/presentation/tax_profile_editor_sheet.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Gives the colour as #AARRGGBB, the order Qt style sheets read, so 0xFF4CAF50 becomes
// "#ff4caf50". fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor would drop.
QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// Replaces the alpha the colour came with and does not multiply it: 0.12 gives a 12 percent tint
// whatever the top byte of rgb held.
QString withAlpha(QRgb rgb, double alpha) {
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(float(alpha));
    return colour.name(QColor::HexArgb);
}

// The colours are read from the theme at the moment of the call and fixed in the string, so a
// button keeps them until its style sheet is set again.
QString filledButtonStyle() {
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
               "padding:8px 14px;font-weight:600;}")
        .arg(hex(scheme.primary), hex(scheme.onPrimary));
}

// The name serves twice, as the label's object name and as the "#name" selector of its own style
// sheet, so it must be a valid selector word without spaces. Through the selector the padding and
// background apply to this label alone.
QLabel* badge(const QString& text, const QString& foreground, const QString& background, QWidget* parent,
              const QString& name) {
    auto* label = NelvoText::label(text, NelvoTextStyle::labelSmall, parent);
    label->setObjectName(name);
    label->setStyleSheet(
        QStringLiteral("#%1{color:%2;background:%3;border-radius:6px;padding:2px 8px;font-weight:600;}")
            .arg(name, foreground, background));
    return label;
}

// Answers true when the dialog ends as Accepted and false for any other ending, so closing it
// without a choice deletes nothing. The profile comes by reference and is read just while the text
// is built, before the coroutine first suspends; code added after the co_await should not use it.
QCoro::Task<bool> askDelete(QWidget* page, const PosTaxProfile& profile) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("taxDeleteDialog"));
    // The dialog frees itself once closed. That is why the outcome is taken from the awaited call
    // and not asked of the dialog afterwards, when it may be gone.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* icon = new QLabel(dialog);
    icon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(28, 28));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(
        NelvoText::label(t.productsTaxprofilesDeleteTaxProfile(), NelvoTextStyle::titleMedium, dialog));
    auto* text = NelvoText::label(t.productsTaxprofilesDeleteValueProductsUsingThisProfileWillFallBack(
                                      QString::fromStdString(profile.name)),
                                  NelvoTextStyle::bodyMedium, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    // The role picks the signal: RejectRole makes the box emit rejected and AcceptRole accepted,
    // which the connections below turn into the dialog's result. It also lets Qt order the two
    // buttons as the platform does.
    buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("taxDeleteCancel"));
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("taxDeleteConfirm"));
    const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
    remove->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:8px;padding:6px 14px;")
                              .arg(hex(scheme.error), hex(scheme.onError)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    const int result = co_await showInWindowUntilFinished(page, dialog.data());
    co_return result == QDialog::Accepted;
}

}  // namespace

// The order matters: empty hooks are filled first, then build() creates the widgets, and then
// watching starts, because render() uses those widgets without null checks. With no container the
// page stops after build() and stays on the stack's first state, the skeletons, with no shortcut
// scope.
TaxProfilesPage::TaxProfilesPage(ProviderContainer* container, Router* router, TaxProfilesPageHooks hooks,
                                 QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(container),
      router_(router),
      hooks_(std::move(hooks)),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("taxProfilesPage"));
    if (!hooks_.openEditor) {
        // Captures the container and not the page, which comes in as an argument along with the
        // store. A caller that passes its own hook replaces this whole step, dialog included.
        hooks_.openEditor = [container](QWidget* page, std::string storeId,
                                        std::optional<PosTaxProfile> profile) {
            return showTaxProfileEditor(page, container, std::move(storeId), std::move(profile));
        };
    }
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askDelete;
    }
    build();
    if (!container_) {
        return;
    }
    // The callback redraws on what the controller reports later; the render() at the end of the
    // constructor draws the value that is there now.
    controller_.watch(this, [this] { render(); });
    ShortcutScopeConfig config{"page.tax-profiles", "page:tax-profiles", 100, {}, {}};
    // The handler's key repeats the scope's id after "search.focus."; the handler runs the same
    // focusSearchField() that other code can call.
    config.handlers["search.focus.page.tax-profiles"] = [this] { focusSearchField(); };
    new ShortcutScope(container_, std::move(config), this);
    render();
}

std::string TaxProfilesPage::storeId() const {
    return controller_.storeId();
}

// Lays out the page from top to bottom inside a scroll area. The search field and the inactive
// button are connected to render() before count_ and states_ exist, so nothing may change the text
// or the toggle until this method has finished.
void TaxProfilesPage::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);
    column->addLayout(buildTitleBar(content));
    column->addLayout(buildMetrics(content));
    column->addLayout(buildSearchRow(content));
    count_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, content);
    count_->setObjectName(QStringLiteral("taxProfileCount"));
    NelvoText::setTone(count_, NelvoTextTone::secondary);
    column->addWidget(count_);

    // The order of the four addWidget calls is a contract: 0 skeletons, 1 error, 2 list, 3 empty.
    // render() selects states by these numbers and shownState() names them by the same ones, so a
    // state added or moved here has to be changed in both.
    states_ = new QStackedWidget(content);
    states_->addWidget(buildSkeletons(states_));
    states_->addWidget(buildErrorCard(states_));
    list_ = new QWidget(states_);
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    listColumn_->setSpacing(10);
    // The stack is as tall as its tallest state (five skeleton cards): the cards keep their own
    // height above the room left.
    listColumn_->addStretch(1);
    states_->addWidget(list_);
    states_->addWidget(buildEmptyState(states_));
    column->addWidget(states_);
    column->addStretch(1);
}

// The returned layout has no parent until build() adds it to the column, while its widgets belong
// to content from the start. Stretch 1 on the title pushes both buttons to the far end. Whether
// the new profile button shows is left to render(), which asks for the right on each pass.
QLayout* TaxProfilesPage::buildTitleBar(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    auto* bar = new QHBoxLayout;
    auto* title = NelvoText::label(t.productsTaxProfiles(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("taxProfilesTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title, 1);
    // The desktop's pull to refresh: the ring turns for as long as a pull's indicator would.
    refreshButton_ =
        new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::sm, content);
    refreshButton_->setObjectName(QStringLiteral("taxRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed([this] { refresh(); });
    bar->addWidget(refreshButton_);
    newProfile_ = new QPushButton(nelvoIcon(NelvoIconName::add), t.productsTaxprofilesNewProfile(), content);
    newProfile_->setObjectName(QStringLiteral("taxNewProfile"));
    newProfile_->setStyleSheet(filledButtonStyle());
    // A slot cannot co_await, so the task goes to startGuarded together with the page and a name
    // for the job. std::nullopt is what makes the editor start a new profile.
    connect(newProfile_, &QPushButton::clicked, this,
            [this] { startGuarded(this, openEditor(std::nullopt), {}, {}, "tax profile editor"); });
    bar->addWidget(newProfile_);
    return bar;
}

// The position in looks ties a caption and a dot colour to metrics_[i], and render() writes to the
// same positions: 0 total, 1 active, 2 the default's name. looks[i] is not range checked, so a
// fourth metric needs a fourth entry here. The green of the second dot is the one buildCardActions
// gives an active profile's status.
QLayout* TaxProfilesPage::buildMetrics(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoTheme& theme = NelvoTheme::current();
    auto* metricsRow = new QHBoxLayout;
    metricsRow->setSpacing(12);
    const std::array<std::tuple<QString, QRgb>, 3> looks{
        {{t.productsTaxprofilesTotal(), theme.colorScheme.primary},
         {t.commonActive(), 0xFF4CAF50},
         {t.productsTaxprofilesDefault(), 0xFFFFC107}}};
    for (std::size_t i = 0; i < metrics_.size(); ++i) {
        auto* card = new QFrame(content);
        card->setObjectName(QStringLiteral("taxMetricCard"));
        card->setStyleSheet(
            QStringLiteral("#taxMetricCard{background:%1;border:1px solid %2;border-radius:14px;}")
                .arg(hex(theme.tokens.surface), hex(theme.tokens.border)));
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(14, 10, 14, 10);
        auto* head = new QHBoxLayout;
        auto* dot = new QLabel(card);
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(
            QStringLiteral("background:%1;border-radius:5px;").arg(hex(std::get<1>(looks[i]))));
        head->addWidget(dot);
        auto* label = NelvoText::label(std::get<0>(looks[i]), NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        head->addWidget(label, 1);
        lines->addLayout(head);
        metrics_[i] = NelvoText::label(QStringLiteral("0"), NelvoTextStyle::headlineSmall, card);
        metrics_[i]->setObjectName(QStringLiteral("taxMetric%1").arg(i));
        // With Ignored the layout disregards the text's own width, so a long default name cannot
        // widen its card or squeeze the two beside it.
        metrics_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The default profile's name is often Latin in an Arabic screen.
        keepStartAligned(metrics_[i]);
        lines->addWidget(metrics_[i]);
        // The third card holds a name instead of a number and gets twice the share. In a row 424
        // wide the two gaps of 12 leave 400, split 100, 100 and 200 as long as no card needs more.
        metricsRow->addWidget(card, i == 2 ? 2 : 1);
    }
    return metricsRow;
}

// Both controls work on profiles already loaded: typing or toggling calls render() and sends no
// request.
QLayout* TaxProfilesPage::buildSearchRow(QWidget* content) {
    const AppLocalizations& t = localizationsOf(this);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("taxSearchField"));
    search_->setPlaceholderText(t.productsTaxprofilesSearchByNameCodeOrType());
    search_->setClearButtonEnabled(true);
    search_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this] { render(); });
    searchRow->addWidget(search_, 1);
    showInactive_ = new QPushButton(t.suppliersShowInactive(), content);
    showInactive_->setObjectName(QStringLiteral("taxShowInactive"));
    showInactive_->setCheckable(true);
    showInactive_->setProperty("nelvoRole", QStringLiteral("outlined"));
    // The flag has to be stored before render() runs, since render() reads the flag and not the
    // button. toggled fires on a change alone, so the icon for the initial unchecked state is set
    // separately below.
    connect(showInactive_, &QPushButton::toggled, this, [this](bool on) {
        showInactiveFlag_ = on;
        showInactive_->setIcon(nelvoIcon(on ? NelvoIconName::eye : NelvoIconName::eyeOff));
        render();
    });
    showInactive_->setIcon(nelvoIcon(NelvoIconName::eyeOff));
    searchRow->addWidget(showInactive_);
    return searchRow;
}

// Placeholders for the first load, built once and holding no data. Their fixed height also sets a
// floor for the stack: five cards of 84 are 420 before spacing, and the other states are given at
// least that much room.
QWidget* TaxProfilesPage::buildSkeletons(QWidget* parent) {
    const NelvoTheme& theme = NelvoTheme::current();
    auto* skeletons = new QWidget(parent);
    auto* skeletonColumn = new QVBoxLayout(skeletons);
    skeletonColumn->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        auto* card = new QFrame(skeletons);
        card->setObjectName(QStringLiteral("taxSkeleton"));
        card->setFixedHeight(84);
        card->setStyleSheet(QStringLiteral("#taxSkeleton{border:1px solid %1;border-radius:14px;}")
                                .arg(hex(theme.tokens.border)));
        auto* row = new QHBoxLayout(card);
        const QString block = QStringLiteral("background:%1;border-radius:8px;")
                                  .arg(hex(theme.colorScheme.surfaceContainerHighest));
        auto* square = new QLabel(card);
        // The same 56 by 56 as the rate square in buildCardTop, so a real card's square takes the
        // size its placeholder had.
        square->setFixedSize(56, 56);
        square->setStyleSheet(block);
        row->addWidget(square);
        auto* bars = new QVBoxLayout;
        auto* wide = new QLabel(card);
        wide->setFixedSize(160, 16);
        wide->setStyleSheet(block);
        bars->addWidget(wide);
        auto* small = new QHBoxLayout;
        for (int w : {40, 50}) {
            auto* pill = new QLabel(card);
            pill->setFixedSize(w, 20);
            pill->setStyleSheet(block);
            small->addWidget(pill);
        }
        small->addStretch(1);
        bars->addLayout(small);
        row->addLayout(bars, 1);
        skeletonColumn->addWidget(card);
    }
    return skeletons;
}

// Only the frame is fixed here; render() fills errorText_ from the current error before it shows
// this state. Retry goes through refresh(), so it shares the Refresh button's ring and is ignored
// while a refresh is under way.
QWidget* TaxProfilesPage::buildErrorCard(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* error = new QFrame(parent);
    error->setObjectName(QStringLiteral("taxErrorCard"));
    error->setStyleSheet(QStringLiteral("#taxErrorCard{background:%1;border-radius:14px;}")
                             .arg(withAlpha(NelvoTheme::current().colorScheme.error, 0.12)));
    auto* errorColumn = new QVBoxLayout(error);
    auto* errorIcon = new QLabel(error);
    errorIcon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(28, 28));
    errorColumn->addWidget(errorIcon);
    errorColumn->addWidget(
        NelvoText::label(t.productsTaxprofilesFailedToLoadTaxProfiles(), NelvoTextStyle::titleMedium, error));
    errorText_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, error);
    errorText_->setObjectName(QStringLiteral("taxErrorText"));
    errorText_->setWordWrap(true);
    errorColumn->addWidget(errorText_);
    auto* retry = new QPushButton(t.reportsRetry(), error);
    retry->setObjectName(QStringLiteral("taxRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    errorColumn->addWidget(retry, 0, Qt::AlignLeading);
    return error;
}

// One widget serves two cases, a filter that matches nothing and a store with no profiles. The
// title and text therefore start blank, and render() sets them and decides on the create button
// each time it shows this state.
QWidget* TaxProfilesPage::buildEmptyState(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    empty_ = new QWidget(parent);
    auto* emptyColumn = new QVBoxLayout(empty_);
    auto* emptyIcon = new QLabel(empty_);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(nelvoIcon(NelvoIconName::receipt).pixmap(48, 48));
    emptyColumn->addWidget(emptyIcon);
    emptyTitle_ = NelvoText::label(QString(), NelvoTextStyle::titleMedium, empty_);
    emptyTitle_->setObjectName(QStringLiteral("taxEmptyTitle"));
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle_);
    emptyText_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, empty_);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setWordWrap(true);
    emptyColumn->addWidget(emptyText_);
    emptyCreate_ = new QPushButton(t.productsTaxprofilesCreateTaxProfile(), empty_);
    emptyCreate_->setObjectName(QStringLiteral("taxEmptyCreate"));
    emptyCreate_->setStyleSheet(filledButtonStyle());
    connect(emptyCreate_, &QPushButton::clicked, this,
            [this] { startGuarded(this, openEditor(std::nullopt), {}, {}, "tax profile editor"); });
    emptyColumn->addWidget(emptyCreate_, 0, Qt::AlignHCenter);
    return empty_;
}

// The names follow the order in which build() fills the stack. The index is within range because
// build() has added four pages by the time a caller can reach this.
QString TaxProfilesPage::shownState() const {
    static const std::array<const char*, 4> names{"loading", "error", "list", "empty"};
    return QString::fromLatin1(names[std::size_t(states_->currentIndex())]);
}

// at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and is
// caught the same way.
QString TaxProfilesPage::metricText(int index) const {
    return metrics_.at(std::size_t(index))->text();
}

// isHidden() tells whether the label itself was hidden, while isVisible() is also false when a
// parent is not on screen. So the text is returned even before the page is shown, and the result
// is empty once render() has hidden the label for want of a loaded value.
QString TaxProfilesPage::countText() const {
    return count_->isVisible() || !count_->isHidden() ? count_->text() : QString();
}

// The vector is a copy but the widgets are not: the next render() schedules them for deletion, so
// the pointers should not be kept across one.
std::vector<QWidget*> TaxProfilesPage::cards() const {
    return cards_;
}

// Looks for the id that buildCard stored as a property. The answer is null for a profile that is
// filtered out, and for any id while the skeletons, the error or the empty state is showing, since
// cards_ is then empty.
QWidget* TaxProfilesPage::card(const std::string& profileId) const {
    for (QWidget* card : cards_) {
        if (card->property("profileId").toString().toStdString() == profileId) {
            return card;
        }
    }
    return nullptr;
}

// Redraws everything that depends on data, and is called for controller changes, typing, the
// toggle and the end of a refresh. The figures and the count are set first because they stay on
// screen in all four states; after that the first matching state wins and returns. With nothing
// loaded the figures come from an empty list.
void TaxProfilesPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const bool mayManage = controller_.mayManage();
    newProfile_->setVisible(mayManage);
    const auto value = controller_.profiles();
    const auto* loaded = value.valueOrNull();
    const std::vector<PosTaxProfile> profiles = loaded ? *loaded : std::vector<PosTaxProfile>{};
    const TaxProfilesView view = taxProfilesView(profiles, search_->text(), showInactiveFlag_);
    metrics_[0]->setText(QString::number(view.total));
    metrics_[1]->setText(QString::number(view.active));
    // The third figure switches between a name and a dash, so the text style is applied again in
    // both branches; otherwise a dash would keep the smaller style of the name before it.
    if (view.defaultProfile) {
        metrics_[2]->setText(QString::fromStdString(view.defaultProfile->name));
        NelvoText::apply(metrics_[2], NelvoTextStyle::bodyLarge);
    } else {
        metrics_[2]->setText(QStringLiteral("\u2014"));
        NelvoText::apply(metrics_[2], NelvoTextStyle::headlineSmall);
    }
    // Hidden until a value exists, so that an unknown number is not shown as zero. It counts what
    // passes the filter: with 12 profiles and 3 matches it says 3.
    count_->setVisible(loaded != nullptr);
    count_->setText(t.productsTaxprofilesProfileCount(qint64(view.visible.size())));

    // The click that led here may come from a button on one of these cards, so they are deleted
    // later, when control is back in the event loop. cards_ is emptied at once, so card() cannot
    // return one that is about to go.
    for (QWidget* card : cards_) {
        card->deleteLater();
    }
    cards_.clear();
    // A load that still carries earlier profiles does not match here and goes on to draw them, so
    // a reload after a save does not flash the skeletons.
    if (value.isLoading() && !loaded && !refreshing_) {
        states_->setCurrentIndex(0);
        return;
    }
    // A retry in progress does not count as an error. Once loading has ended, an error takes
    // precedence over profiles left from an earlier load: the error card shows while the figures
    // above still describe those profiles.
    if (value.hasError() && !value.isLoading()) {
        errorText_->setText(NelvoErrorText::of(this, value.error()));
        states_->setCurrentIndex(1);
        return;
    }
    if (!view.visible.empty()) {
        for (const PosTaxProfile& profile : view.visible) {
            QWidget* card = buildCard(profile, profile.isDefault, mayManage);
            // Inserts before the closing stretch, which must stay last. Old cards awaiting
            // deletion are still in the layout and still counted: with two of them and the
            // stretch, count() is 3, the first new card goes to position 2 and the next to 3, so
            // the new ones keep their order.
            listColumn_->insertWidget(listColumn_->count() - 1, card);
            cards_.push_back(card);
        }
        states_->setCurrentIndex(2);
        return;
    }
    // Hidden inactive profiles count as a filter too, since they may be why the list is empty.
    // Spaces alone are no search: with "  " typed and inactive ones shown, the page says there are
    // no profiles yet and offers to create one, if the user may manage them.
    const bool filtered = !search_->text().toLower().trimmed().isEmpty() || !showInactiveFlag_;
    emptyTitle_->setText(filtered ? t.productsTaxprofilesNoProfilesMatchYourSearch()
                                  : t.productsTaxprofilesNoTaxProfilesYet());
    emptyText_->setText(filtered ? t.productsTaxprofilesTryAdjustingYourSearchOrFilters()
                                 : t.productsTaxprofilesCreateATaxProfileToApplyConsistentTaxRates());
    emptyCreate_->setVisible(!filtered && mayManage);
    states_->setCurrentIndex(3);
}

// Builds a card from scratch for one render() pass; nothing on it is updated later, a change comes
// as a new card. Without the right to manage, the action row is left out altogether, not disabled.
QWidget* TaxProfilesPage::buildCard(const PosTaxProfile& profile, bool isDefault, bool mayManage) {
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoColorScheme& scheme = theme.colorScheme;
    const TaxProfileCardView view =
        taxProfileCardView(localizationsOf(this), profile, isDefault, scheme.primary, scheme.outline);
    auto* card = new QFrame(list_);
    card->setObjectName(QStringLiteral("taxProfileCard"));
    // card() finds the widget by this property, so it must hold the profile's id unchanged.
    card->setProperty("profileId", QString::fromStdString(profile.id));
    card->setProperty("isDefaultCard", isDefault);
    card->setStyleSheet(QStringLiteral("#taxProfileCard{background:%1;border:%2;border-radius:14px;}")
                            .arg(hex(theme.tokens.surface),
                                 isDefault ? QStringLiteral("2px solid ") + hex(scheme.primary)
                                           : QStringLiteral("1px solid ") + hex(theme.tokens.border)));
    // The effect is drawn over the card with its children, so texts, badges and buttons fade
    // together. It does not disable anything: an inactive profile can still be edited or switched
    // on again. The card takes ownership of the effect.
    if (!profile.isActive) {
        auto* fade = new QGraphicsOpacityEffect(card);
        fade->setOpacity(0.65);
        card->setGraphicsEffect(fade);
    }
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->addLayout(buildCardTop(card, view, profile.isActive, isDefault));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(hex(theme.tokens.border)));
    column->addWidget(divider);
    auto* details = new QHBoxLayout;
    // The boxes share the width equally through stretch 1, however many details the view holds,
    // and the object name carries the position: taxDetail0, taxDetail1 and so on.
    for (std::size_t i = 0; i < view.details.size(); ++i) {
        auto* box = new QVBoxLayout;
        auto* label = NelvoText::label(view.details[i].first, NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(label, NelvoTextTone::muted);
        box->addWidget(label);
        auto* value = NelvoText::label(view.details[i].second, NelvoTextStyle::bodyMedium, card);
        value->setObjectName(QStringLiteral("taxDetail%1").arg(i));
        QFont semi = value->font();
        semi.setWeight(QFont::DemiBold);
        value->setFont(semi);
        box->addWidget(value);
        details->addLayout(box, 1);
    }
    column->addLayout(details);
    if (mayManage) {
        column->addLayout(buildCardActions(card, view, profile));
    }
    return card;
}

// The active flag changes just the rate square, from the primary container colours to neutral
// ones; the default flag adds the starred chip beside the name. The closing stretches keep the
// name and the badges at the start of their rows.
QLayout* TaxProfilesPage::buildCardTop(QWidget* card, const TaxProfileCardView& view, bool active,
                                       bool isDefault) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoColorScheme& scheme = theme.colorScheme;
    auto* top = new QHBoxLayout;
    auto* square = new QLabel(view.rateSquare, card);
    square->setObjectName(QStringLiteral("taxRateSquare"));
    square->setFixedSize(56, 56);
    square->setAlignment(Qt::AlignCenter);
    square->setStyleSheet(
        QStringLiteral("#taxRateSquare{background:%1;color:%2;border-radius:12px;font-weight:bold;}")
            .arg(hex(active ? scheme.primaryContainer : scheme.surfaceContainerHighest),
                 hex(active ? scheme.onPrimaryContainer : theme.tokens.textSecondary)));
    top->addWidget(square);
    auto* titles = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    auto* name = NelvoText::label(view.name, NelvoTextStyle::titleMedium, card);
    name->setObjectName(QStringLiteral("taxProfileName"));
    nameRow->addWidget(name);
    if (isDefault) {
        nameRow->addWidget(badge(QStringLiteral("\u2605 ") + t.productsTaxprofilesDefault(),
                                 hex(scheme.onPrimaryContainer), hex(scheme.primaryContainer), card,
                                 QStringLiteral("taxDefaultChip")));
    }
    nameRow->addStretch(1);
    titles->addLayout(nameRow);
    auto* badges = new QHBoxLayout;
    badges->addWidget(badge(view.code, hex(scheme.onSecondaryContainer), hex(scheme.secondaryContainer), card,
                            QStringLiteral("taxCodeBadge")));
    // One colour does both jobs, in full for the text and at 12 percent behind it. The property
    // keeps it readable from the widget without parsing the style sheet.
    QLabel* typeBadge = badge(view.typeLabel, hex(view.typeColour), withAlpha(view.typeColour, 0.12), card,
                              QStringLiteral("taxTypeBadge"));
    typeBadge->setProperty("badgeColour", hex(view.typeColour));
    badges->addWidget(typeBadge);
    // Both branches use the object name taxInclusiveBadge, so a lookup finds the badge whichever
    // way the profile counts its tax.
    if (view.inclusive) {
        badges->addWidget(badge(t.productsTaxprofilesInclusive(), hex(0xFF00796B),
                                withAlpha(0xFF009688, 0.12), card, QStringLiteral("taxInclusiveBadge")));
    } else {
        badges->addWidget(badge(t.productsTaxprofilesExclusive(), hex(theme.tokens.textMuted),
                                hex(scheme.surfaceContainerHighest), card,
                                QStringLiteral("taxInclusiveBadge")));
    }
    if (view.global) {
        badges->addWidget(badge(t.productsTaxprofilesGlobal(), hex(0xFF303F9F), withAlpha(0xFF3F51B5, 0.12),
                                card, QStringLiteral("taxGlobalBadge")));
    }
    badges->addStretch(1);
    titles->addLayout(badges);
    top->addLayout(titles, 1);
    return top;
}

// The click handlers capture the profile by value. The reference passed in points into a list
// local to render(), which is gone long before a click; the copy also means that an action works
// with the profile as it was when the card was drawn.
QLayout* TaxProfilesPage::buildCardActions(QWidget* card, const TaxProfileCardView& view,
                                           const PosTaxProfile& profile) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoTheme& theme = NelvoTheme::current();
    auto* actions = new QHBoxLayout;
    auto* status = new QPushButton(nelvoIcon(NelvoIconName::checkCircle), view.statusLabel, card);
    status->setObjectName(QStringLiteral("taxToggleActive"));
    // A plain text button: the app's filled button colour would swallow the green of "Active".
    status->setProperty("nelvoRole", QStringLiteral("text"));
    status->setStyleSheet(
        QStringLiteral("color:%1;").arg(hex(profile.isActive ? 0xFF4CAF50 : theme.tokens.textMuted)));
    connect(status, &QPushButton::clicked, this,
            [this, profile] { startGuarded(this, toggleActive(profile), {}, {}, "tax profile toggle"); });
    actions->addWidget(status);
    actions->addStretch(1);
    if (view.offersSetDefault) {
        auto* makeDefault = new QPushButton(t.productsTaxprofilesSetDefault(), card);
        makeDefault->setObjectName(QStringLiteral("taxSetDefault"));
        makeDefault->setProperty("nelvoRole", QStringLiteral("text"));
        connect(makeDefault, &QPushButton::clicked, this,
                [this, profile] { startGuarded(this, setDefault(profile), {}, {}, "tax profile default"); });
        actions->addWidget(makeDefault);
    }
    auto* edit = new QPushButton(t.commonEdit(), card);
    edit->setObjectName(QStringLiteral("taxEdit"));
    connect(edit, &QPushButton::clicked, this,
            [this, profile] { startGuarded(this, openEditor(profile), {}, {}, "tax profile editor"); });
    actions->addWidget(edit);
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("taxDelete"));
    remove->setIcon(nelvoIcon(NelvoIconName::close));
    remove->setAutoRaise(true);
    // A profile that may not be deleted gets a disabled button with the reason as its tooltip, and
    // no click handler is connected at all.
    if (!view.deletable) {
        remove->setEnabled(false);
        remove->setToolTip(t.productsTaxprofilesCannotDeleteTheDefaultProfile());
    } else {
        remove->setToolTip(t.commonDelete());
        remove->setStyleSheet(QStringLiteral("color:%1;").arg(hex(theme.colorScheme.error)));
        connect(remove, &QToolButton::clicked, this, [this, profile] {
            startGuarded(this, confirmDelete(profile), {}, {}, "tax profile delete");
        });
    }
    actions->addWidget(remove);
    return actions;
}

void TaxProfilesPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_);
}

void TaxProfilesPage::reload() {
    controller_.reload();
}

void TaxProfilesPage::message(const QString& text, bool error) {
    if (error) {
        SnackBar::showError(this, text);
    } else {
        SnackBar::show(this, text);
    }
}

// A second call within 400 ms does nothing, be it from the button or from Retry. The ring's time
// is fixed and not tied to the load: after an answer in 50 ms it turns for another 350, and after
// 400 ms it stops even if the answer is still to come.
void TaxProfilesPage::refresh() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    refreshButton_->setLoading(true);
    reload();
    QPointer<TaxProfilesPage> guard(this);
    // Giving the page as context drops the timer's call if the page is destroyed first. The flag
    // goes down before render(), so a load that still has no value then shows the skeletons.
    QTimer::singleShot(400, this, [guard] {
        if (guard) {
            guard->refreshing_ = false;
            guard->refreshButton_->setLoading(false);
            guard->render();
        }
    });
}

// Without a profile the editor creates one, with a profile it edits that one. A closed editor
// answers none, and then nothing is reloaded. The parameter is taken by value because it has to
// live in the coroutine's frame, beyond the click that started it.
QCoro::Task<void> TaxProfilesPage::openEditor(std::optional<PosTaxProfile> profile) {
    QPointer<TaxProfilesPage> guard(this);
    QCoro::Task<std::optional<PosTaxProfile>> editing =
        hooks_.openEditor(this, storeId(), std::move(profile));
    const std::optional<PosTaxProfile> saved = co_await std::move(editing);
    if (guard && saved) {
        guard->reload();
    }
}

// Returns without a request when the profile is the default already. It is taken by value since
// its name is needed for the message after the wait.
QCoro::Task<void> TaxProfilesPage::setDefault(PosTaxProfile profile) {
    if (profile.isDefault || !container_) {
        co_return;
    }
    QPointer<TaxProfilesPage> guard(this);
    try {
        QCoro::Task<void> saving = controller_.setDefault(profile);
        co_await std::move(saving);
    } catch (...) {
        if (guard) {
            guard->message(localizationsOf(guard.data()).productsTaxprofilesError() + QStringLiteral(": ") +
                               NelvoErrorText::of(guard.data(), std::current_exception()),
                           true);
        }
        co_return;
    }
    if (guard) {
        guard->reload();
        guard->message(
            localizationsOf(guard.data())
                .productsTaxprofilesValueIsNowTheDefaultTaxProfile(QString::fromStdString(profile.name)),
            false);
    }
}

// Works like setDefault() but shows no message on success: the reloaded card shows the new status
// itself.
QCoro::Task<void> TaxProfilesPage::toggleActive(PosTaxProfile profile) {
    if (!container_) {
        co_return;
    }
    QPointer<TaxProfilesPage> guard(this);
    try {
        QCoro::Task<void> saving = controller_.toggleActive(profile);
        co_await std::move(saving);
    } catch (...) {
        if (guard) {
            guard->message(localizationsOf(guard.data()).productsTaxprofilesError() + QStringLiteral(": ") +
                               NelvoErrorText::of(guard.data(), std::current_exception()),
                           true);
        }
        co_return;
    }
    if (guard) {
        guard->reload();
    }
}

QCoro::Task<void> TaxProfilesPage::confirmDelete(PosTaxProfile profile) {
    QPointer<TaxProfilesPage> guard(this);
    QCoro::Task<bool> asking = hooks_.confirmDelete(this, profile);
    const bool confirmed = co_await std::move(asking);
    // guard is tested before container_, which is a member and may not be read once the page is
    // gone. If the page was closed while the question stood open, nothing is deleted, even after a
    // yes.
    if (!confirmed || !guard || !container_) {
        co_return;
    }
    try {
        QCoro::Task<void> deleting = controller_.remove(profile);
        co_await std::move(deleting);
    } catch (...) {
        if (guard) {
            guard->message(localizationsOf(guard.data())
                               .productsTaxprofilesFailedToDeleteValue(
                                   NelvoErrorText::of(guard.data(), std::current_exception())),
                           true);
        }
        co_return;
    }
    // The profile is deleted by now whether or not the page still exists; a page that has gone
    // merely misses the reload and the message.
    if (guard) {
        guard->reload();
        guard->message(localizationsOf(guard.data()).productsTaxprofilesTaxProfileDeleted(), false);
    }
}

namespace {

// Constructed during static initialisation, before main(), and not referred to by name here. The
// page is created without a parent, so whoever calls the factory has to take ownership, and
// without hooks, so the constructor fills in the real editor and delete dialog.
const PageRegistration kTaxProfilesPage{"TaxProfilesPage", [](const PageContext& context) -> QWidget* {
                                            return new TaxProfilesPage(context.container, &context.router);
                                        }};

}  // namespace
}  // namespace nelvo
