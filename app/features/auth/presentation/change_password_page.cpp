/*
 * Lays out the change-password card and ties it to the session controller. Typing a new password
 * refreshes the strength meter and the requirements; submit validates, writes the field errors
 * and, if there are none, starts the controller's changePassword. The outcome does not come back
 * to submit: the page listens to the controller's provider, and render works out the busy buttons
 * and the error banner from that state. Fixed texts are set in retranslate, which the constructor
 * and a language change share.
 */
#include "features/auth/presentation/change_password_page.h"

#include "core/async/start_guarded.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/change_password_form.h"
#include "features/auth/presentation/change_password_requirements_hint.h"
#include "features/auth/presentation/change_password_strength_meter.h"
#include "features/auth/presentation/login_error_banner.h"
#include "features/auth/presentation/login_error_banner_content.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// An upper bound only: resizeEvent makes the card narrower on small pages.
constexpr int kCardMaxWidth = 520;
constexpr int kEyeIconSize = 20;

// Shows or hides the text of `field` from the eye button at its end.
void addEyeButton(NelvoInputFrame* field) {
    auto* eye = new QToolButton;
    eye->setObjectName(field->objectName() + QStringLiteral("Eye"));
    eye->setCursor(Qt::PointingHandCursor);
    // Reached with Tab but not focused by a click, so the cursor stays in the field while the text
    // is shown or hidden.
    eye->setFocusPolicy(Qt::TabFocus);
    eye->setIconSize(QSize(kEyeIconSize, kEyeIconSize));
    QLineEdit* editor = field->editor();
    // The editor's echo mode is the only record of whether the text is visible. Working the icon
    // out from it at each paint means no second flag has to be kept in step.
    auto paint = [eye, editor] {
        const bool shown = editor->echoMode() == QLineEdit::Normal;
        eye->setIcon(tintedIcon(nelvoIcon(shown ? NelvoIconName::eyeOff : NelvoIconName::eye),
                                toQColor(NelvoTheme::current().tokens.textMuted),
                                QSize(kEyeIconSize, kEyeIconSize), eye->devicePixelRatioF()));
    };
    // With `eye` as context, the connection ends with the button. The captures are copies because
    // this function has long returned when a click comes.
    QObject::connect(eye, &QToolButton::clicked, eye, [editor, paint] {
        editor->setEchoMode(editor->echoMode() == QLineEdit::Normal ? QLineEdit::Password
                                                                    : QLineEdit::Normal);
        paint();
    });
    paint();
    field->setSuffixWidget(eye);
}

}  // namespace

// `container` must not be null: the constructor already reads the session state through it. The
// page registration at the end checks this before it builds the page.
ChangePasswordPage::ChangePasswordPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("changePasswordPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content fill the viewport, which gives the stretches around the card room to centre
    // it; otherwise the content would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    // The left and right margins of 24 are the 48 that resizeEvent takes off the page's width.
    contentLayout->setContentsMargins(24, 24, 24, 24);
    contentLayout->addStretch(1);

    auto* card = new QFrame(content);
    card_ = card;
    card->setObjectName(QStringLiteral("changePasswordCard"));
    card->setProperty("nelvoRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(14);
    // Labels and buttons are made without text; retranslate fills them all in once they exist.
    title_ = NelvoText::label({}, NelvoTextStyle::headlineSmall, card);
    subtitle_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, card);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    subtitle_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    banner_ = new LoginErrorBanner(card);
    banner_->setObjectName(QStringLiteral("changePasswordBanner"));
    banner_->setVisible(false);
    column->addWidget(banner_);
    column->addSpacing(4);
    current_ = addPasswordField("changePasswordCurrent");
    new_ = addPasswordField("changePasswordNew");
    meter_ = new ChangePasswordStrengthMeter(card);
    requirements_ = new ChangePasswordRequirementsHint(card);
    confirmation_ = addPasswordField("changePasswordConfirmation");
    // The fields were made as children of the page; adding them to the card's layout moves them
    // under the card.
    column->addWidget(current_);
    column->addWidget(new_);
    column->addWidget(meter_);
    column->addWidget(requirements_);
    column->addWidget(confirmation_);
    column->addSpacing(6);
    apply_ = NelvoButton::primary(
        {}, nelvoIcon(NelvoIconName::check), [this] { submit(); }, false, card);
    apply_->setObjectName(QStringLiteral("changePasswordApply"));
    back_ = new NelvoButton({}, NelvoButtonVariant::secondary, NelvoButtonSize::md, card);
    back_->setObjectName(QStringLiteral("changePasswordBack"));
    column->addWidget(apply_);
    column->addWidget(back_);
    // Centred between stretches, not by alignment: an aligned item's height would be worked out for
    // the whole row's width, too short for the card's wrapped lines.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(card);
    centred->addStretch(1);
    contentLayout->addLayout(centred);
    contentLayout->addStretch(1);
    scroll->setWidget(content);

    connect(new_->editor(), &QLineEdit::textChanged, this, [this] { newPasswordChanged(); });
    // Both calls come after the last widget is made, since they use the fields, the buttons, the
    // meter and the banner without checking for null.
    retranslate();
    render();
    // The state passed in is ignored: render reads the provider itself, so the constructor and
    // changeEvent can call it the same way.
    container_->listen(authControllerProvider, this, [this](const SessionState&) { render(); });
}

