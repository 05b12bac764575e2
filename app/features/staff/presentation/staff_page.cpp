#include "features/staff/presentation/staff_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "features/staff/presentation/staff_page_frame.h"
#include "features/staff/presentation/staff_wizard_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace nelvo {
namespace {

constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kGreen = 0xFF22C55E;

QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

QString statusLabel(const AppLocalizations& t, const std::optional<std::string>& status) {
    if (status == "active") {
        return t.commonActive();
    }
    if (status == "inactive") {
        return t.commonInactive();
    }
    if (status == "locked") {
        return t.staffStatusLocked();
    }
    return t.commonAll();
}

QRgb dotOf(const staff::StaffMember& m, const NelvoThemeTokens& tokens) {
    if (m.isSuspended()) {
        return kAmber;
    }
    if (m.isArchived()) {
        return tokens.textSecondary;
    }
    if (!m.isActive || m.isLocked) {
        return kRed;
    }
    return kGreen;
}

QLabel* avatar(const QString& initials, int size, QWidget* parent) {
    auto* label = new QLabel(initials, parent);
    label->setObjectName(QStringLiteral("staffAvatar"));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;font-weight:700;")
                             .arg(staffRgba(staff::kStaffBrandColor, 0.12), hex(staff::kStaffBrandColor))
                             .arg(size / 2));
    return label;
}

QPushButton* outlinedButton(const QString& text, const QIcon& icon, const char* name, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(tintedIcon(icon, QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:7px 12px;"
                                         "color:%2;background:transparent;}"
                                         "QPushButton:disabled{color:%3;}")
                              .arg(hex(tokens.border), hex(tokens.textPrimary), hex(tokens.textMuted)));
    return button;
}

}  // namespace

StaffMemberTile::StaffMemberTile(const staff::StaffMember& member, QWidget* parent)
    : QFrame(parent), id_(member.id) {
    setObjectName(QStringLiteral("staffMemberTile"));
    setCursor(Qt::PointingHandCursor);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setStyleSheet(
        QStringLiteral("QFrame#staffMemberTile{background:%1;border:1px solid %2;border-radius:12px;}"
                       "QFrame#staffMemberTile QLabel{border:none;}")
            .arg(hex(tokens.surface), hex(tokens.border)));
    const QString name = QString::fromStdString(member.displayName());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(avatar(staff::staffMemberInitials(name), 40, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* title = NelvoText::label(QString(), NelvoTextStyle::titleSmall, this);
    title->setObjectName(QStringLiteral("staffTileName"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setText(title->fontMetrics().elidedText(name, Qt::ElideRight, 420));
    title->setToolTip(name);
    keepStartAligned(title);
    titleRow->addWidget(title);
    dotColour_ = hex(dotOf(member, tokens));
    auto* dot = new QLabel(this);
    dot->setObjectName(QStringLiteral("staffTileDot"));
    dot->setFixedSize(7, 7);
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:3px;").arg(dotColour_));
    titleRow->addWidget(dot, 0, Qt::AlignVCenter);
    titleRow->addStretch();
    column->addLayout(titleRow);
    if (member.profile && member.profile->jobTitle) {
        auto* job = NelvoText::label(QString::fromStdString(*member.profile->jobTitle),
                                     NelvoTextStyle::bodySmall, this);
        job->setObjectName(QStringLiteral("staffTileJob"));
        NelvoText::setTone(job, NelvoTextTone::secondary);
        keepStartAligned(job);
        column->addWidget(job);
    }
    if (!member.roles.empty()) {
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        for (std::size_t i = 0; i < member.roles.size() && i < 2; ++i) {
            chips->addWidget(staffRoleChip(member.roles[i], this));
        }
        chips->addStretch();
        column->addLayout(chips);
    }
    row->addLayout(column, 1);
    auto* handle = NelvoText::label(QStringLiteral("@") + QString::fromStdString(member.username),
                                    NelvoTextStyle::labelSmall, this);
    handle->setObjectName(QStringLiteral("staffTileUsername"));
    NelvoText::setTone(handle, NelvoTextTone::secondary);
    row->addWidget(handle, 0, Qt::AlignVCenter);
}

void StaffMemberTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit opened(QString::fromStdString(id_));
    }
}

StaffPage::StaffPage(ProviderContainer* container, StaffPageHooks hooks, QWidget* parent)
    : QWidget(parent),
      container_(container),
      hooks_(std::move(hooks)),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("staffPage"));
    if (!hooks_.openWizard) {
        hooks_.openWizard = runStaffWizard;
    }
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    restricted_ = buildRestricted();
    outer->addWidget(restricted_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = scroll;
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* header = new QHBoxLayout;
    auto* title = NelvoText::label(t.staffTitle(), NelvoTextStyle::headlineSmall, body);
    title->setObjectName(QStringLiteral("staffPageTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    add_ = new QPushButton(t.staffAddStaff(), body);
    add_->setObjectName(QStringLiteral("staffAddButton"));
    add_->setCursor(Qt::PointingHandCursor);
    add_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::add), Qt::white, QSize(16, 16)));
    add_->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                                       "padding:7px 14px;font-weight:600;}")
                            .arg(hex(staff::kStaffBrandColor)));
    connect(add_, &QPushButton::clicked, this,
            [this] { startGuarded(this, openWizard(), {}, {}, "staff.wizard"); });
    header->addWidget(add_);
    refresh_ =
        outlinedButton(t.commonRefresh(), nelvoIcon(NelvoIconName::refresh), "staffRefreshButton", body);
    connect(refresh_, &QPushButton::clicked, this, [this] {
        if (container_) {
            container_->invalidate(staffListProvider);
        }
    });
    header->addWidget(refresh_);
    column->addLayout(header);

    tabsHolder_ = new QVBoxLayout;
    tabsHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tabsHolder_);

    column->addLayout(buildSearchRow(body));

    listColumn_ = new QVBoxLayout;
    listColumn_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(listColumn_);
    column->addStretch();

    frame_ = new StaffPageFrame(
        this, container_,
        {.mayView = canViewStaff,
         .denied = restricted_,
         .content = content_,
         .shownDenied = [this] { listState_ = QStringLiteral("restricted"); },
         .listen = [this] { listenToList(); },
         .show = [this](const std::optional<AppSession>& session) { showContent(session); }});
    frame_->renderSoonOnChangeOf(staffSessionIdentityProvider);
    if (container_) {
        ShortcutScopeConfig config{"page.staff", "page:staff", 100, {}, {}};
        config.handlers["search.focus.page.staff"] = [this] { focusSearchField(); };
        config.handlers["search.clear.current"] = [this] { clearSearch(); };
        new ShortcutScope(container_, std::move(config), this);
    }
    frame_->render();
}

