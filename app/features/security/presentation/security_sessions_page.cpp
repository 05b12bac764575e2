/*
 * Builds the page that lists the user's sessions and lets them end one, the others or all of them.
 * build takes a copy of the security state, lays out two counts and two sign-out buttons, then a
 * card for the current session and one for each other session. The buttons call logoutOthers,
 * logoutAll or endSession, which hand their dialog texts, a deferred request and an action name to
 * afterApproval of the base class. The registration at the end lets the page be created by name.
 */
#include "features/security/presentation/security_sessions_page.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "features/auth/auth.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_quick_stat.h"
#include "features/security/presentation/security_session_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Hands the same widget back, so a card can be created, sized and added in one expression.
QWidget* fixedWidth(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

}  // namespace

SecuritySessionsPage::SecuritySessionsPage(ProviderContainer* container, QWidget* parent)
    : SecurityPageFrame(container, parent) {
    setObjectName(QStringLiteral("SecuritySessionsPage"));
}

// The request is wrapped in a lambda, so nothing is revoked until afterApproval calls it. The
// lambda copies the container pointer instead of capturing the page, so the request reads no
// member of the page.
void SecuritySessionsPage::logoutOthers() {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    afterApproval(
        texts.securityLogoutOtherSessionsTitle(), texts.securityLogoutOtherSessionsMessage(),
        [container]() { return container->notifier(securityControllerProvider)->revokeOtherSessions(); },
        "security.logout_others");
}

// Takes the same route as logoutOthers, but the request goes to the auth controller, since signing
// out everywhere covers the session in use as well.
void SecuritySessionsPage::logoutAll() {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    afterApproval(
        texts.securityLogoutAllDevicesTitle(), texts.securityLogoutAllDevicesMessage(),
        [container]() { return container->notifier(authControllerProvider)->logoutAll(); },
        "security.logout_all");
}

void SecuritySessionsPage::endSession(const std::string& sessionId) {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    // The lambda keeps its own copy of sessionId: the parameter is a reference, and the string
    // behind it may be gone by the time the user approves.
    afterApproval(
        texts.securityEndSessionTitle(), texts.securityEndSessionMessage(),
        [container, sessionId]() {
            return container->notifier(securityControllerProvider)->revokeSession(sessionId);
        },
        "security.end_session");
}

// The order of the addWidget calls is the order on screen. Counts and cards all come from one copy
// of the state, so they agree with each other.
void SecuritySessionsPage::build(QVBoxLayout* column) {
    const AppLocalizations& texts = localizationsOf(this);
    // Without a container the default snapshot is shown, so the page can still be built.
    const SecuritySnapshot held =
        container_ ? securitySnapshotOrDefault(container_->read(securityControllerProvider))
                   : SecuritySnapshot::defaults();
    const QIcon history = shellIcon(QStringLiteral("history"));

    auto* header = new QWidget;
    auto* row = new WrapLayout(header, 12, 12);
    int others = 0;
    // Three sessions with one marked current give 2; if none is marked current, all three count as
    // others.
    for (const SessionRecordSnapshot& s : held.sessions) {
        others += s.isCurrent ? 0 : 1;
    }
    row->addWidget(fixedWidth(
        new SecurityQuickStat(texts.securityActiveSessionsLabel(), QString::number(held.activeSessionCount()),
                              texts.securityOpenAuthenticatedContextsCaption(), history),
        200));
    row->addWidget(
        fixedWidth(new SecurityQuickStat(texts.securityOtherSessionsLabel(), QString::number(others),
                                         texts.securityOtherSessionsCaption(), history),
                   200));
    // Both sign-out buttons are added whatever the counts are, even when there is no other
    // session.
    auto* logoutOthersButton = new NelvoButton(texts.securityLogoutOthers(), NelvoButtonVariant::primary);
    logoutOthersButton->setObjectName(QStringLiteral("securityLogoutOthers"));
    logoutOthersButton->setIcon(shellIcon(QStringLiteral("logout")));
    logoutOthersButton->setOnPressed([this] { logoutOthers(); });
    auto* logoutAllButton = new NelvoButton(texts.securityLogoutAll(), NelvoButtonVariant::secondary);
    logoutAllButton->setObjectName(QStringLiteral("securityLogoutAll"));
    logoutAllButton->setOnPressed([this] { logoutAll(); });
    row->addWidget(logoutOthersButton);
    row->addWidget(logoutAllButton);
    column->addWidget(new SecurityPanel(texts.accountCurrentSessions(),
                                        texts.securityCurrentSessionsSubtitle(), history, header));

    // This card gets no end button, unlike those below; without a current session it is left out.
    if (held.currentSession) {
        column->addWidget(new SecuritySessionCard(*held.currentSession, texts.securityCurrentSessionLabel(),
                                                  texts.securityCurrentSessionDescription()));
    }
    for (const SessionRecordSnapshot& session : held.otherSessions()) {
        auto* end =
            new NelvoButton(texts.securityEndSession(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
        // The end buttons of all cards share this object name, so the name alone does not tell
        // which session a button ends.
        end->setObjectName(QStringLiteral("securityEndSession"));
        end->setIcon(shellIcon(QStringLiteral("logout")));
        // Copied because the snapshot is gone once build returns, while the button can be pressed
        // much later.
        const std::string id = session.id;
        end->setOnPressed([this, id] { endSession(id); });
        // A session without device data still gets a card, with general wording for title and
        // platform. With device data, a platform stored as "windows" reads "WINDOWS".
        const QString title = session.device ? QString::fromStdString(session.device->deviceName)
                                             : texts.securitySessionFallbackLabel();
        const QString subtitle = texts.securitySignedInOnPlatform(
            session.device ? QString::fromStdString(session.device->platform).toUpper()
                           : texts.securityAnotherDeviceLabel());
        column->addWidget(new SecuritySessionCard(session, title, subtitle, end));
    }
    // This tests all sessions, not just the others: with only the current one, its card stands
    // alone and the note is left out.
    if (held.sessions.empty()) {
        auto* empty = NelvoText::label(texts.securityNoRemoteSessions(), NelvoTextStyle::bodyMedium);
        empty->setObjectName(QStringLiteral("securityNoRemoteSessions"));
        NelvoText::setTone(empty, NelvoTextTone::muted);
        column->addWidget(empty);
    }
}

namespace {

// Constructed during static initialisation. The page is created without a parent, so whoever calls
// the lambda has to give it one or delete it.
const PageRegistration kSecuritySessionsPage{
    "SecuritySessionsPage",
    [](const PageContext& context) -> QWidget* { return new SecuritySessionsPage(context.container); }};

}  // namespace

}  // namespace nelvo
