/*
 * Connects the hero and form panels to the session, settings and security state, and runs the
 * sign-in attempts. Presses arrive through the form's Actions, the handlers call the controllers,
 * and listeners bring state changes back to render, renderSettings or the form. Two members extend
 * the session state: submitting_ covers a whole password attempt, and passwordFailure_ remembers
 * an error that came from one. The page also paints its own background and switches the panels
 * between side by side and stacked as its width changes.
 */
#include "features/auth/presentation/login_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/holds_exception.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/login_error_banner_content.h"
#include "features/auth/presentation/login_form_panel.h"
#include "features/auth/presentation/login_hero_panel.h"
#include "features/auth/presentation/login_info_dialog.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "platform/passkey_authenticator.h"
#include "platform/passkey_cancelled.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>

namespace nelvo {

namespace {

AppSettings currentSettings(ProviderContainer& container) {
    return container.notifier(appSettingsControllerProvider)->current();
}

// Decoration behind the panels: a diagonal wash, and in the dark theme two soft glows.
void paintBackground(QPainter& p, const QRect& area, bool dark) {
    QLinearGradient wash(area.topLeft(), area.bottomRight());
    if (dark) {
        wash.setColorAt(0, QColor(0x05, 0x08, 0x16));
        wash.setColorAt(0.55, QColor(0x0A, 0x11, 0x2B));
        wash.setColorAt(1, QColor(0x10, 0x0B, 0x2A));
    } else {
        wash.setColorAt(0, QColor(0xF5, 0xF8, 0xFF));
        wash.setColorAt(0.55, QColor(0xE9, 0xEF, 0xFF));
        wash.setColorAt(1, QColor(0xF1, 0xEC, 0xFF));
    }
    p.fillRect(area, wash);
    if (!dark) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Each glow fades from 30% opacity at the centre through 10% at 0.6 of the radius to nothing
    // at the rim, so the ellipse shows no edge.
    auto glow = [&](QPointF centre, double radius, QRgb color) {
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, toQColor(withOpacity(color, 0.30)));
        gradient.setColorAt(0.6, toQColor(withOpacity(color, 0.10)));
        gradient.setColorAt(1, toQColor(withOpacity(color, 0.0)));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawEllipse(centre, radius, radius);
    };
    // Radii follow the longer side, centres follow both: in an area of 1000 by 600 at the origin,
    // the first glow sits at (120, 90) with radius 380 and the second at (880, 510) with radius
    // 340.
    const double size = qMax(area.width(), area.height());
    glow(QPointF(area.left() + area.width() * 0.12, area.top() + area.height() * 0.15), size * 0.38,
         nelvo_colors::kBrand);
    glow(QPointF(area.left() + area.width() * 0.88, area.top() + area.height() * 0.85), size * 0.34,
         nelvo_colors::kAccent);
}

}  // namespace

