/*
 * Builds the wizard's card and keeps its step texts and buttons in line with three pieces of
 * state: the step, the busy flag and whether the texts have arrived. Button presses only leave as
 * signals; the card shows another step when its owner calls setStep. setStep, setBusy and
 * retranslate, as well as a change of layout direction, lead to updateTexts, which works the
 * labels out afresh from that state. A step change swaps two bodies at once or through crossFade,
 * and finishFade ends a running fade first so that two never overlap.
 */
#include "features/auth/presentation/registration/registration_form_card.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/registration/registration_error_banner.h"
#include "features/auth/presentation/registration/registration_icons.h"
#include "features/auth/presentation/registration/registration_layout.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace nelvo {

namespace {
constexpr double kCardRadius = 20;
}  // namespace

// Needs at least one body, since the first is shown straight away. The labels and buttons are
// created without a parent; Qt gives them one when the layout that holds them is attached to the
// card.
RegistrationFormCard::RegistrationFormCard(std::vector<QWidget*> bodies, QWidget* parent)
    : QWidget(parent),
      title_(NelvoText::label({}, NelvoTextStyle::headlineSmall)),
      subtitle_(NelvoText::label({}, NelvoTextStyle::bodyMedium)),
      signIn_(new QPushButton),
      stepCounter_(NelvoText::label({}, NelvoTextStyle::labelMedium)),
      stepTitle_(NelvoText::label({}, NelvoTextStyle::titleLarge)),
      banner_(new RegistrationErrorBanner),
      bodyArea_(new QWidget),
      bodies_(std::move(bodies)),
      back_(new QPushButton),
      next_(new NelvoButton({}, NelvoButtonVariant::primary)) {
    setObjectName(QStringLiteral("registrationFormCard"));
    setMaximumWidth(registration_layout::kFormCardMaxWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 24);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(6);
    title_->setWordWrap(true);
    headerTexts->addWidget(title_);
    subtitle_->setWordWrap(true);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    headerTexts->addWidget(subtitle_);
    header->addLayout(headerTexts, 1);
    signIn_->setObjectName(QStringLiteral("registrationSignIn"));
    signIn_->setProperty("nelvoRole", QStringLiteral("text"));
    signIn_->setCursor(Qt::PointingHandCursor);
    connect(signIn_, &QPushButton::clicked, this, &RegistrationFormCard::signInPressed);
    header->addWidget(signIn_, 0, Qt::AlignTop);
    layout->addLayout(header);
    layout->addSpacing(24);

    NelvoText::setTone(stepCounter_, NelvoTextTone::brand);
    stepCounter_->setObjectName(QStringLiteral("registrationStepCounter"));
    layout->addWidget(stepCounter_);
    layout->addSpacing(4);
    stepTitle_->setObjectName(QStringLiteral("registrationStepTitle"));
    layout->addWidget(stepTitle_);
    layout->addSpacing(18);

    banner_->hide();
    layout->addWidget(banner_);
    layout->addSpacing(4);

    auto* bodyLayout = new QVBoxLayout(bodyArea_);
    bodyLayout->setContentsMargins(0, 12, 0, 12);
    // Reads the member, because the parameter of nearly the same name has been moved from. Each
    // body is hidden explicitly, so showing the card later does not bring them all up.
    for (QWidget* body : bodies_) {
        bodyLayout->addWidget(body);
        body->setVisible(false);
    }
    bodies_.front()->setVisible(true);
    layout->addWidget(bodyArea_);
    layout->addSpacing(16);

    auto* buttons = new QHBoxLayout;
    back_->setObjectName(QStringLiteral("registrationBack"));
    back_->setProperty("nelvoRole", QStringLiteral("outlined"));
    back_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QPushButton::clicked, this, &RegistrationFormCard::backPressed);
    buttons->addWidget(back_);
    buttons->addStretch();
    next_->setObjectName(QStringLiteral("registrationNext"));
    next_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // NelvoButton reports a press through a callback, which is turned into a signal here to match
    // the other two buttons.
    next_->setOnPressed([this] { emit nextPressed(); });
    buttons->addWidget(next_);
    layout->addLayout(buttons);
}

// The flag is set first, as updateTexts returns early without it. The catalogue passed in is used
// for these three texts only and is not kept.
void RegistrationFormCard::retranslate(const AppLocalizations& texts) {
    translated_ = true;
    title_->setText(texts.registrationCreateYourBusiness());
    subtitle_->setText(texts.registrationCreateYourBusinessSubtitle());
    signIn_->setText(texts.authSignIn());
    updateTexts();
}

// The step is an index into the bodies. Both lookups use at(), so a step out of range throws
// before step_ or the display has changed. Setting the current step again refreshes the texts
// without a fade.
void RegistrationFormCard::setStep(int step, bool animated) {
    if (step == step_) {
        updateTexts();
        return;
    }
    QWidget* from = bodies_.at(static_cast<std::size_t>(step_));
    QWidget* to = bodies_.at(static_cast<std::size_t>(step));
    step_ = step;
    // Ends the earlier fade before either branch, so its picture and effect do not linger over a
    // body that is switched directly.
    finishFade();
    // A card that is not on screen has nothing to fade from, so it switches at once.
    if (animated && isVisible()) {
        crossFade(from, to);
    } else {
        from->setVisible(false);
        to->setVisible(true);
    }
    updateTexts();
}

