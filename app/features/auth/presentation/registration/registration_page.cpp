/*
 * Draws the registration wizard from one RegistrationForm and feeds what the visitor types, picks
 * or presses back into it. Handlers change form_ or a flag and then call refresh, which copies the
 * state into the widgets. Two listeners bring in outside state: the options choose between the
 * loading, error and form views, while the session state sets the busy flag and the banner. On the
 * last step submit starts registerBusiness, a coroutine that saves language and theme, sends the
 * registration, stores the tenant code and goes to "/pos". The widgets must exist before
 * retranslate or a listener runs, because both can reach refresh.
 */
#include "features/auth/presentation/registration/registration_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/provider_container.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/registration/registration_account_step.h"
#include "features/auth/presentation/registration/registration_banner.h"
#include "features/auth/presentation/registration/registration_business_step.h"
#include "features/auth/presentation/registration/registration_form_card.h"
#include "features/auth/presentation/registration/registration_icons.h"
#include "features/auth/presentation/registration/registration_layout.h"
#include "features/auth/presentation/registration/registration_more_details_tile.h"
#include "features/auth/presentation/registration/registration_option_picker_sheet.h"
#include "features/auth/presentation/registration/registration_picker_field.h"
#include "features/auth/presentation/registration/registration_review_step.h"
#include "features/auth/presentation/registration/registration_summary_pane.h"
#include "features/auth/presentation/registration/registration_text_field.h"
#include "features/auth/presentation/registration/registration_theme_picker.h"
#include "features/auth/presentation/registration_options_provider.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>

namespace nelvo {

namespace {

// Ties the page's name to a factory. The page is created without a parent, so whoever calls the
// factory has to take ownership of it.
const PageRegistration kRegistrationPage{"RegistrationPage", [](const PageContext& context) -> QWidget* {
                                             return new RegistrationPage(context.container, context.router);
                                         }};

// Seeds the form with the language and theme the app is using now, so the wizard starts from what
// the visitor already sees. It runs in the constructor's initializer list, so it takes the
// container as a parameter and touches no member.
RegistrationForm initialForm(ProviderContainer* container) {
    const AppSettings settings = container->notifier(appSettingsControllerProvider)->current();
    return RegistrationForm(settings.languageCode, settings.themeMode);
}

}  // namespace

// The order matters: the three views are built first, retranslate then fills their empty labels,
// and the listeners come last because their callbacks write to those same widgets.
RegistrationPage::RegistrationPage(ProviderContainer* container, Router& router, QWidget* parent)
    : QWidget(parent), container_(container), router_(router), form_(initialForm(container)) {
    setObjectName(QStringLiteral("registrationPage"));
    views_ = new QStackedLayout(this);
    loadingView_ = buildLoadingView();
    errorView_ = buildErrorView();
    formView_ = buildFormView();
    views_->addWidget(loadingView_);
    views_->addWidget(errorView_);
    views_->addWidget(formView_);
    retranslate();
    container_->listen(
        authControllerProvider, this,
        [this](const AsyncValue<std::optional<AppSession>>& state) { showAuthState(state); }, true);
    container_->listen(
        registrationOptionsProvider, this,
        [this](const AsyncValue<RegistrationOptionsSnapshot>& options) { showOptions(options); }, true);
}

RegistrationPage::~RegistrationPage() {
    // A picker sheet may still be open when the page goes away. sheet_ is a QPointer, so it reads
    // as null once the sheet has been deleted and dismiss is not called on a dead object.
    if (sheet_) {
        sheet_->dismiss();
    }
}

QWidget* RegistrationPage::buildLoadingView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("registrationLoading"));
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a percentage,
    // as the loading time is unknown.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(180);
    layout->addStretch();
    layout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addStretch();
    return view;
}