// The order matters: widgets first, then texts and current values, then listeners, and the layout
// last. Each handler given to the form captures this or navigate, and the form is a descendant of
// the page, so the handlers do not outlive it.
LoginPage::LoginPage(ProviderContainer* container, Navigate navigate, QWidget* parent)
    : QWidget(parent), container_(container), security_(container) {
    setObjectName(QStringLiteral("loginPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("loginScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, the scroll area and the content widget are all kept from filling their
    // background, since what paintEvent draws on the page lies behind them.
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(LoginLayout::kMargin, LoginLayout::kMargin, LoginLayout::kMargin,
                                      LoginLayout::kMargin);
    contentLayout->addStretch(1);
    row_ = new QWidget(content);
    rowLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, row_);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(LoginLayout::kPanelGap);
    hero_ = new LoginHeroPanel(row_);
    LoginFormPanel::Actions actions;
    actions.submit = [this] { submit(); };
    actions.passkey = [this] { signInWithPasskey(); };
    actions.biometric = [this] { showBiometricInfo(); };
    actions.continueWithDevice = [this] { showContinueWithDeviceInfo(); };
    actions.createBusiness = [navigate] {
        // The page can be built with an empty navigate; calling an empty std::function would
        // throw.
        if (navigate) {
            navigate(QStringLiteral("/register"));
        }
    };
    actions.languageChosen = [this](const QString& code) {
        // No callbacks are passed: a changed setting comes back through the listener on the
        // settings controller, which runs renderSettings.
        auto settings = container_->notifier(appSettingsControllerProvider);
        startGuarded(this, settings->setLanguageCode(code.toStdString()), {}, {}, "login.language");
    };
    actions.themeChosen = [this](const QString& mode) {
        auto settings = container_->notifier(appSettingsControllerProvider);
        startGuarded(this, settings->setThemeMode(mode.toStdString()), {}, {}, "login.theme");
    };
    actions.rememberToggled = [this](bool remember) { rememberToggled(remember); };
    actions.fieldEdited = [this] { clearSessionError(); };
    form_ = new LoginFormPanel(std::move(actions), row_);
    rowLayout_->addWidget(hero_);
    rowLayout_->addWidget(form_);
    // Centred between stretches, not by alignment: an aligned item's height would be worked out for
    // the whole width, too short for the panels' wrapped lines.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(row_);
    centred->addStretch(1);
    contentLayout->addLayout(centred);
    contentLayout->addStretch(1);
    scroll_->setWidget(content);

    retranslate();
    // Read once: later changes of the setting leave what the user sees (and may be typing) alone.
    // The listeners come after, so filling the field clears nothing.
    form_->setTenantCode(QString::fromStdString(currentSettings(*container_).lastTenantCode.value_or("")));
    renderSettings();
    form_->setSecurity(security_.current());
    render();

    container_->listen(authControllerProvider, this, [this](const SessionState&) { render(); });
    container_->listen(appSettingsControllerProvider, this, [this](const auto&) { renderSettings(); });
    security_.listen(this, [this](const LoginSecurityValues& values) { form_->setSecurity(values); });
    // The first call goes through even if the computed layout equals the default one, because
    // layoutApplied_ is still false.
    applyLayout();
}

LoginPage::~LoginPage() = default;

// Resolves the stored language setting against the locale on screen, with English standing in when
// no LocaleController is found near the page. Both sign-in ways send the result, and the hero's
// wordmark follows it.
QString LoginPage::signInLanguageCode() const {
    const LocaleController* locale = LocaleController::nearest(this);
    const AppLocale shown = locale ? locale->locale() : AppLocale{QStringLiteral("en"), {}, {}};
    return QString::fromStdString(resolveAppLanguageCode(currentSettings(*container_), shown));
}

void LoginPage::clearSessionError() {
    container_->notifier(authControllerProvider)->clearError();
}

void LoginPage::submit() {
    const auto& texts = localizationsOf(this);
    const LoginFormInput input = form_->input();
    const LoginFormErrors errors = validateLoginForm(texts, input);
    form_->setErrors(errors);
    // Kept so that retranslate can word the same errors again in another language.
    checkedInput_ = input;
    // Checked after validation, so a second press during an attempt still refreshes the field
    // errors but starts nothing.
    if (submitting_) {
        return;
    }
    if (errors.any()) {
        form_->focusFieldNeedingAttention(errors);
        return;
    }
    // The primary button is disabled while busy; focus left on it would move on to whichever
    // button follows (Space there would open that instead).
    if (form_->submitButton()->hasFocus()) {
        form_->passwordField()->editor()->setFocus(Qt::OtherFocusReason);
    }
    auto auth = container_->notifier(authControllerProvider);
    auto settings = container_->notifier(appSettingsControllerProvider);
    auth->clearError();
    // Forgets the previous attempt's failure, so render cannot attribute a later error to it.
    passwordFailure_ = nullptr;
    // Set before render so the form turns busy at once. The session is not signing in yet while
    // the tenant code is being saved, so its loading state alone would leave that stretch
    // uncovered.
    submitting_ = true;
    render();
    const LoginRequest request = loginRequestFrom(input);
    const std::string languageCode = signInLanguageCode().toStdString();
    // The tenant code is kept before the attempt, whatever its outcome, so the next visit offers the
    // code last tried. A failed save is the settings controller's to report; the sign-in goes on.
    auto run = [](std::shared_ptr<AuthController> auth, std::shared_ptr<AppSettingsController> settings,
                  LoginRequest request, std::string languageCode) -> QCoro::Task<void> {
        // The lambda captures nothing and takes everything as parameters: a coroutine copies its
        // parameters into its frame, while captures would belong to the local run object, which is
        // gone when submit returns.
        auto saving = settings->setLastTenantCode(request.tenantCode);
        co_await std::move(saving);
        auto signingIn = auth->login(request.credential, request.password, request.tenantCode, languageCode);
        co_await std::move(signingIn);
    };
    // Completion and exception lead to the same handler, so submitting_ is reset either way;
    // otherwise the form would stay busy.
    startGuarded(
        this, run(auth, settings, request, languageCode), [this] { afterPasswordSignIn(); },
        [this](std::exception_ptr) { afterPasswordSignIn(); }, "login.submit");
}

// Judges the outcome by the session state, not by the exception passed to the callback.
void LoginPage::afterPasswordSignIn() {
    submitting_ = false;
    const SessionState state = container_->read(authControllerProvider);
    if (state.hasError() && !asNelvoApiException(state.error())) {
        // Only errors other than API exceptions are remembered. This has to happen before render,
        // which compares the session's error with this pointer.
        passwordFailure_ = state.error();
    }
    render();
    if (state.hasError()) {
        // An empty error set sends the cursor to the password field.
        form_->focusFieldNeedingAttention({});
    }
}

void LoginPage::signInWithPasskey() {
    const SessionState state = container_->read(authControllerProvider);
    // A passkey attempt must not overlap another one or a password attempt; submitting_ also
    // covers the time in which the tenant code is saved.
    if (state.isLoading() || submitting_) {
        return;
    }
    // Without a passkey prompt on this computer the service is not asked for a challenge.
    if (!container_->read(passkeyAuthenticatorProvider)->isAvailable()) {
        NelvoToast::error(this, localizationsOf(this).securityPasskeysUnavailableMessage());
        return;
    }
    // Unlike submit, this leaves submitting_ alone; the busy look depends on the session's loading
    // state here.
    auto auth = container_->notifier(authControllerProvider);
    startGuarded(
        this, auth->loginWithPasskey(signInLanguageCode().toStdString()), [this] { afterPasskey(); }, {},
        "login.passkey");
}

void LoginPage::afterPasskey() {
    const SessionState state = container_->read(authControllerProvider);
    const std::exception_ptr& error = state.error();
    // Cancelling the prompt is the user's choice and gets no toast. API exceptions get none
    // either, as render already passes the session's error to the banner. What remains is either
    // an unavailable platform service or a general failure, each with its own message.
    if (error && !asNelvoApiException(error) && !holdsException<PasskeyCancelled>(error)) {
        NelvoToast::error(this, holdsException<PlatformServiceUnavailable>(error)
                                    ? localizationsOf(this).securityPasskeysUnavailableMessage()
                                    : localizationsOf(this).loginPasskeySignInFailedMessage());
    }
}

// Only informs: the text depends on whether biometrics are enabled at the moment of the press, and
// no sign-in is started.
void LoginPage::showBiometricInfo() {
    const auto& texts = localizationsOf(this);
    const LoginSecurityValues values = security_.current();
    LoginInfoDialog::open(this, texts.loginBiometricLoginTitle(),
                          values.hasBiometricsEnabled ? texts.loginBiometricLoginReadyMessage()
                                                      : texts.loginBiometricLoginSetupMessage(),
                          texts.commonClose());
}

void LoginPage::showContinueWithDeviceInfo() {
    const auto& texts = localizationsOf(this);
    LoginInfoDialog::open(this, texts.loginContinueWithDeviceTitle(), texts.loginContinueWithDeviceMessage(),
                          texts.commonClose());
}

void LoginPage::rememberToggled(bool remember) {
    // Nobody is signed in here, so the security state normally refuses the save; the box then goes
    // back to the stored preference.
    startGuarded(
        this, security_.setRememberThisDevice(remember), [this] { form_->setSecurity(security_.current()); },
        [this](std::exception_ptr) { form_->setSecurity(security_.current()); }, "login.remember");
}

// Derives the busy look and the banner from scratch, so it can be called after any change and as
// often as needed.
void LoginPage::render() {
    const SessionState state = container_->read(authControllerProvider);
    form_->setBusy(state.isLoading() || submitting_);
    const std::exception_ptr& error = state.error();
    // Two null exception pointers compare equal, so the leading check keeps "no error" from
    // counting as a password failure. Otherwise equality means the very same exception object, not
    // a similar one.
    hero_->setBanner(authErrorBannerFor(localizationsOf(this), error, error && error == passwordFailure_));
}

void LoginPage::renderSettings() {
    const AppSettings settings = currentSettings(*container_);
    // The form gets the setting as stored, while the wordmark below gets the language it resolves
    // to; the two can differ.
    form_->setSettings(QString::fromStdString(settings.languageCode),
                       QString::fromStdString(settings.themeMode));
    hero_->setLanguageCode(signInLanguageCode());
}

void LoginPage::retranslate() {
    const auto& texts = localizationsOf(this);
    hero_->retranslate(texts);
    form_->retranslate(texts);
    if (checkedInput_) {
        // Validates the input of the last submit, not what is in the fields now, so a language
        // change rewords the errors without judging text the user is still typing. Before the
        // first submit there is nothing to reword.
        form_->setErrors(validateLoginForm(texts, *checkedInput_));
    }
}

void LoginPage::applyLayout() {
    const LoginLayout next = LoginLayout::forWidth(width());
    // Resizing calls this constantly; without the early return each step would set the directions
    // and stretches again.
    if (layoutApplied_ && next == layout_) {
        return;
    }
    layoutApplied_ = true;
    layout_ = next;
    rowLayout_->setDirection(layout_.compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Side by side, the spare width is shared 5 to 4, so 900 pixels would split into 500 and 400
    // where the panels' size limits allow it. Stacked panels take no stretch and keep their
    // natural heights.
    rowLayout_->setStretchFactor(hero_, layout_.compact ? 0 : 5);
    rowLayout_->setStretchFactor(form_, layout_.compact ? 0 : 4);
    hero_->setLayoutMode(layout_);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Must come first, as the maximum content width below is read from layout_.
    applyLayout();
    const int available = width() - 2 * LoginLayout::kMargin;
    // With a margin of 24 and a maximum of 1000, a page 1200 wide gives min(1000, 1152) = 1000 and
    // one 800 wide gives 752. The lower bound of 0 covers a page narrower than its two margins.
    row_->setFixedWidth(qMax(0, qMin(layout_.maxContentWidth(), available)));
}

void LoginPage::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    paintBackground(p, rect(), NelvoTheme::current().tokens.isDark);
}

void LoginPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The resolved language can depend on the locale shown, so the wordmark may need a swap;
        // render then rebuilds the banner, whose wording also comes from the localizations.
        renderSettings();
        render();
    } else if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        // Theme colours are read during painting, so a repaint is enough.
        update();
    }
}

namespace {

const PageRegistration kLoginPage{
    "LoginPage", [](const PageContext& context) -> QWidget* {
        if (!context.container) {
            // Router checks without an application state.
            auto* page = new QLabel(QStringLiteral("LoginPage"));
            page->setObjectName(QStringLiteral("loginPage"));
            return page;
        }
        // The navigate function keeps this pointer, not the context, so the router has to outlive
        // the page.
        Router* router = &context.router;
        return new LoginPage(context.container, [router](const QString& location) { router->go(location); });
    }};

}  // namespace

}  // namespace nelvo
