/*
 * Lets the user pick the products a supplier is linked to and edit each link, then reports the
 * chosen drafts or a dismissal. The drafts_ map holds the links, and linked_ repeats their product
 * ids for quick lookup, so the two must change together. Filter changes go through reselect(),
 * which rebuilds the listed places and hands them to the painted list. Link changes go through
 * renderLinks(), which lines up one editor card per draft, and then refresh the listing or just
 * repaint it. The coroutine at the end shows the page in a full-screen route and waits for it to
 * close.
 */
#include "features/operations/presentation/components/supplier_product_assignment_page.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/supplier_link_editor_card.h"
#include "features/operations/presentation/components/supplier_product_assignment_list.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString colorName(QRgb rgb) {
    // HexArgb keeps the alpha channel, giving #AARRGGBB, a form Qt style sheets accept.
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QFrame* card(const QString& name, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The #name selector ties the rule to this one frame; a bare declaration would also give the
    // border and background to the widgets inside it.
    frame->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                             .arg(name, colorName(tokens.surface), colorName(tokens.border)));
    return frame;
}

QPushButton* chip(const QString& label, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    // The page's style sheet selects on this property, so a button without it gets none of the
    // chip look.
    button->setProperty("supplierChip", true);
    return button;
}

QString chipStyleSheet() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return QStringLiteral(
               "QPushButton[supplierChip=\"true\"] { border: 1px solid %1; border-radius: 14px; "
               "padding: 4px 12px; background: transparent; color: %2; }"
               "QPushButton[supplierChip=\"true\"]:checked { background: %3; border-color: %4; "
               "color: %4; }")
        .arg(colorName(tokens.border), colorName(tokens.textPrimary), colorName(tokens.brandSoft),
             colorName(tokens.brand));
}

QString sortLabel(const AppLocalizations& t, SupplierProductSort sort) {
    switch (sort) {
        case SupplierProductSort::nameAsc:
            return t.commonSortAZ();
        case SupplierProductSort::nameDesc:
            return t.commonSortZA();
        case SupplierProductSort::stockDesc:
            return t.productsStock();
        case SupplierProductSort::skuAsc:
            return QStringLiteral("SKU");
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new sort order is left out of the switch.
    return {};
}

}  // namespace

SupplierProductAssignmentPage::SupplierProductAssignmentPage(
    std::shared_ptr<const SupplierAssignmentCatalog> catalog,
    std::vector<SupplierProductLinkDraft> initialLinks, std::string defaultCurrency, FormatContext format,
    QWidget* parent)
    : QWidget(parent),
      catalog_(std::move(catalog)),
      defaultCurrency_(std::move(defaultCurrency)),
      format_(std::move(format)),
      drafts_(supplierLinkDraftsFrom(initialLinks)) {
    setObjectName(QStringLiteral("supplierProductAssignmentPage"));
    setAutoFillBackground(true);
    setStyleSheet(chipStyleSheet());
    // A product with several links is inserted more than once, which leaves a single entry in the
    // set.
    for (const auto& [key, draft] : drafts_) {
        linked_.insert(key.productId);
    }
    // The order matters: reselect() and renderLinks() write to widgets that build() creates, and
    // reselect() reads linked_, which the loop above has just filled.
    build();
    reselect();
    renderLinks();
}

SupplierProductAssignmentPage::~SupplierProductAssignmentPage() = default;