ChangePasswordPage::~ChangePasswordPage() = default;

NelvoInputFrame* ChangePasswordPage::addPasswordField(const char* objectName) {
    auto* field = new NelvoInputFrame(this);
    // Must come before addEyeButton, which derives the button's name from it: "changePasswordNew"
    // gives "changePasswordNewEye".
    field->setObjectName(QString::fromLatin1(objectName));
    field->editor()->setEchoMode(QLineEdit::Password);
    addEyeButton(field);
    return field;
}

void ChangePasswordPage::newPasswordChanged() {
    const auto& texts = localizationsOf(this);
    const QString text = new_->editor()->text();
    const PasswordStrength strength = evaluatePasswordStrength(text);
    // The meter is renewed only when the level moves, while the requirements below are worked out
    // again at each change of the text.
    if (strength != strength_) {
        strength_ = strength;
        meter_->setStrength(strength_, strengthMeterLook(texts, strength_));
    }
    requirements_->setRequirements(passwordRequirements(texts, text));
}

void ChangePasswordPage::submit() {
    const ChangePasswordInput input{current_->editor()->text(), new_->editor()->text(),
                                    confirmation_->editor()->text()};
    const ChangePasswordErrors errors = validateChangePassword(localizationsOf(this), input);
    // Set even when empty, so an error from an earlier try does not stay on a field that is now
    // fine.
    current_->setErrorText(errors.currentPassword);
    new_->setErrorText(errors.newPassword);
    confirmation_->setErrorText(errors.confirmation);
    // The field errors are already in place here. A second press while the controller is loading
    // goes no further, so it cannot start another change that would outrank the running one.
    if (errors.any() || container_->read(authControllerProvider).isLoading()) {
        return;
    }
    // Exactly as typed: the length rule counted these very characters.
    auto auth = container_->notifier(authControllerProvider);
    startGuarded(this,
                 auth->changePassword(input.currentPassword.toStdString(), input.newPassword.toStdString(),
                                      input.confirmation.toStdString()),
                 {}, {}, "change_password.submit");
}

// Going back means ending the session, not just changing pages: the controller publishes the
// signed-out state when logout is done.
void ChangePasswordPage::backToLogin() {
    auto auth = container_->notifier(authControllerProvider);
    startGuarded(this, auth->logout(), {}, {}, "change_password.back_to_login");
}

void ChangePasswordPage::render() {
    const SessionState state = container_->read(authControllerProvider);
    const bool loading = state.isLoading();
    apply_->setLoading(loading);
    // An empty callback while loading keeps this button from starting a sign-out on top of a
    // running password change. The next render after loading puts the action back.
    back_->setOnPressed(loading ? std::function<void()>() : [this] { backToLogin(); });
    // Empty when the state has no error or one that is not an API error; the banner is then
    // hidden.
    const auto api = asNelvoApiException(state.error());
    if (api) {
        banner_->setContent(AuthErrorBannerContent{
            {}, changePasswordBannerText(localizationsOf(this), *api), AuthErrorBannerLook::severe});
    }
    // Comes after the content is set, so the banner does not appear with the text of an earlier
    // error.
    banner_->setVisible(api.has_value());
}

void ChangePasswordPage::retranslate() {
    const auto& texts = localizationsOf(this);
    title_->setText(texts.changePasswordTitle());
    subtitle_->setText(texts.changePasswordSubtitle());
    current_->setLabel(texts.authCurrentPassword());
    new_->setLabel(texts.authNewPassword());
    confirmation_->setLabel(texts.authConfirmPassword());
    apply_->setText(texts.authApplyContinue());
    back_->setText(texts.authChangepasswordBackToLogin());
    // The looks hold translated texts, so they are rebuilt from the level kept in `strength_`.
    // newPasswordChanged would not do it, because the level is the same as before.
    meter_->setStrength(strength_, strengthMeterLook(texts, strength_));
    requirements_->setRequirements(passwordRequirements(texts, new_->editor()->text()));
}

void ChangePasswordPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A page 1000 wide gives min(520, 952) = 520, one 400 wide gives 352, and below 48 the outer
    // qMax holds the width at 0 instead of a negative number.
    card_->setFixedWidth(qMax(0, qMin(kCardMaxWidth, width() - 48)));
}

void ChangePasswordPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The banner's text may be a translated one and is set only in render, so retranslate
        // alone would leave it in the old language.
        render();
    }
}

namespace {

// Without a container there is no controller to work with, so a plain label under the same object
// name takes the page's place. Either widget is returned without a parent, which leaves its
// ownership to the caller.
const PageRegistration kChangePasswordPage{"ChangePasswordPage", [](const PageContext& context) -> QWidget* {
                                               if (!context.container) {
                                                   auto* page =
                                                       new QLabel(QStringLiteral("ChangePasswordPage"));
                                                   page->setObjectName(QStringLiteral("changePasswordPage"));
                                                   return page;
                                               }
                                               return new ChangePasswordPage(context.container);
                                           }};

}  // namespace

}  // namespace nelvo
