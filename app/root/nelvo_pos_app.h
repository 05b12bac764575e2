#pragma once

#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/session/app_session.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

class LocaleController;
class NotificationHost;
class NotificationQueueController;
class ProviderContainer;
class ThemeController;
struct AppSettings;

// The application proper: the router with its redirect over the current session, the routed pages
// and the language around them. Every change of the session bumps the router's refresh counter
// once, after the current event, so the redirect runs again with the new session.
class NelvoPosApp final : public QWidget {
    Q_OBJECT

public:
    using SessionReader = std::function<std::optional<AppSession>()>;

    explicit NelvoPosApp(SessionReader session, QWidget* parent = nullptr);
    // The application over a state container: the session comes from the session controller,
    // whose every change refreshes the router; the REST client gets the device id and language.
    explicit NelvoPosApp(std::shared_ptr<ProviderContainer> container, QWidget* parent = nullptr);
    ~NelvoPosApp() override;

    Router& router() { return *router_; }
    RouterView& view() { return *view_; }
    int routerRefreshCount() const { return refreshCount_; }
    LocaleController& localeController() { return *locale_; }
    // Only with a state container.
    ThemeController* themeController() const { return theme_; }
    NotificationHost* notificationHost() const;

    // Called by whoever owns the session whenever its state changed.
    void sessionChanged();
    // Opens the location of a "nelvopos://widget/<action>" link; other links are ignored.
    void handleHomeWidgetLink(const QUrl& link);

private:
    NelvoPosApp(SessionReader session, std::shared_ptr<ProviderContainer> container, QWidget* parent);
    QWidget* buildPage(const QString& pageName, const RouteState& state);
    // Theme, language, direction, text scale and the client's "X-Locale" follow the device settings.
    void applySettings(const AppSettings& settings);

    std::shared_ptr<ProviderContainer> container_;
    SessionReader session_;
    std::unique_ptr<Router> router_;
    RouterView* view_ = nullptr;
    LocaleController* locale_ = nullptr;
    ThemeController* theme_ = nullptr;
    NotificationQueueController* notifications_ = nullptr;
    QPointer<NotificationHost> notificationHost_;
    int refreshCount_ = 0;
    // The session the notification bridge was last told about.
    std::optional<AppSession> lastSession_;
};

}  // namespace nelvo