QWidget* StaffPage::buildRestricted() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* restricted = new QWidget(this);
    restricted->setObjectName(QStringLiteral("staffPageRestricted"));
    auto* restrictedColumn = new QVBoxLayout(restricted);
    restrictedColumn->addStretch();
    auto* lockIcon = new QLabel(restricted);
    lockIcon->setPixmap(staffIconPixmap(staffAccessDeniedIcon(), tokens.textSecondary, 40));
    restrictedColumn->addWidget(lockIcon, 0, Qt::AlignHCenter);
    auto* lockText =
        NelvoText::label(t.errorStaffViewPermissionDenied(), NelvoTextStyle::bodyLarge, restricted);
    lockText->setAlignment(Qt::AlignCenter);
    restrictedColumn->addWidget(lockText, 0, Qt::AlignHCenter);
    restrictedColumn->addStretch();
    return restricted;
}

// The search field with its clear button, and the status filter's menu.
QHBoxLayout* StaffPage::buildSearchRow(QWidget* body) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    search_ = new QLineEdit(body);
    search_->setObjectName(QStringLiteral("staffSearchField"));
    search_->setMinimumHeight(36);
    search_->addAction(
        tintedIcon(nelvoIcon(NelvoIconName::search), QColor::fromRgba(tokens.textMuted), QSize(16, 16)),
        QLineEdit::LeadingPosition);
    clear_ = new QToolButton(search_);
    clear_->setObjectName(QStringLiteral("staffSearchClear"));
    clear_->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::close), QColor::fromRgba(tokens.textSecondary), QSize(14, 14)));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    clear_->setToolTip(t.commonClear());
    connect(clear_, &QToolButton::clicked, this, [this] { clearSearch(); });
    auto* clearAction = new QWidgetAction(search_);
    clearAction->setDefaultWidget(clear_);
    search_->addAction(clearAction, QLineEdit::TrailingPosition);
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (container_) {
            container_->notifier(staffSearchProvider)->set(text.toStdString());
        }
    });
    searchIndicator_ = new SearchFocusIndicator(search_, body);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    searchRow->addWidget(searchIndicator_, 1);
    status_ = new QToolButton(body);
    status_->setObjectName(QStringLiteral("staffStatusFilter"));
    status_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    status_->setPopupMode(QToolButton::InstantPopup);
    status_->setCursor(Qt::PointingHandCursor);
    status_->setMinimumHeight(36);
    status_->setStyleSheet(
        QStringLiteral("QToolButton{border:1px solid %1;border-radius:18px;padding:4px 12px;"
                       "color:%2;background:%3;}QToolButton::menu-indicator{image:none;}")
            .arg(hex(tokens.border), hex(tokens.textPrimary), hex(tokens.surface)));
    auto* menu = new QMenu(status_);
    menu->setObjectName(QStringLiteral("staffStatusMenu"));
    status_->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const AppLocalizations& texts = localizationsOf(this);
        menu->clear();
        const std::optional<std::string> current =
            container_ ? container_->read(staffStatusFilterProvider) : std::nullopt;
        const std::pair<std::optional<std::string>, QString> entries[] = {
            {std::nullopt, texts.commonAll()},
            {std::string("active"), texts.commonActive()},
            {std::string("inactive"), texts.commonInactive()},
            {std::string("locked"), texts.staffStatusLocked()},
        };
        const bool known = !current || current == "active" || current == "inactive" || current == "locked";
        for (const auto& [value, label] : entries) {
            QAction* action = menu->addAction(label);
            action->setCheckable(true);
            action->setChecked(known ? current == value : !value);
            connect(action, &QAction::triggered, this, [this, value = value] { setStatusFilter(value); });
        }
    });
    searchRow->addWidget(status_);
    return searchRow;
}