// Creates the fixed widgets and connects them; it must run once, since buildHero() and
// buildFilters() append to member vectors. Texts that depend on state stay as placeholders until
// renderCounts() fills them in.
void SupplierProductAssignmentPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("supplierAssignmentBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 12, 8);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("supplierAssignmentClose"));
    close->setIcon(nelvoIcon(NelvoIconName::close));
    close->setToolTip(t.commonClose());
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { dismiss(); });
    barRow->addWidget(close);
    barRow->addWidget(NelvoText::label(t.suppliersLinkedProducts(), NelvoTextStyle::titleLarge, bar), 1);
    auto* reset = new QToolButton(bar);
    reset->setObjectName(QStringLiteral("supplierAssignmentReset"));
    reset->setIcon(nelvoIcon(NelvoIconName::refresh));
    reset->setToolTip(t.commonReset());
    reset->setAutoRaise(true);
    connect(reset, &QToolButton::clicked, this, [this] { resetFilters(); });
    barRow->addWidget(reset);
    sortButton_ = new QToolButton(bar);
    sortButton_->setObjectName(QStringLiteral("supplierAssignmentSort"));
    sortButton_->setIcon(nelvoIcon(NelvoIconName::filter));
    sortButton_->setPopupMode(QToolButton::InstantPopup);
    sortButton_->setAutoRaise(true);
    // The button does not take ownership in setMenu(), so the menu gets it as parent here.
    auto* menu = new QMenu(sortButton_);
    auto* sorts = new QActionGroup(menu);
    sorts->setExclusive(true);
    for (const SupplierProductSort sort : {SupplierProductSort::nameAsc, SupplierProductSort::nameDesc,
                                           SupplierProductSort::stockDesc, SupplierProductSort::skuAsc}) {
        QAction* action = menu->addAction(sortLabel(t, sort));
        action->setCheckable(true);
        action->setChecked(sort == filter_.sort);
        // setSort() compares this number with the current order to decide which entry carries the
        // check mark.
        action->setData(int(sort));
        sorts->addAction(action);
        connect(action, &QAction::triggered, this, [this, sort] { setSort(sort); });
    }
    sortButton_->setMenu(menu);
    barRow->addWidget(sortButton_);
    outer->addWidget(bar);

    // Body.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("supplierAssignmentScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the viewport width constant, so cards are not laid out anew
    // when a filter makes the content shorter or longer.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget(scroll_);
    scroll_->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildHero(body));
    column->addWidget(buildFilters(body));

    linksCard_ = card(QStringLiteral("supplierAssignmentLinks"), body);
    auto* links = new QVBoxLayout(linksCard_);
    links->setContentsMargins(16, 14, 16, 14);
    links->setSpacing(8);
    noLinks_ = NelvoText::label(t.suppliersNoLinks(), NelvoTextStyle::bodyMedium, linksCard_);
    noLinks_->setObjectName(QStringLiteral("supplierAssignmentNoLinks"));
    NelvoText::setTone(noLinks_, NelvoTextTone::muted);
    links->addWidget(noLinks_);
    linksHeading_ = new QWidget(linksCard_);
    auto* heading = new QVBoxLayout(linksHeading_);
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(
        NelvoText::label(t.suppliersPreferredLink(), NelvoTextStyle::titleSmall, linksHeading_));
    QLabel* caption = NelvoText::label(t.operationsInventoryChooseHowTheStockListShouldBePrioritizedOnce(),
                                       NelvoTextStyle::bodySmall, linksHeading_);
    caption->setWordWrap(true);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    heading->addWidget(caption);
    links->addWidget(linksHeading_);
    // The editor cards have a layout of their own, so renderLinks() can empty it completely
    // without touching the heading or the no-links text.
    linkCards_ = new QVBoxLayout;
    linkCards_->setSpacing(14);
    links->addLayout(linkCards_);
    column->addWidget(linksCard_);

    list_ = new SupplierProductAssignmentList(body);
    // Without a store scope the currency is an empty string, and the list then sets no currency
    // code when it formats prices.
    list_->setFormat(format_, format_.storeScope ? format_.storeScope->currencyCode : std::string());
    // The list calls back into drafts_ while painting, so it holds no copy of the links that could
    // fall behind.
    list_->setLinkOf([this](const std::string& id) { return firstLinkOf(id); });
    connect(list_, &SupplierProductAssignmentList::productToggled, this,
            [this](const std::string& id) { toggleProduct(id); });
    column->addWidget(list_);

    // Takes the place of the list when nothing matches; reselect() shows exactly one of the two.
    empty_ = new QWidget(body);
    empty_->setObjectName(QStringLiteral("supplierAssignmentEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, 32, 0, 32);
    auto* icon = new QLabel(empty_);
    icon->setPixmap(nelvoIcon(NelvoIconName::search).pixmap(40, 40));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    QLabel* message =
        NelvoText::label(t.posCorePosNoProductsMatchTheseFilters(), NelvoTextStyle::bodyMedium, empty_);
    message->setAlignment(Qt::AlignCenter);
    NelvoText::setTone(message, NelvoTextTone::muted);
    emptyColumn->addWidget(message);
    column->addWidget(empty_);
    // Takes up spare height, so a short listing stays at the top of the page.
    column->addStretch(1);
    outer->addWidget(scroll_, 1);

    // Bottom bar.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("supplierAssignmentBottom"));
    bottom->setStyleSheet(QStringLiteral("#supplierAssignmentBottom { border-top: 1px solid %1; }")
                              .arg(colorName(tokens.border)));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 10, 16, 12);
    done_ = new NelvoButton(t.commonDone(), NelvoButtonVariant::primary, NelvoButtonSize::lg);
    done_->setObjectName(QStringLiteral("supplierAssignmentDone"));
    done_->setIcon(nelvoIcon(NelvoIconName::check));
    done_->setOnPressed([this] { confirmSelection(); });
    bottomRow->addWidget(done_, 1);
    outer->addWidget(bottom);
}

