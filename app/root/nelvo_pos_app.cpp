#include "root/nelvo_pos_app.h"

#include "core/app_config/nelvo_app_config.h"
#include "core/async/start_guarded.h"
#include "core/network/api_answer_observer.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/service_doubt_provider.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/router/app_redirect.h"
#include "core/router/app_routes.h"
#include "core/state/provider_container.h"
#include "design_system/theme/theme_controller.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/home_widgets/data/home_widget_providers.h"
#include "features/home_widgets/domain/home_widget_routes.h"
#include "features/notifications/presentation/notification_host.h"
#include "features/notifications/presentation/notification_preferences_controller.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/notifications/push_notification_service/firebase_notification_bridge.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "platform/notifications/reduced_motion.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/pages/feature_placeholder_page.h"

#include <QApplication>

#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

NelvoPosApp::NelvoPosApp(SessionReader session, QWidget* parent)
    : NelvoPosApp(std::move(session), nullptr, parent) {}

NelvoPosApp::NelvoPosApp(SessionReader session, std::shared_ptr<ProviderContainer> container, QWidget* parent)
    : QWidget(parent), container_(std::move(container)), session_(std::move(session)) {
    locale_ = new LocaleController(this);
    locale_->installForApplication();
    locale_->attachTo(this);
    auto redirect = [this](const RouteState& state) { return appRedirect(state.location, session_()); };
    router_ = std::make_unique<Router>(buildAppRoutes([this](const QString& page, const RouteState& state) {
                                           return buildPage(page, state);
                                       }),
                                       redirect, QStringLiteral("/pos"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The shell registers itself from its own library file; without one, shell pages show alone.
    ShellFactory shellFactory;
    if (PageRegistry::instance().shell()) {
        shellFactory = [this] { return PageRegistry::instance().shell()(container_.get(), *router_); };
    }
    view_ = new RouterView(router_.get(), std::move(shellFactory));
    layout->addWidget(view_);
}

NelvoPosApp::NelvoPosApp(std::shared_ptr<ProviderContainer> container, QWidget* parent)
    : NelvoPosApp(
          [raw = container.get()]() -> std::optional<AppSession> {
              const auto state = raw->read(authControllerProvider);
              const auto* value = state.valueOrNull();
              return value ? *value : std::nullopt;
          },
          container, parent) {
    auto api = container_->read(nelvoApiClientProvider);
    // Without a device id the client simply sends none; a failure here is not worth a message.
    auto local = container_->read(authLocalDataSourceProvider);
    startGuarded<std::string>(
        this, local->readOrCreateDeviceId(),
        [api](std::string id) { api->setDeviceId(QString::fromStdString(id)); }, [](std::exception_ptr) {},
        "device_id.attach");

    // A call the service did not answer at all puts it in doubt: the connectivity stream then asks
    // the service itself, and a shop whose network is up but cannot reach it shows offline. A call
    // the service refused for its token ends that session here (the outbox stays for the next
    // sign-in of the same store); the router then shows the sign-in page. A refusal of an older
    // session's call, answered after a new sign-in, changes nothing.
    ApiAnswerObserver observer;
    observer.answered = [doubt = container_->read(serviceDoubtProvider)](bool answered) {
        if (answered) {
            doubt->answered();
        } else {
            doubt->unanswered();
        }
    };
    observer.sessionRefused = [weak = std::weak_ptr<ProviderContainer>(container_)](const QString& token) {
        const auto container = weak.lock();
        if (!container || container->isDisposed()) {
            return;
        }
        const auto state = container->read(authControllerProvider);
        const auto* session = state.valueOrNull();
        if (session && *session && QString::fromStdString((*session)->token) == token) {
            startGuarded(QCoreApplication::instance(),
                         container->notifier(authControllerProvider)->handleSessionExpired(), {}, {},
                         "session refused");
        }
    };
    observeApiAnswers(api->httpClient(), std::move(observer));
    container_->read(appNavigatorProvider)->attach([this](const QString& location) {
        router_->go(location);
    });
    container_->listen(authControllerProvider, this, [this](const auto&) { sessionChanged(); });
    // This platform has no widget store to hand a launch link over, so the start-up refresh is
    // all that remains of the link bridge's set-up.
    QTimer::singleShot(0, this, [this] {
        if (container_) {
            startHomeWidgetRefresh(*container_);
        }
    });
    // The pages wait for the stored session to be restored: a till that is signed in goes straight
    // to its first page instead of showing the sign-in page on the way.
    view_->setVisible(!container_->read(authControllerProvider).isLoading());

    theme_ = new ThemeController(qobject_cast<QApplication*>(QCoreApplication::instance()), this);
    container_->listen(
        appSettingsControllerProvider, this,
        [this](const auto&) {
            applySettings(container_->notifier(appSettingsControllerProvider)->current());
        },
        true);

    notifications_ = new NotificationQueueController(this);
    NotificationService::attach(notifications_);
    notificationHost_ = new NotificationHost(this, notifications_);
    // The signed-in user's choices decide what shows and how; the listener also keeps the
    // preferences controller alive for the whole container.
    container_->listen(
        notificationPreferencesValueProvider, this,
        [this](const NotificationUIPreferences& preferences) { notifications_->setPreferences(preferences); },
        true);
    notificationHost_->setTextScale(theme_->textScale());
    // The platform's wish for less motion; read again whenever the user comes back, since it may
    // have changed meanwhile.
    QPointer<NotificationHost> host = notificationHost_.data();
    auto applyReducedMotion = [host](bool reduced) {
        if (host != nullptr) {
            host->setPlatformReducedMotion(reduced);
        }
    };
    readPlatformReducedMotion(notificationHost_, applyReducedMotion);
    connect(qApp, &QGuiApplication::applicationStateChanged, notificationHost_,
            [this, applyReducedMotion](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    readPlatformReducedMotion(notificationHost_, applyReducedMotion);
                }
            });
    connect(theme_, &ThemeController::themeChanged, notificationHost_,
            [this] { notificationHost_->setTextScale(theme_->textScale()); });

    auto bridge = container_->read(firebaseNotificationBridgeProvider);
    bridge->attachRouter([this](const QString& location) { router_->go(location); });
    lastSession_ = session_();
    QTimer::singleShot(0, this, [this, bridge] {
        startGuarded(this, bridge->initialize(session_()), {}, {}, "notification_bridge.initialize");
    });
}

NelvoPosApp::~NelvoPosApp() {
    if (container_) {
        container_->read(appNavigatorProvider)->detach();
    }
    if (notifications_ != nullptr && NotificationService::attached() == notifications_) {
        NotificationService::attach(nullptr);
    }
    delete notificationHost_.data();
}

NotificationHost* NelvoPosApp::notificationHost() const {
    return notificationHost_.data();
}

void NelvoPosApp::applySettings(const AppSettings& settings) {
    const QString language = QString::fromStdString(settings.languageCode);
    const bool followsSystem = language == QLatin1String("system") || language.isEmpty();
    container_->read(nelvoApiClientProvider)->setLocaleCode(followsSystem ? QStringLiteral("en") : language);
    locale_->setUserLocale(followsSystem ? std::nullopt
                                         : std::optional<AppLocale>(AppLocale::parse(language)));
    const std::string& mode = settings.themeMode;
    const ThemeMode themeMode = mode == "light"  ? ThemeMode::light
                                : mode == "dark" ? ThemeMode::dark
                                                 : ThemeMode::system;
    theme_->configure(themeMode, language, QString::fromStdString(settings.density), settings.textScale);
}

void NelvoPosApp::sessionChanged() {
    if (container_) {
        std::optional<AppSession> next = session_();
        startGuarded(this,
                     container_->read(firebaseNotificationBridgeProvider)->syncSession(next, lastSession_),
                     {}, {}, "notification_bridge.sync_session");
        lastSession_ = std::move(next);
        startHomeWidgetRefresh(*container_);
    }
    QTimer::singleShot(0, this, [this] {
        ++refreshCount_;
        router_->refresh();
        if (container_ && !view_->isVisible() && !container_->read(authControllerProvider).isLoading()) {
            view_->show();
        }
    });
}

void NelvoPosApp::handleHomeWidgetLink(const QUrl& link) {
    if (const auto action = homeWidgetActionFromLink(link)) {
        router_->go(nelvoWidgetRouteForAction(*action));
    }
}

QWidget* NelvoPosApp::buildPage(const QString& pageName, const RouteState& state) {
    if (const PageRegistry::Builder* builder = PageRegistry::instance().find(pageName)) {
        return (*builder)(PageContext{state, *router_, container_.get()});
    }
    const AppLocalizations& texts = localizationsOf(this);
    if (pageName == QLatin1String("AccessDeniedPage")) {
        return new AccessDeniedPage(
            texts.accessRestrictedTitle(),
            texts.accessRestrictedMessage() + QLatin1Char('\n') + texts.accessRestrictedContactManager(),
            texts.shellBack(), [this] {
                if (router_->canPop()) {
                    router_->pop();
                } else {
                    router_->go(QStringLiteral("/pos"));
                }
            });
    }
    QString title = pageName;
    const QString id = state.location.path.mid(1);
    for (const NelvoFeature& feature : NelvoAppConfig::features()) {
        if (feature.id == id) {
            title = feature.label(texts);
        }
    }
    return new FeaturePlaceholderPage(title, texts.placeholderDesc(),
                                      texts.workspaceFeatureplaceholderFoundationScaffold());
}

}  // namespace nelvo