void StaffPage::listenToList() {
    container_->listen(staffListProvider, this, [this](const auto&) { renderList(); });
    container_->listen(staffSearchProvider, this, [this](const std::string& text) {
        const QString value = QString::fromStdString(text);
        if (search_->text() != value) {
            search_->setText(value);
            search_->setCursorPosition(int(value.size()));
        }
        renderList();
    });
    container_->listen(staffStatusFilterProvider, this, [this](const auto&) { renderList(); });
}

std::string StaffPage::inputsKey() const {
    if (!container_) {
        return {};
    }
    const std::optional<std::string> status = container_->read(staffStatusFilterProvider);
    const std::optional<std::string> role = container_->read(staffRoleFilterProvider);
    return container_->read(staffSessionIdentityProvider) + '\x1e' +
           QString::fromStdString(container_->read(staffSearchProvider)).trimmed().toStdString() + '\x1e' +
           (status ? "s" + *status : "-") + '\x1e' + (role ? "r" + *role : "-");
}

void StaffPage::showContent(const std::optional<AppSession>& session) {
    const AppLocalizations& t = localizationsOf(this);
    add_->setVisible(canManageStaff(session));
    if (tabs_) {
        tabsHolder_->removeWidget(tabs_);
        tabs_->deleteLater();
    }
    tabs_ = new StaffAdminSectionTabs(StaffAdminSection::staff, session, hooks_.go, content_);
    tabsHolder_->addWidget(tabs_);
    const QString shortcut = operationsShortcutText(container_, "search.focus.page.staff");
    search_->setPlaceholderText(shortcut.isEmpty() ? t.staffSearchHint()
                                                   : t.staffSearchHintWithShortcut(shortcut));
    renderList();
}

