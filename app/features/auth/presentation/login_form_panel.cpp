/*
 * Builds the sign-in form and reports what the user does through a set of callbacks, each of which
 * may be left empty. The panel decides nothing about signing in: its owner reads the input, then
 * hands back errors, busy state, settings and security values through the setters. Widgets are
 * created without texts, so retranslate has to run before the form is readable, and again when the
 * language changes. Some setters block signals so that changes made by the program are not
 * reported as the user's.
 */
#include "features/auth/presentation/login_form_panel.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

constexpr int kEyeIconSize = 20;

}  // namespace

// Takes over the callbacks. They are looked up in actions_ when an event arrives, not copied into
// the handlers, so each is tested for being empty at that moment.
LoginFormPanel::LoginFormPanel(Actions actions, QWidget* parent)
    : QFrame(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("loginFormPanel"));
    setProperty("nelvoRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(14);

    title_ = NelvoText::label({}, NelvoTextStyle::headlineSmall, this);
    subtitle_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, this);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    subtitle_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addSpacing(6);

    tenant_ = addField("loginTenantField");
    credential_ = addField("loginCredentialField");
    password_ = addField("loginPasswordField");
    password_->editor()->setEchoMode(QLineEdit::Password);
    eye_ = new QToolButton;
    eye_->setObjectName(QStringLiteral("loginPasswordEye"));
    eye_->setCursor(Qt::PointingHandCursor);
    // The eye can be reached with Tab but takes no focus on a click, so the cursor stays in the
    // password field while the text is shown or hidden.
    eye_->setFocusPolicy(Qt::TabFocus);
    eye_->setIconSize(QSize(kEyeIconSize, kEyeIconSize));
    // Passes the opposite of the current flag, so each click switches between hidden and readable
    // text.
    connect(eye_, &QToolButton::clicked, this, [this] { setPasswordShown(!passwordShown_); });
    password_->setSuffixWidget(eye_);
    for (NelvoInputFrame* field : {tenant_, credential_, password_}) {
        column->addWidget(field);
        // Return and the keypad's Enter both end up here.
        connect(field->editor(), &QLineEdit::returnPressed, this, [this] {
            if (actions_.submit) {
                actions_.submit();
            }
        });
    }

    auto* choices = new QHBoxLayout;
    choices->setSpacing(12);
    language_ = new NelvoDropdown(this);
    language_->setObjectName(QStringLiteral("loginLanguageDropdown"));
    language_->setIcon(nelvoIcon(NelvoIconName::language));
    // The value is the code of the chosen item, such as "en", not the name shown in the list.
    language_->setOnChanged([this](const QVariant& value) {
        if (actions_.languageChosen) {
            actions_.languageChosen(value.toString());
        }
    });
    theme_ = new NelvoDropdown(this);
    theme_->setObjectName(QStringLiteral("loginThemeDropdown"));
    theme_->setIcon(nelvoIcon(NelvoIconName::palette));
    theme_->setOnChanged([this](const QVariant& value) {
        if (actions_.themeChosen) {
            actions_.themeChosen(value.toString());
        }
    });
    choices->addWidget(language_, 1);
    choices->addWidget(theme_, 1);
    column->addLayout(choices);

    remember_ = new QCheckBox(this);
    remember_->setObjectName(QStringLiteral("loginRememberBox"));
    // Set before the signal is connected, so this starting value is not reported as a choice of
    // the user.
    remember_->setChecked(true);
    connect(remember_, &QCheckBox::toggled, this, [this](bool checked) {
        if (actions_.rememberToggled) {
            actions_.rememberToggled(checked);
        }
    });
    rememberSubtitle_ = NelvoText::label({}, NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(rememberSubtitle_, NelvoTextTone::muted);
    rememberSubtitle_->setWordWrap(true);
    auto* rememberColumn = new QVBoxLayout;
    rememberColumn->setSpacing(2);
    rememberColumn->addWidget(remember_);
    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->setContentsMargins(26, 0, 0, 0);
    subtitleRow->addWidget(rememberSubtitle_);
    rememberColumn->addLayout(subtitleRow);
    column->addLayout(rememberColumn);
    column->addSpacing(4);

    submit_ = NelvoButton::primary(
        {}, nelvoIcon(NelvoIconName::arrowForward),
        [this] {
            if (actions_.submit) {
                actions_.submit();
            }
        },
        false, this);
    submit_->setObjectName(QStringLiteral("loginSubmitButton"));
    submit_->setIconFollowsReadingDirection(true);
    column->addWidget(submit_);

    auto* secondaryHost = new QWidget(this);
    auto* secondary = new WrapLayout(secondaryHost, 8, 8);
    // Takes the address of a callback inside actions_, which lives as long as the panel. The press
    // handler copies that pointer, not the function, so it runs whatever actions_ holds at the
    // time; a pointer to a local or temporary function would dangle after the constructor.
    auto secondaryButton = [&](const char* name, NelvoIconName icon, std::function<void()>* action) {
        auto* button = new NelvoButton({}, NelvoButtonVariant::secondary, NelvoButtonSize::sm, secondaryHost);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(nelvoIcon(icon));
        button->setOnPressed([action] {
            if (*action) {
                (*action)();
            }
        });
        secondary->addWidget(button);
        return button;
    };
    biometric_ = secondaryButton("loginBiometricButton", NelvoIconName::fingerprint, &actions_.biometric);
    passkey_ = secondaryButton("loginPasskeyButton", NelvoIconName::key, &actions_.passkey);
    continueWithDevice_ = secondaryButton("loginContinueWithDeviceButton", NelvoIconName::devices,
                                          &actions_.continueWithDevice);
    // Stays hidden until setSecurity reports that biometric login is offered.
    biometric_->setVisible(false);
    column->addWidget(secondaryHost);

    // A new shop has no store code yet: its way in is the registration.
    createBusiness_ = new NelvoButton({}, NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    createBusiness_->setObjectName(QStringLiteral("loginCreateBusinessButton"));
    createBusiness_->setOnPressed([this] {
        if (actions_.createBusiness) {
            actions_.createBusiness();
        }
    });
    column->addWidget(createBusiness_, 0, Qt::AlignHCenter);
    // Takes up spare height at the bottom, so the controls above keep together instead of
    // spreading out.
    column->addStretch(1);

    // Comes last because it needs eye_ to exist; the button has no icon before this.
    updateEyeIcon();
}

// Creates the frame and wires its editor for edit reports, but does not place it: the constructor
// adds it to the column.
NelvoInputFrame* LoginFormPanel::addField(const char* objectName) {
    auto* field = new NelvoInputFrame(this);
    field->setObjectName(QString::fromLatin1(objectName));
    watchField(field->editor());
    return field;
}

// Moving the cursor or selecting text counts as an edit just like typing. One typed character
// changes both text and cursor position, so fieldEdited can run more than once for it and must
// bear being repeated.
void LoginFormPanel::watchField(QLineEdit* editor) {
    auto edited = [this] {
        if (actions_.fieldEdited) {
            actions_.fieldEdited();
        }
    };
    connect(editor, &QLineEdit::textChanged, this, edited);
    connect(editor, &QLineEdit::cursorPositionChanged, this, edited);
    connect(editor, &QLineEdit::selectionChanged, this, edited);
}

// Returns the text exactly as typed; trimming is left to validateLoginForm and loginRequestFrom.
LoginFormInput LoginFormPanel::input() const {
    return LoginFormInput{tenant_->editor()->text(), credential_->editor()->text(),
                          password_->editor()->text()};
}

// Signals are not blocked here, so a code that differs from the present text also reaches
// fieldEdited.
void LoginFormPanel::setTenantCode(const QString& tenantCode) {
    tenant_->editor()->setText(tenantCode);
}

// All three are set each time, so an error from an earlier attempt does not stay on a field that
// is now fine.
void LoginFormPanel::setErrors(const LoginFormErrors& errors) {
    tenant_->setErrorText(errors.tenantCode);
    credential_->setErrorText(errors.credential);
    password_->setErrorText(errors.password);
}

// Picks the first field with an error in reading order: with credential and password both empty it
// is the credential. Without any field error, as after a refused sign-in, the password is chosen.
void LoginFormPanel::focusFieldNeedingAttention(const LoginFormErrors& errors) {
    NelvoInputFrame* field = !errors.tenantCode.isEmpty()   ? tenant_
                             : !errors.credential.isEmpty() ? credential_
                                                            : password_;
    // Not an edit: the error shown for the attempt stays until the user changes something.
    const QSignalBlocker quiet(field->editor());
    field->editor()->setFocus(Qt::OtherFocusReason);
    // Selects the whole text so that typing replaces it. This would emit the cursor and selection
    // signals that watchField reports as edits, hence the blocker above.
    field->editor()->selectAll();
}

// Besides the loading state of the submit button, this swaps the passkey handler for an empty
// function while busy and puts an equal one back afterwards. The other secondary buttons keep
// their handlers.
void LoginFormPanel::setBusy(bool busy) {
    busy_ = busy;
    submit_->setLoading(busy);
    passkey_->setOnPressed(busy ? std::function<void()>() : [this] {
        if (actions_.passkey) {
            actions_.passkey();
        }
    });
}

// Both arguments must be among the item values set in retranslate, such as "pt" or "dark", to
// match an entry.
void LoginFormPanel::setSettings(const QString& languageCode, const QString& themeMode) {
    language_->setValue(languageCode);
    theme_->setValue(themeMode);
}

void LoginFormPanel::setSecurity(const LoginSecurityValues& values) {
    setRememberChecked(values.rememberThisDevice);
    biometric_->setVisible(values.offersBiometricLogin());
}

// Without the blocker, loading the stored value would emit toggled and come back through
// rememberToggled as if the user had clicked.
void LoginFormPanel::setRememberChecked(bool checked) {
    const QSignalBlocker blocker(remember_);
    remember_->setChecked(checked);
}

// Changes the flag, the echo mode and the icon together, so they cannot drift apart. The typed
// text is kept.
void LoginFormPanel::setPasswordShown(bool shown) {
    passwordShown_ = shown;
    password_->editor()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    updateEyeIcon();
}

void LoginFormPanel::updateEyeIcon() {
    const QColor color = toQColor(NelvoTheme::current().tokens.textMuted);
    // The icon stands for what a click will do: the crossed-out eye while the password is
    // readable, the open eye while it is hidden.
    eye_->setIcon(tintedIcon(nelvoIcon(passwordShown_ ? NelvoIconName::eyeOff : NelvoIconName::eye), color,
                             QSize(kEyeIconSize, kEyeIconSize), devicePixelRatioF()));
    eye_->setChecked(false);
}

// Sets every text of the form in one place and leaves the typed input alone, so it can be called
// again at any time for another language.
void LoginFormPanel::retranslate(const AppLocalizations& texts) {
    title_->setText(texts.authSignIn());
    subtitle_->setText(texts.loginFormSubtitle());
    tenant_->setLabel(texts.authTenantLabel());
    credential_->setLabel(texts.credentialLabelWithStaffCode());
    password_->setLabel(texts.passwordLabel());
    eye_->setAccessibleName(texts.passwordLabel());
    language_->setLabel(texts.languageLabel());
    // The first value of each item is the code that languageChosen receives and setSettings
    // expects; only the second is translated. Changing a code here means changing it for both of
    // them.
    language_->setItems({
        {QStringLiteral("system"), texts.systemLanguage(), {}},
        {QStringLiteral("en"), texts.englishLanguage(), {}},
        {QStringLiteral("ar"), texts.arabicLanguage(), {}},
        {QStringLiteral("pt"), texts.portugueseLanguage(), {}},
        {QStringLiteral("fr"), texts.frenchLanguage(), {}},
        {QStringLiteral("ny"), texts.chichewaLanguage(), {}},
    });
    theme_->setLabel(texts.themeLabel());
    // Works like the language list: fixed codes with translated names, passed on through
    // themeChosen.
    theme_->setItems({
        {QStringLiteral("system"), texts.systemTheme(), {}},
        {QStringLiteral("light"), texts.lightTheme(), {}},
        {QStringLiteral("dark"), texts.darkTheme(), {}},
    });
    remember_->setText(texts.loginRememberThisDevice());
    rememberSubtitle_->setText(texts.loginRememberThisDeviceSubtitle());
    submit_->setText(texts.loginEnterWorkspace());
    // Named alike in every language.
    biometric_->setText(QStringLiteral("Biometric login"));
    passkey_->setText(texts.loginUsePasskeyAction());
    continueWithDevice_->setText(texts.loginContinueWithDeviceAction());
    createBusiness_->setText(texts.registrationCreateYourBusiness());
}

void LoginFormPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // The eye icon is tinted with a theme colour when it is made, so a new theme needs a new icon.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        updateEyeIcon();
    }
}

}  // namespace nelvo