void RegistrationFormCard::finishFade() {
    // Jumping to the end runs the clean-up of a fade still under way (its effect, its picture).
    if (fade_ && fade_->state() == QAbstractAnimation::Running) {
        // Reaching the end emits finished, which runs the lambda connected in crossFade. The state
        // check is needed because a stopped animation is deleted later, so the pointer can outlive
        // the fade for a moment.
        fade_->setCurrentTime(fade_->duration());
    }
}

void RegistrationFormCard::crossFade(QWidget* from, QWidget* to) {
    // The body leaving now may be the one still fading in; ending that fade removes its effect, so
    // the picture is taken at full opacity. It also keeps the older animation from writing to an
    // effect that setGraphicsEffect below would replace and delete.
    finishFade();
    // The old body leaves as a picture fading out over the new one fading in.
    auto* snapshot = new QLabel(this);
    // The picture lies above the new body until the fade ends, so mouse events must pass through
    // it.
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    snapshot->setPixmap(from->grab());
    // The body sits inside bodyArea_ while the picture is a child of the card, so its position is
    // converted. This happens before the body is hidden and the layout moves.
    snapshot->setGeometry(QRect(from->mapTo(this, QPoint(0, 0)), from->size()));
    auto* outEffect = new QGraphicsOpacityEffect(snapshot);
    snapshot->setGraphicsEffect(outEffect);
    from->setVisible(false);
    to->setVisible(true);
    auto* inEffect = new QGraphicsOpacityEffect(to);
    // Starts transparent, so the new body is not painted whole before the animation's first value.
    inEffect->setOpacity(0);
    to->setGraphicsEffect(inEffect);
    snapshot->show();
    snapshot->raise();
    fadingOut_ = snapshot;

    auto* animation = new QVariantAnimation(this);
    animation->setDuration(registration_layout::kStepFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Guarded pointers, as either widget may be destroyed during the fade. Each effect belongs to
    // its widget, so a live widget is the condition for touching the effect.
    QPointer<QWidget> incoming = to;
    QPointer<QLabel> outgoing = snapshot;
    connect(animation, &QVariantAnimation::valueChanged, this,
            [inEffect, outEffect, incoming, outgoing](const QVariant& v) {
                // Runs evenly from 0 to 1: after 45 of 180 ms t is 0.25, so the new body has
                // opacity 0.25 and the picture 0.75.
                const double t = v.toDouble();
                if (incoming) {
                    inEffect->setOpacity(t);
                }
                if (outgoing) {
                    outEffect->setOpacity(1 - t);
                }
            });
    connect(animation, &QVariantAnimation::finished, this, [incoming, outgoing] {
        if (incoming) {
            // Removing the effect also deletes it, and the body is painted directly again.
            incoming->setGraphicsEffect(nullptr);
        }
        if (outgoing) {
            outgoing->deleteLater();
        }
    });
    fade_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The busy flag is stored before updateTexts, which reads it to choose the main button's text and
// icon; clearing it brings back those of the current step.
void RegistrationFormCard::setBusy(bool busy) {
    busy_ = busy;
    signIn_->setEnabled(!busy);
    back_->setEnabled(!busy);
    next_->setLoading(busy);
    updateTexts();
}

// No value hides the banner and leaves its old text in place; an empty string still counts as a
// value and shows it.
void RegistrationFormCard::setBanner(const std::optional<QString>& text) {
    banner_->setVisible(text.has_value());
    if (text) {
        banner_->setText(*text);
    }
}

void RegistrationFormCard::updateTexts() {
    if (!translated_) {
        return;
    }
    // Read from the scope each time: a language switch frees the catalogue it replaces before
    // the turned layout reaches this card.
    const AppLocalizations& texts = localizationsOf(this);
    // Steps count from 0 but are shown from 1, so step 0 reads as 1 of 3. The total and the titles
    // below are fixed at three, so step_ must stay within 0 to 2.
    stepCounter_->setText(texts.registrationStep(step_ + 1, 3));
    const QString titles[] = {texts.registrationStepAccount(), texts.registrationStepBusiness(),
                              texts.registrationStepReview()};
    stepTitle_->setText(titles[step_]);
    back_->setText(step_ == 0 ? texts.registrationBackToSignIn() : texts.registrationBack());
    // Busy is tested before the step, so it wins on each of them.
    if (busy_) {
        next_->setText(texts.commonSaving());
        next_->setIcon({});
    } else if (step_ == 2) {
        next_->setText(texts.registrationCreateBusiness());
        next_->setIcon(registrationIcon(RegistrationIcon::rocket));
        next_->setIconFollowsReadingDirection(false);
    } else {
        next_->setText(texts.registrationContinue());
        next_->setIcon(registrationIcon(RegistrationIcon::arrowForward));
        next_->setIconFollowsReadingDirection(true);
    }
}

void RegistrationFormCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateTexts();
    }
    QWidget::changeEvent(event);
}

// Colours are read from the theme at each paint, so a repaint is enough to pick up new ones.
void RegistrationFormCard::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(tokens.surface), toQColor(tokens.border), kCardRadius});
}

}  // namespace nelvo