void StaffPage::renderList() {
    if (!container_ || !frame_ || !frame_->mayView()) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::string search = container_->read(staffSearchProvider);
    clear_->setVisible(!search.empty());
    status_->setText(statusLabel(t, container_->read(staffStatusFilterProvider)));
    status_->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::filter), QColor::fromRgba(tokens.textSecondary), QSize(14, 14)));

    if (listBody_) {
        // Out of the page at once, deleted later: a tile of it may be what was pressed.
        listColumn_->removeWidget(listBody_);
        listBody_->hide();
        listBody_->setParent(nullptr);
        listBody_->deleteLater();
    }
    auto* body = new QWidget(listColumn_->parentWidget());
    listBody_ = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    listColumn_->addWidget(body);

    const AsyncValue<staff::StaffListPage> value = container_->read(staffListProvider);
    const std::string key = inputsKey();
    const staff::StaffListPage* page = value.valueOrNull();
    if (page && (value.isLoading() || value.hasError()) && key != shownKey_) {
        page = nullptr;  // another search, filter or user: the old rows are not its answer
    }
    const auto centred = [&](QWidget* w) { column->addWidget(w, 0, Qt::AlignHCenter); };
    if (value.hasError() && !value.isLoading()) {
        std::optional<int> status;
        try {
            std::rethrow_exception(value.error());
        } catch (const NelvoApiException& error) {
            status = error.statusCode();
        } catch (...) {
        }
        if (status == 403) {
            listState_ = QStringLiteral("denied");
            auto* denied = new QWidget(body);
            denied->setObjectName(QStringLiteral("staffListDenied"));
            auto* deniedColumn = new QVBoxLayout(denied);
            auto* icon = new QLabel(denied);
            icon->setPixmap(staffIconPixmap(staffAccessDeniedIcon(), tokens.textSecondary, 40));
            deniedColumn->addWidget(icon, 0, Qt::AlignHCenter);
            auto* text =
                NelvoText::label(t.errorStaffViewPermissionDenied(), NelvoTextStyle::bodyLarge, denied);
            text->setObjectName(QStringLiteral("staffListMessage"));
            deniedColumn->addWidget(text, 0, Qt::AlignHCenter);
            column->addSpacing(40);
            centred(denied);
            return;
        }
        listState_ = QStringLiteral("error");
        column->addSpacing(40);
        auto* icon = new QLabel(body);
        icon->setPixmap(staffIconPixmap(nelvoIcon(NelvoIconName::error), kRed, 36));
        centred(icon);
        auto* text = NelvoText::label(t.errorStaffLoadFailed(), NelvoTextStyle::bodyLarge, body);
        text->setObjectName(QStringLiteral("staffListMessage"));
        centred(text);
        auto* retry = new QPushButton(t.staffStaffactivityRetry(), body);
        retry->setObjectName(QStringLiteral("staffListRetry"));
        retry->setFlat(true);
        connect(retry, &QPushButton::clicked, this, [this] { container_->invalidate(staffListProvider); });
        centred(retry);
        return;
    }
    if (!page) {
        listState_ = QStringLiteral("loading");
        column->addSpacing(40);
        centred(staffProgress(body));
        return;
    }
    if (!value.isLoading()) {
        shownKey_ = key;
    }
    if (page->data.empty()) {
        listState_ = QStringLiteral("empty");
        column->addSpacing(40);
        auto* icon = new QLabel(body);
        icon->setPixmap(staffIconPixmap(staffSectionIcon(StaffAdminSection::staff), tokens.textMuted, 40));
        centred(icon);
        auto* text = NelvoText::label(
            search.empty() ? t.staffEmptyState() : t.staffNoMatches(QString::fromStdString(search)),
            NelvoTextStyle::bodyLarge, body);
        text->setObjectName(QStringLiteral("staffListMessage"));
        text->setTextFormat(Qt::PlainText);
        centred(text);
        return;
    }
    listState_ = QStringLiteral("list");
    auto* count =
        NelvoText::label(page->total == 1 ? t.staffMemberCountOne() : t.staffMemberCountOther(page->total),
                         NelvoTextStyle::bodySmall, body);
    count->setObjectName(QStringLiteral("staffMemberCount"));
    NelvoText::setTone(count, NelvoTextTone::secondary);
    column->addWidget(count);
    for (const staff::StaffMember& member : page->data) {
        auto* tile = new StaffMemberTile(member, body);
        connect(tile, &StaffMemberTile::opened, this, [this](const QString& id) {
            if (hooks_.push) {
                hooks_.push(QStringLiteral("/staff/") + id);
            }
        });
        column->addWidget(tile);
    }
}

std::vector<StaffMemberTile*> StaffPage::tiles() const {
    std::vector<StaffMemberTile*> found;
    if (listBody_) {
        for (StaffMemberTile* tile : listBody_->findChildren<StaffMemberTile*>()) {
            found.push_back(tile);
        }
    }
    return found;
}

QString StaffPage::countText() const {
    QLabel* count = listBody_ ? listBody_->findChild<QLabel*>(QStringLiteral("staffMemberCount")) : nullptr;
    return count ? count->text() : QString();
}

QString StaffPage::messageText() const {
    QLabel* text = listBody_ ? listBody_->findChild<QLabel*>(QStringLiteral("staffListMessage")) : nullptr;
    return text ? text->text() : QString();
}

bool StaffPage::isSearchHighlighted() const {
    return searchShortcut_->isSearchHighlighted();
}

void StaffPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_);
}

void StaffPage::clearSearch() {
    search_->clear();
    if (container_) {
        container_->notifier(staffSearchProvider)->set(std::string());
    }
}

void StaffPage::setStatusFilter(std::optional<std::string> status) {
    if (container_) {
        container_->notifier(staffStatusFilterProvider)->set(std::move(status));
    }
}

QCoro::Task<void> StaffPage::openWizard() {
    QPointer<StaffPage> self(this);
    QCoro::Task<bool> shown = hooks_.openWizard(this, container_);
    co_await std::move(shown);
}

namespace {

const PageRegistration kStaffPage{"StaffPage", [](const PageContext& context) -> QWidget* {
                                      Router* router = &context.router;
                                      StaffPageHooks hooks;
                                      hooks.push = [router](const QString& location) {
                                          router->push(location);
                                      };
                                      hooks.go = [router](const QString& location) { router->go(location); };
                                      return new StaffPage(context.container, std::move(hooks));
                                  }};

}  // namespace

}  // namespace nelvo