// Builds the view shown when the options fail to load. Its label and buttons start without text;
// retranslate sets it, so a language change needs no rebuild.
QWidget* RegistrationPage::buildErrorView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setSpacing(16);
    errorIcon_ = new QLabel;
    errorIcon_->setAlignment(Qt::AlignCenter);
    errorText_ = NelvoText::label({}, NelvoTextStyle::titleMedium);
    errorText_->setObjectName(QStringLiteral("registrationLoadError"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    // Retry only invalidates the provider. The outcome comes back through the options listener,
    // and showOptions then picks the view.
    retry_ = NelvoButton::primary({}, nelvoIcon(NelvoIconName::refresh),
                                  [this] { container_->invalidate(registrationOptionsProvider); });
    retry_->setObjectName(QStringLiteral("registrationRetry"));
    retry_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The same way out as the wizard's first step: a service that stays down must not trap a
    // visitor who only wanted to sign in.
    loadErrorBack_ = new QPushButton;
    loadErrorBack_->setObjectName(QStringLiteral("registrationLoadErrorBack"));
    loadErrorBack_->setProperty("nelvoRole", QStringLiteral("outlined"));
    loadErrorBack_->setCursor(Qt::PointingHandCursor);
    connect(loadErrorBack_, &QPushButton::clicked, this, [this] { router_.go(QStringLiteral("/login")); });
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    actions->addStretch();
    actions->addWidget(loadErrorBack_);
    actions->addWidget(retry_);
    actions->addStretch();
    layout->addStretch();
    layout->addWidget(errorIcon_);
    layout->addWidget(errorText_);
    layout->addLayout(actions);
    layout->addStretch();
    return view;
}

QWidget* RegistrationPage::buildFormView() {
    auto* view = new QWidget;
    formLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, view);
    formLayout_->setContentsMargins(0, 0, 0, 0);
    formLayout_->setSpacing(0);
    summary_ = new RegistrationSummaryPane;
    account_ = new RegistrationAccountStep;
    business_ = new RegistrationBusinessStep;
    review_ = new RegistrationReviewStep;
    card_ = new RegistrationFormCard({account_, business_, review_});
    // Merges the typed fields of both steps into one map, so refresh and the Enter handling can
    // treat them alike. insert keeps the first entry for a key, so a RegistrationText must belong
    // to one step only.
    for (const auto& entry : account_->fields()) {
        fields_.insert(entry);
    }
    for (const auto& entry : business_->fields()) {
        fields_.insert(entry);
    }
    connect(account_, &RegistrationAccountStep::edited, this, &RegistrationPage::textEdited);
    connect(business_, &RegistrationBusinessStep::edited, this, &RegistrationPage::textEdited);
    connect(business_, &RegistrationBusinessStep::pickerPressed, this,
            [this](RegistrationPicker picker) { openPicker(picker); });
    connect(business_, &RegistrationBusinessStep::themeChosen, this, &RegistrationPage::chooseTheme);
    connect(card_, &RegistrationFormCard::signInPressed, this,
            [this] { router_.go(QStringLiteral("/login")); });
    connect(card_, &RegistrationFormCard::backPressed, this, &RegistrationPage::goBack);
    // Shared by the card's next button and by Enter in a typed field. Steps count from 0, so with
    // three steps index 2 submits, while 0 and 1 ask the form to move on.
    const auto goOn = [this] {
        if (form_.step() == RegistrationForm::kStepCount - 1) {
            submit();
        } else {
            goNext();
        }
    };
    connect(card_, &RegistrationFormCard::nextPressed, this, goOn);
    // Enter in a typed field goes on as the filled button does, so the keyboard alone gets through.
    for (const auto& [text, field] : fields_) {
        connect(field, &RegistrationTextField::submitted, this, goOn);
    }

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("registrationScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the viewport's width; the stretches around the card then have
    // room to centre it.
    scroll_->setWidgetResizable(true);
    auto* scrolled = new QWidget;
    auto* centred = new QHBoxLayout(scrolled);
    centred->setContentsMargins(24, 24, 24, 24);
    centred->addStretch();
    // The stretches on both sides have factor 0 against the card's 100, so the card takes the
    // width first and they receive only what it cannot use.
    centred->addWidget(card_, 100, Qt::AlignTop);
    centred->addStretch();
    scroll_->setWidget(scrolled);

    formLayout_->addWidget(summary_);
    // The form side alone has a stretch factor, so it takes the spare room in either direction
    // while the summary keeps the size set by arrange.
    formLayout_->addWidget(scroll_, 1);
    // Agrees with the initial value of besideForm_. The first resize event switches the
    // arrangement if the real width calls for the other one.
    arrange(true);
    return view;
}

// Places the summary beside the form or above it. Both branches set minimum and maximum size
// together: equal values fix one dimension, and the other is released from the limit of the
// previous arrangement. Setting only one of them would leave the pane locked in both directions
// after a switch.
void RegistrationPage::arrange(bool besideForm) {
    besideForm_ = besideForm;
    summary_->setBesideForm(besideForm);
    if (besideForm) {
        formLayout_->setDirection(QBoxLayout::LeftToRight);
        summary_->setMinimumSize(registration_layout::kSummaryPaneWidth, 0);
        summary_->setMaximumSize(registration_layout::kSummaryPaneWidth, QWIDGETSIZE_MAX);
    } else {
        formLayout_->setDirection(QBoxLayout::TopToBottom);
        summary_->setMinimumSize(0, registration_layout::kSummaryPaneHeight);
        summary_->setMaximumSize(QWIDGETSIZE_MAX, registration_layout::kSummaryPaneHeight);
    }
}

void RegistrationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool beside = registration_layout::summaryBesideForm(event->size().width());
    // Rearranges only when the width crosses the threshold, so an ordinary resize does not touch
    // the direction or the pane's size limits.
    if (beside != besideForm_) {
        arrange(beside);
    }
}