QWidget* SupplierProductAssignmentPage::buildHero(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    QFrame* hero = card(QStringLiteral("supplierAssignmentHero"), parent);
    auto* column = new QVBoxLayout(hero);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(6);
    column->addWidget(NelvoText::label(t.suppliersLinkedProducts(), NelvoTextStyle::titleMedium, hero));
    heroLine_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, hero);
    heroLine_->setObjectName(QStringLiteral("supplierAssignmentHeroLine"));
    NelvoText::setTone(heroLine_, NelvoTextTone::secondary);
    column->addWidget(heroLine_);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // The order of these labels is a contract with renderCounts(), which writes the figures by
    // index: 0 for links, 1 for listed products, 2 for preferred links.
    for (const QString& label : {t.suppliersLinkedProducts(), t.productsMetric(), t.suppliersPreferred()}) {
        auto* tile = new QVBoxLayout;
        tile->setSpacing(0);
        QLabel* figure = NelvoText::label(QStringLiteral("0"), NelvoTextStyle::headlineSmall, hero);
        QFont bold = figure->font();
        bold.setBold(true);
        figure->setFont(bold);
        heroFigures_.push_back(figure);
        tile->addWidget(figure);
        QLabel* name = NelvoText::label(label, NelvoTextStyle::labelSmall, hero);
        NelvoText::setTone(name, NelvoTextTone::muted);
        tile->addWidget(name);
        tiles->addLayout(tile, 1);
    }
    column->addLayout(tiles);
    return hero;
}