void RegistrationPage::keyPressEvent(QKeyEvent* event) {
    // Escape leaves for the sign-in page only from the load error view; in the other views it gets
    // the default handling, so a half-filled form is not dropped here by a stray key press.
    if (view_ == View::loadError && event->key() == Qt::Key_Escape) {
        router_.go(QStringLiteral("/login"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void RegistrationPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    } else if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        // The icon is a pixmap with the theme's danger colour painted in, so it does not follow a
        // palette or style change by itself and has to be drawn again. The language branch needs
        // no such line, since retranslate draws the icon too.
        errorIcon_->setPixmap(tintedIcon(registrationIcon(RegistrationIcon::alert),
                                         toQColor(NelvoTheme::current().tokens.danger), QSize(48, 48))
                                  .pixmap(QSize(48, 48)));
    }
    QWidget::changeEvent(event);
}

// Sets the texts that depend only on the language, then ends with refresh because error messages,
// picker placeholders, review sections and the banner are also made from the localized texts.
void RegistrationPage::retranslate() {
    const AppLocalizations& texts = localizationsOf(this);
    errorIcon_->setPixmap(tintedIcon(registrationIcon(RegistrationIcon::alert),
                                     toQColor(NelvoTheme::current().tokens.danger), QSize(48, 48))
                              .pixmap(QSize(48, 48)));
    errorText_->setText(texts.registrationLoadError());
    retry_->setText(texts.shellRetry());
    loadErrorBack_->setText(texts.registrationBackToSignIn());
    summary_->setLanguageCode(texts.localeName);
    summary_->setTexts(
        texts.registrationLaunchWorkspace(), texts.registrationLaunchWorkspaceSubtitle(),
        {texts.registrationStepAccount(), texts.registrationStepBusiness(), texts.registrationStepReview()});
    card_->retranslate(texts);
    account_->retranslate(texts);
    business_->retranslate(texts);
    refresh();
}

void RegistrationPage::showOptions(const AsyncValue<RegistrationOptionsSnapshot>& options) {
    // Only a first load shows the progress view. A reload that still carries a value passes this
    // check, so the form stays on screen unless an error is reported.
    if (options.isLoading() && !options.hasValue()) {
        view_ = View::loading;
        views_->setCurrentWidget(loadingView_);
        return;
    }
    // An error wins even when an older value is present. A state that is neither loading nor
    // holding a value also ends here, which makes the dereference below valid.
    if (options.hasError() || !options.hasValue()) {
        view_ = View::loadError;
        views_->setCurrentWidget(errorView_);
        // Escape reaches the page from here.
        retry_->setFocus(Qt::OtherFocusReason);
        return;
    }
    options_ = *options.valueOrNull();
    // The form takes its defaults from the options before refresh reads it; in the other order the
    // widgets would show the values from before the sync.
    form_.syncDefaults(*options_);
    view_ = View::form;
    views_->setCurrentWidget(formView_);
    refresh();
}

// Both members are replaced on every state change, so a state without an error also takes an
// earlier banner away.
void RegistrationPage::showAuthState(const AsyncValue<std::optional<AppSession>>& state) {
    busy_ = state.isLoading();
    // Only a service refusal shows in the banner; a failure of any other kind shows none.
    bannerError_ = asNelvoApiException(state.error());
    refresh();
}

// Copies the form, the options and the flags into the widgets. It can run at any time after
// construction, even before the options have arrived, and handlers call it after changing state
// instead of updating widgets one by one.
void RegistrationPage::refresh() {
    const AppLocalizations& texts = localizationsOf(this);
    // Gives the message for a wire key, or an empty string when the form holds none. The empty
    // string is passed on as well, so a message that no longer applies is overwritten.
    const auto errorOf = [&](const std::string& key) {
        const RegistrationFieldError* error = form_.fieldError(key);
        return error ? error->text(texts) : QString();
    };
    for (const auto& [field, widget] : fields_) {
        widget->setText(form_.text(field));
        widget->setErrorText(errorOf(registrationWireKey(field)));
    }
    const RegistrationOptionsSnapshot empty;
    // Until the options arrive an empty snapshot takes their place. The lookups then find nothing
    // and the pickers show the raw code, for example "EUR" rather than "EUR - Euro".
    const RegistrationOptionsSnapshot& options = options_ ? *options_ : empty;
    const QString select = texts.checkoutSelect();
    business_->picker(RegistrationPicker::country)
        ->setValue(registrationCountryDisplay(options, form_.countryCode()), select);
    business_->picker(RegistrationPicker::currency)
        ->setValue(registrationCurrencyDisplay(options, form_.currency()), select);
    business_->picker(RegistrationPicker::timezone)
        ->setValue(QString::fromStdString(form_.timezone().value_or("")), select);
    business_->picker(RegistrationPicker::language)
        ->setValue(registrationLanguageDisplay(options, form_.language()), select);
    business_->picker(RegistrationPicker::country)->setErrorText(errorOf("country_code"));
    business_->picker(RegistrationPicker::currency)->setErrorText(errorOf("currency"));
    business_->picker(RegistrationPicker::timezone)->setErrorText(errorOf("timezone"));
    business_->picker(RegistrationPicker::language)->setErrorText(errorOf("language"));
    business_->themePicker()->setMode(form_.themeMode());
    business_->themePicker()->setErrorText(errorOf("theme_mode"));

    const int step = form_.step();
    // Compares the step with the one drawn last. Going from step 0 to 1 sets the tile open or
    // closed by its errors; later refreshes on step 1 can only open it, so a tile the visitor
    // opened is not closed again while typing.
    if (step == 1 && shownStep_ != 1) {
        // The tile opens on arrival when one of its fields carries a message.
        business_->moreDetails()->setExpanded(form_.moreDetailsHasError());
    } else if (step == 1 && form_.moreDetailsHasError()) {
        // A message inside a closed tile would go unseen.
        business_->moreDetails()->setExpanded(true);
    }
    // The sections are built only while the review step is current, and anew on each refresh, so
    // they follow changes to the form and the language.
    if (step == 2) {
        review_->setSections(registrationReviewSections(form_, options, texts));
    }
    // The second argument is true only when the step has changed: with shownStep_ 0 and step 1 it
    // is true, and on the next refresh, 1 against 1, it is false. shownStep_ must therefore be
    // updated after this call and after the tile check above.
    card_->setStep(step, step != shownStep_);
    shownStep_ = step;
    // submitting_ covers the time in which the settings are being saved and the session state is
    // not yet loading; busy_ covers the session's own work.
    card_->setBusy(busy_ || submitting_);
    card_->setBanner(bannerError_ ? std::optional<QString>(registrationBannerText(
                                        *bannerError_, texts.registrationRequestError()))
                                  : std::nullopt);
    summary_->setCurrentStep(step);
}

// The form must store the text before the refresh that follows, because refresh writes the form's
// text back into the field and would otherwise undo the keystroke.
void RegistrationPage::textEdited(RegistrationText field, const QString& text) {
    form_.setText(field, text);
    clearAuthError();
}

void RegistrationPage::clearAuthError() {
    form_.clearFieldErrors();
    // Clearing the session's error removes the banner through the listener.
    container_->notifier(authControllerProvider)->clearError();
    refresh();
}

// Returns null while there are no options to list. A sheet that is still open is dismissed first,
// and sheet_ then tracks the new one. The form's country is handed over because it narrows the
// time zones offered.
RegistrationOptionPickerSheet* RegistrationPage::openPicker(RegistrationPicker picker) {
    if (!options_) {
        return nullptr;
    }
    if (sheet_) {
        sheet_->dismiss();
    }
    const AppLocalizations& texts = localizationsOf(this);
    QPointer<RegistrationPage> guard(this);
    sheet_ = RegistrationOptionPickerSheet::open(
        this, registrationPickerTitle(picker, texts), texts.commonSearch(),
        registrationPickerOptions(picker, *options_, form_.countryCode()),
        [guard, picker](std::optional<std::string> code) {
            // The callback may run after the page has gone, hence the guard. An empty code means
            // that nothing was chosen, and the form stays as it is.
            if (guard && code) {
                guard->choose(picker, *code);
            }
        });
    return sheet_;
}

void RegistrationPage::choose(RegistrationPicker picker, const std::string& code) {
    if (!options_) {
        return;
    }
    applyRegistrationChoice(form_, picker, code, *options_);
    // A language choice is more than a form value: it is also saved as the app's language at once,
    // without waiting for the registration. chooseTheme does the same for the theme.
    if (picker == RegistrationPicker::language) {
        startGuarded(this, container_->notifier(appSettingsControllerProvider)->setLanguageCode(code));
    }
    refresh();
}

void RegistrationPage::chooseTheme(const std::string& mode) {
    form_.chooseThemeMode(mode);
    startGuarded(this, container_->notifier(appSettingsControllerProvider)->setThemeMode(mode));
    refresh();
}

// On the first step there is nothing to go back to within the wizard, so the page leaves for
// sign-in instead.
void RegistrationPage::goBack() {
    if (form_.step() == 0) {
        router_.go(QStringLiteral("/login"));
        return;
    }
    form_.back();
    refresh();
}

// The form decides whether the step may advance. Refreshing in either case shows the new step or
// the messages that explain why it did not move.
void RegistrationPage::goNext() {
    form_.goNext();
    refresh();
}

void RegistrationPage::submit() {
    // The settings are saved before the request goes out; a second press meanwhile would send the
    // registration twice.
    if (submitting_ || busy_) {
        return;
    }
    // Validation comes before submitting_ is set, so a rejected form leaves no flag behind and the
    // button can be pressed again after a correction.
    if (!form_.validateAll()) {
        refresh();
        return;
    }
    submitting_ = true;
    refresh();
    // Used for success and failure alike. If one path left submitting_ set, the check at the top
    // would turn down every later press.
    const auto ended = [this] {
        submitting_ = false;
        refresh();
    };
    // A service refusal of the registration is handled inside the coroutine and arrives here as a
    // normal end. Other failures, including one while saving language or theme, reach the error
    // callback, which clears the flag and logs them.
    startGuarded(
        this,
        registerBusiness(QPointer<RegistrationPage>(this),
                         container_->notifier(appSettingsControllerProvider),
                         container_->notifier(authControllerProvider)),
        ended,
        [ended](std::exception_ptr error) {
            ended();
            detail::logDetachedTaskFailure("registration.submit", error);
        },
        "registration.submit");
}

// Static and given its arguments by value, so the coroutine holds its own references to the
// controllers and does not rely on the page. The page can be deleted during any co_await and must
// be checked again after each one before it is used.
QCoro::Task<void> RegistrationPage::registerBusiness(QPointer<RegistrationPage> page,
                                                     std::shared_ptr<AppSettingsController> settings,
                                                     std::shared_ptr<AuthController> auth) {
    // Copied before the first co_await, since the second save needs the theme at a time when the
    // page may already be gone.
    const std::string language = page->form_.language();
    const std::string themeMode = page->form_.themeMode();
    auto savingLanguage = settings->setLanguageCode(language);
    co_await std::move(savingLanguage);
    auto savingTheme = settings->setThemeMode(themeMode);
    co_await std::move(savingTheme);
    auth->clearError();
    // Nothing is sent if the page disappeared while the settings were being saved. Past this point
    // the request goes out, and closing the page only skips the navigation; the tenant code is
    // still stored.
    if (!page) {
        co_return;
    }
    RegistrationPayload payload = page->form_.payload();
    try {
        auto registering = auth->registerBusiness(std::move(payload));
        const RegistrationResult result = co_await std::move(registering);
        auto storing = settings->setLastTenantCode(result.tenantCode);
        co_await std::move(storing);
        if (page) {
            page->router_.go(QStringLiteral("/pos"));
        }
    } catch (const NelvoApiException& error) {
        if (page) {
            // Hands the refusal to the form so that it can mark the fields concerned, and refresh
            // then shows the messages. The banner takes its text from the session state instead.
            page->form_.applyValidationErrors(error);
            page->refresh();
        }
    }
}

}  // namespace nelvo