QWidget* SupplierProductAssignmentPage::buildFilters(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    QFrame* filters = card(QStringLiteral("supplierAssignmentFilters"), parent);
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    search_ = new NelvoInputFrame(filters);
    search_->setObjectName(QStringLiteral("supplierAssignmentSearch"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    search_->setHint(t.inventorySearch());
    clearSearch_ = new QToolButton;
    clearSearch_->setObjectName(QStringLiteral("supplierAssignmentSearchClear"));
    clearSearch_->setIcon(nelvoIcon(NelvoIconName::close));
    clearSearch_->setToolTip(t.commonClear());
    clearSearch_->setAutoRaise(true);
    connect(clearSearch_, &QToolButton::clicked, this, [this] {
        // clear() does not emit textEdited, so the new query has to be passed on by hand.
        search_->editor()->clear();
        setSearchText(QString());
    });
    search_->setSuffixWidget(clearSearch_);
    // textEdited fires for the user's typing and not for changes made in code, so clearing the
    // field in resetFilters() does not cause an extra selection.
    connect(search_->editor(), &QLineEdit::textEdited, this,
            [this](const QString& text) { setSearchText(text); });
    column->addWidget(search_);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    linkedChip_ = chip(t.suppliersLinkedProducts(), QStringLiteral("supplierAssignmentLinkedOnly"), filters);
    // clicked comes from the user and not from setChecked(), so renderCounts() can set the chip
    // from filter_ without starting another round.
    connect(linkedChip_, &QPushButton::clicked, this, [this](bool on) { setLinkedOnly(on); });
    chips->addWidget(linkedChip_);
    inactiveChip_ = chip(t.productsShowInactive(), QStringLiteral("supplierAssignmentShowInactive"), filters);
    connect(inactiveChip_, &QPushButton::clicked, this, [this](bool on) { setShowInactive(on); });
    chips->addWidget(inactiveChip_);
    auto* reset = new QPushButton(t.commonReset(), filters);
    reset->setObjectName(QStringLiteral("supplierAssignmentResetChip"));
    reset->setProperty("supplierChip", true);
    connect(reset, &QPushButton::clicked, this, [this] { resetFilters(); });
    chips->addWidget(reset);
    chips->addStretch(1);
    column->addLayout(chips);

    QLabel* heading = NelvoText::label(t.productsAllCategories(), NelvoTextStyle::labelLarge, filters);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    categoryChips_ = new QButtonGroup(this);
    // Exclusive means that checking one category unchecks the previous one, and that clicking the
    // checked one leaves it checked.
    categoryChips_->setExclusive(true);
    const auto addCategory = [&](std::optional<std::string> id, const QString& label) {
        QPushButton* button = chip(label, QStringLiteral("supplierAssignmentCategory"), row);
        categoryChips_->addButton(button);
        // The handler copies id here, before the next statement moves it away; swapping the two
        // would leave the handler with a moved-from value.
        connect(button, &QPushButton::clicked, this, [this, id] { setCategory(id); });
        categoryButtons_.emplace_back(std::move(id), button);
        rowLayout->addWidget(button);
    };
    // An empty id stands for no category restriction. It equals the categoryId that a handler for
    // this chip stores, so renderCounts() finds the chip by plain comparison.
    addCategory(std::nullopt, t.commonAll());
    if (catalog_) {
        for (const PosCategory& category : catalog_->categories()) {
            addCategory(category.id, QString::fromStdString(category.name));
        }
    }
    rowLayout->addStretch(1);
    // The chips sit in a scroll area of fixed height, so many categories scroll sideways instead
    // of widening the page.
    auto* rowScroll = new QScrollArea(filters);
    rowScroll->setFrameShape(QFrame::NoFrame);
    rowScroll->setWidgetResizable(true);
    rowScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowScroll->setFixedHeight(44);
    rowScroll->setWidget(row);
    column->addWidget(rowScroll);
    return filters;
}

const std::vector<std::uint32_t>& SupplierProductAssignmentPage::listed() const {
    return listed_;
}

std::vector<std::string> SupplierProductAssignmentPage::listedIds() const {
    std::vector<std::string> ids;
    ids.reserve(listed_.size());
    // Without a catalogue listed_ is empty, so the loop does not run and the null pointer is not
    // followed.
    for (const std::uint32_t place : listed_) {
        ids.push_back(catalog_->product(place).id);
    }
    return ids;
}

// Gives the drafts in the order the editor cards and the confirmed result share. The sorting
// helper gets product names through the lookup, which answers with no name for a product the
// catalogue does not have.
std::vector<SupplierProductLinkDraft> SupplierProductAssignmentPage::selectedDrafts() const {
    return sortedSupplierLinkDrafts(drafts_, [this](const std::string& id) -> std::optional<std::string> {
        const SupplierAssignmentProduct* product = catalog_ ? catalog_->find(id) : nullptr;
        return product ? std::optional<std::string>(product->name) : std::nullopt;
    });
}

std::size_t SupplierProductAssignmentPage::preferredCount() const {
    std::size_t count = 0;
    for (const auto& [key, draft] : drafts_) {
        count += draft.isPreferred ? 1 : 0;
    }
    return count;
}

QString SupplierProductAssignmentPage::heroLine() const {
    return heroLine_->text();
}

QStringList SupplierProductAssignmentPage::heroFigures() const {
    QStringList figures;
    for (const QLabel* label : heroFigures_) {
        figures << label->text();
    }
    return figures;
}

bool SupplierProductAssignmentPage::showsEmptyState() const {
    // isHidden() reports the widget's own setting, so the answer is right even while the page
    // itself is not on screen, where isVisible() would be false.
    return !empty_->isHidden();
}

// Reads the cards from the layout rather than from cards_, so they come in display order.
std::vector<SupplierLinkEditorCard*> SupplierProductAssignmentPage::editorCards() const {
    std::vector<SupplierLinkEditorCard*> shown;
    for (int i = 0; i < linkCards_->count(); ++i) {
        if (auto* editor = qobject_cast<SupplierLinkEditorCard*>(linkCards_->itemAt(i)->widget())) {
            shown.push_back(editor);
        }
    }
    return shown;
}

// Changes the filter but not the text in the search field; a caller that is not the field itself
// has to keep the two in step.
void SupplierProductAssignmentPage::setSearchText(const QString& text) {
    filter_.query = text.toStdString();
    reselect();
}

void SupplierProductAssignmentPage::setSort(SupplierProductSort sort) {
    filter_.sort = sort;
    // The order may be set from code as well as from the menu, so the check marks are brought in
    // line here.
    for (QAction* action : sortButton_->menu()->actions()) {
        action->setChecked(action->data().toInt() == int(sort));
    }
    reselect();
}

void SupplierProductAssignmentPage::setCategory(std::optional<std::string> categoryId) {
    filter_.categoryId = std::move(categoryId);
    reselect();
}

void SupplierProductAssignmentPage::setShowInactive(bool on) {
    filter_.showInactive = on;
    reselect();
}

void SupplierProductAssignmentPage::setLinkedOnly(bool on) {
    filter_.linkedOnly = on;
    reselect();
}

void SupplierProductAssignmentPage::resetFilters() {
    // All filters go back to their defaults at once, and the setSort() call below does the single
    // selection that applies them. The chips follow through renderCounts().
    filter_ = SupplierAssignmentFilter{};
    search_->editor()->clear();
    setSort(SupplierProductSort::nameAsc);
}

// Finds the product's lowest key by searching from its key without a variant. This relies on keys
// sorting by product first, with an absent variant before any other: if p1 has only a link for v2,
// the search for (p1, none) lands on (p1, v2). The product check rejects a neighbour's entry. The
// pointer leads into drafts_, so use it at once and do not keep it across changes.
const SupplierProductLinkDraft* SupplierProductAssignmentPage::firstLinkOf(
    const std::string& productId) const {
    if (!linked_.contains(productId)) {
        return nullptr;
    }
    const auto found = drafts_.lower_bound(SupplierLinkKey{productId, std::nullopt});
    return found != drafts_.end() && found->first.productId == productId ? &found->second : nullptr;
}

// Both objects may still have events under way, so they are deleted later, but their map entries
// go now; if the same key is linked again, renderLinks() then builds a fresh pair. The card is
// hidden at once because deletion waits for the event loop. The key is read again after the first
// erase, so it must not refer to the key stored in controllers_.
void SupplierProductAssignmentPage::dropControllers(const SupplierLinkKey& key) {
    const auto controllers = controllers_.find(key);
    if (controllers != controllers_.end()) {
        controllers->second->deleteLater();
        controllers_.erase(controllers);
    }
    const auto shown = cards_.find(key);
    if (shown != cards_.end()) {
        shown->second->hide();
        shown->second->deleteLater();
        cards_.erase(shown);
    }
}

// Links an unlinked product with one new draft, or removes every link of a linked one. Details
// typed into the removed links go with them, and linking the product again starts from the default
// draft.
void SupplierProductAssignmentPage::toggleProduct(const std::string& productId) {
    if (linked_.contains(productId)) {
        // Every link of the product goes, those of its variants too.
        for (auto it = drafts_.lower_bound(SupplierLinkKey{productId, std::nullopt});
             it != drafts_.end() && it->first.productId == productId;) {
            // Must come before the erase, because the key passed here lives in the drafts_ entry.
            dropControllers(it->first);
            it = drafts_.erase(it);
        }
        linked_.erase(productId);
    } else {
        SupplierProductLinkDraft draft = SupplierProductLinkDraft::forProduct(productId, defaultCurrency_);
        drafts_.insert_or_assign(draft.key(), std::move(draft));
        linked_.insert(productId);
    }
    renderLinks();
    // Only under the linked-only filter can this change which products are listed; otherwise the
    // same cards are repainted with their new look.
    if (filter_.linkedOnly) {
        reselect();
    } else {
        renderCounts();
        list_->update();
    }
}

// Removes one link and leaves the product's others alone. A second request for the same key finds
// nothing to erase and stops there. The key is used after the erase, so the caller must pass its
// own copy rather than a reference into drafts_.
void SupplierProductAssignmentPage::removeLink(const SupplierLinkKey& key) {
    if (drafts_.erase(key) == 0) {
        return;
    }
    dropControllers(key);
    // The product stays linked while it has another draft. With links (p1, none) and (p1, v2),
    // removing the first keeps p1 in linked_, and removing the second takes it out.
    const auto rest = drafts_.lower_bound(SupplierLinkKey{key.productId, std::nullopt});
    if (rest == drafts_.end() || rest->first.productId != key.productId) {
        linked_.erase(key.productId);
    }
    renderLinks();
    if (filter_.linkedOnly) {
        reselect();
    } else {
        renderCounts();
        list_->update();
    }
}

// Stores an edit made in a card. It does not call renderLinks(), so the cards being edited stay as
// they are. The draft keeps its place in the map, so the changes must not alter what its key()
// returns. An edit for a link that is already gone is ignored.
void SupplierProductAssignmentPage::patchDraft(const SupplierLinkKey& key,
                                               const SupplierProductLinkDraft::Changes& changes,
                                               bool rebuild) {
    const auto found = drafts_.find(key);
    if (found == drafts_.end()) {
        return;
    }
    found->second = found->second.copyWith(changes);
    // Asked for when an edit shows outside the card, such as in the preferred count or on the
    // painted list; otherwise the value is just stored.
    if (rebuild) {
        renderCounts();
        list_->update();
    }
}

// Must run after filter_ or linked_ has been updated, since the selection reads both. The list
// receives its own copy of the places, and a missing catalogue gives an empty listing.
void SupplierProductAssignmentPage::reselect() {
    listed_ = catalog_ ? catalog_->select(filter_, linked_) : std::vector<std::uint32_t>{};
    list_->setContent(catalog_, listed_);
    list_->setVisible(!listed_.empty());
    empty_->setVisible(listed_.empty());
    renderCounts();
}

// Brings the labels, chips and Done button in line with the state, and changes none of that state,
// so it can be called at any time after build().
void SupplierProductAssignmentPage::renderCounts() {
    const AppLocalizations& t = localizationsOf(this);
    QStringList parts;
    if (filter_.linkedOnly) {
        parts << t.suppliersLinkedProducts();
    }
    if (filter_.showInactive) {
        parts << t.productsShowInactive();
    }
    parts << t.inventoryAdvancedFilters();
    heroLine_->setText(parts.join(QStringLiteral(" \u2022 ")));
    // This counts links, not products: one product with two links adds 2 here and to the number on
    // the Done button.
    heroFigures_[0]->setText(QString::number(qulonglong(drafts_.size())));
    heroFigures_[1]->setText(QString::number(qulonglong(listed_.size())));
    heroFigures_[2]->setText(QString::number(qulonglong(preferredCount())));
    done_->setText(t.commonDone() + QStringLiteral(" (") + QString::number(qulonglong(drafts_.size())) +
                   u')');
    clearSearch_->setVisible(!filter_.query.empty());
    linkedChip_->setChecked(filter_.linkedOnly);
    inactiveChip_->setChecked(filter_.showInactive);
    for (auto& [id, button] : categoryButtons_) {
        // Checking the matching button is enough, since the exclusive group unchecks the old one.
        // If no button matches, the earlier check mark stays.
        if (id == filter_.categoryId) {
            button->setChecked(true);
        }
    }
}

// Rebuilds the order of the cards but reuses those whose key is still present, so text being
// edited in one link survives when another is added or removed.
void SupplierProductAssignmentPage::renderLinks() {
    const std::vector<SupplierProductLinkDraft> drafts = selectedDrafts();
    noLinks_->setVisible(drafts.empty());
    linksHeading_->setVisible(!drafts.empty());
    while (linkCards_->count() > 0) {
        // Deletes the layout item and not the widget it wraps. Cards still in cards_ are added
        // again below, and dropped ones are already due for deletion.
        delete linkCards_->takeAt(0);
    }
    const std::string currency = format_.storeScope ? format_.storeScope->currencyCode : std::string();
    for (const SupplierProductLinkDraft& draft : drafts) {
        const SupplierLinkKey key = draft.key();
        // operator[] adds a null pointer for a new key, and the reference lets the object created
        // below go straight into the map.
        SupplierLinkControllers*& controllers = controllers_[key];
        if (!controllers) {
            controllers = new SupplierLinkControllers(draft, this);
        }
        SupplierLinkEditorCard*& shown = cards_[key];
        if (!shown) {
            // Its third edit argument becomes the rebuild flag of patchDraft(). For removal the
            // key is captured by copy, because the queued call runs after the card's callback has
            // returned; with the page as context, the call is dropped if the page is destroyed
            // first.
            shown = new SupplierLinkEditorCard(
                draft, controllers, catalog_.get(), format_, currency,
                [this](const SupplierLinkKey& changed, const SupplierProductLinkDraft::Changes& changes,
                       bool relayout) { patchDraft(changed, changes, relayout); },
                [this](const SupplierLinkKey& removed) {
                    // The card's own button asked: it goes once its click has ended.
                    QMetaObject::invokeMethod(
                        this, [this, removed] { removeLink(removed); }, Qt::QueuedConnection);
                },
                linksCard_);
        }
        linkCards_->addWidget(shown);
        // A child created while its parent is already on screen starts hidden, so it needs an
        // explicit show().
        shown->show();
    }
    renderCounts();
}

void SupplierProductAssignmentPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps Escape from travelling on to the parent widgets.
        event->accept();
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SupplierProductAssignmentPage::confirmSelection() {
    // Shared with dismiss(), so a page sends at most one of its two closing signals, however often
    // the buttons or Escape are used.
    if (closed_) {
        return;
    }
    // Set before the signal goes out, because a receiver may close the page and cause another call
    // while emit is still running.
    closed_ = true;
    emit confirmed(selectedDrafts());
}

void SupplierProductAssignmentPage::dismiss() {
    if (closed_) {
        return;
    }
    closed_ = true;
    emit dismissed();
}

// Returns the confirmed links, or no value when the page closes without confirmation. Callers must
// tell the two apart: confirming with nothing linked gives an empty vector, which is a real
// answer.
QCoro::Task<std::optional<std::vector<SupplierProductLinkDraft>>> showSupplierProductAssignmentPage(
    QWidget* over, std::shared_ptr<const SupplierAssignmentCatalog> catalog, std::string defaultCurrency,
    std::vector<SupplierProductLinkDraft> initialLinks, FormatContext format) {
    auto* page = new SupplierProductAssignmentPage(std::move(catalog), std::move(initialLinks),
                                                   std::move(defaultCurrency), std::move(format), over);
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(over, page);
    // Shared between this coroutine and the handler for confirmed, so the handler's target stays
    // valid for as long as the connection exists. It starts without a value, which is also the
    // answer for a dismissal.
    auto result = std::make_shared<std::optional<std::vector<SupplierProductLinkDraft>>>();
    QObject::connect(page, &SupplierProductAssignmentPage::confirmed, route.data(),
                     [route, result](const std::vector<SupplierProductLinkDraft>& links) {
                         *result = links;
                         if (route) {
                             route->close();
                         }
                     });
    // Leaves the result without a value. The route is the context object of both connections, so
    // they end with it, and the guarded pointer is checked before use.
    QObject::connect(page, &SupplierProductAssignmentPage::dismissed, route.data(), [route] {
        if (route) {
            route->close();
        }
    });
    co_await qCoro(route.data(), &FullScreenDialogRoute::closed);
    co_return *result;
}

}  // namespace nelvo
