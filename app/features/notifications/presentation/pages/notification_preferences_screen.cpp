#include "features/notifications/presentation/pages/notification_preferences_screen.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/provider_container.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_text_style.h"
#include "features/notifications/presentation/notification_preferences_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/notifications/presentation/notification_widget.h"
#include "features/notifications/presentation/pages/notification_studio_sliders.h"
#include "features/notifications/presentation/widgets/animation_preview.h"
#include "features/notifications/presentation/widgets/notification_sample_stage.h"
#include "features/notifications/presentation/widgets/position_selector.h"
#include "features/notifications/presentation/widgets/studio_controls.h"
#include "features/notifications/presentation/widgets/studio_labels.h"
#include "features/notifications/presentation/widgets/text_size_slider.h"
#include "features/notifications/presentation/widgets/theme_customizer.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace nelvo {

namespace {

struct BooleanField {
    bool NotificationUIPreferences::*field;
    QString (AppLocalizations::*label)() const;
};

const std::array<BooleanField, 7> kBooleanFields = {{
    {&NotificationUIPreferences::showIcon, &AppLocalizations::notificationsShowIcon},
    {&NotificationUIPreferences::showTimestamp, &AppLocalizations::notificationsShowTimestamp},
    {&NotificationUIPreferences::pauseOnHover, &AppLocalizations::notificationsPauseOnHover},
    {&NotificationUIPreferences::swipeToDismiss, &AppLocalizations::notificationsSwipeToDismiss},
    {&NotificationUIPreferences::hapticFeedback, &AppLocalizations::notificationsHapticFeedback},
    {&NotificationUIPreferences::respectSystemTextScale,
     &AppLocalizations::notificationsRespectSystemFontScale},
    {&NotificationUIPreferences::respectReducedMotion, &AppLocalizations::notificationsRespectReducedMotion},
}};

QLabel* heading(const QString& text, QWidget* parent, double size = 13, int weight = 700) {
    auto* label = new QLabel(text, parent);
    label->setFont(nelvoFont(size, weight));
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* sectionColumn(QWidget* section) {
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    return column;
}

}  // namespace

NotificationPreferencesScreen::NotificationPreferencesScreen(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("NotificationPreferencesScreen"));
    if (container_ != nullptr) {
        shown_ = container_->read(notificationPreferencesValueProvider);
    }
    build();
    render(shown_);
    if (container_ != nullptr) {
        container_->listen(notificationPreferencesValueProvider, this,
                           [this](const NotificationUIPreferences& preferences) { render(preferences); });
    }
}

NotificationPreferencesScreen::~NotificationPreferencesScreen() = default;

std::shared_ptr<NotificationPreferencesController> NotificationPreferencesScreen::controller() const {
    return container_ != nullptr ? container_->notifier(notificationPreferencesControllerProvider) : nullptr;
}

void NotificationPreferencesScreen::patch(NotificationPreferencesChange change) {
    if (auto c = controller()) {
        startGuarded(this, c->patch(std::move(change)), {}, {}, "notification_preferences.patch");
    }
}

TextSizeSlider* NotificationPreferencesScreen::slider(const QString& name) const {
    return sliders_.value(name);
}

QWidget* NotificationPreferencesScreen::card(const QString& title, const QString& subtitle,
                                             QWidget* content) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("StudioCard"));
    frame->setStyleSheet(
        QStringLiteral("#StudioCard { border: 1px solid rgba(127,127,127,0.3); border-radius: 16px; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(6);
    column->addWidget(heading(title, frame, 18, 800));
    auto* sub = heading(subtitle, frame, 13, 400);
    sub->setEnabled(false);
    column->addWidget(sub);
    column->addSpacing(10);
    column->addWidget(content);
    return frame;
}

void NotificationPreferencesScreen::build() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(24, 16, 24, 8);
    bar->addWidget(heading(texts.notificationsStudioTitle(), this, 22, 800), 1);
    dismissAll_ = new QPushButton(texts.notificationsDismissAll(), this);
    connect(dismissAll_, &QPushButton::clicked, this, [] { NotificationService::dismissAll(); });
    bar->addWidget(dismissAll_);
    outer->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(24, 8, 24, 24);
    cards->setSpacing(16);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    cards->addWidget(card(texts.notificationsLivePreviewTitle(), texts.notificationsLivePreviewSubtitle(),
                          buildPreview()));
    cards->addWidget(
        card(texts.notificationsProfilesTitle(), texts.notificationsProfilesSubtitle(), buildProfiles()));
    cards->addWidget(
        card(texts.notificationsPlacementTitle(), texts.notificationsPlacementSubtitle(), buildPlacement()));
    auto* typography = new QWidget(this);
    auto* typeColumn = sectionColumn(typography);
    addSliders(typeColumn, typography, StudioSliderGroup::typography);
    cards->addWidget(
        card(texts.notificationsTypographyTitle(), texts.notificationsTypographySubtitle(), typography));
    theme_ = new ThemeCustomizer(
        shown_, [this](NotificationPreferencesChange c) { patch(std::move(c)); }, this);
    cards->addWidget(
        card(texts.notificationsAppearanceTitle(), texts.notificationsAppearanceSubtitle(), theme_));
    motion_ = new AnimationPreview(
        shown_, [this](NotificationPreferencesChange c) { patch(std::move(c)); }, this);
    cards->addWidget(card(texts.notificationsMotionTitle(), texts.notificationsMotionSubtitle(), motion_));
    cards->addWidget(
        card(texts.notificationsBehaviorTitle(), texts.notificationsBehaviorSubtitle(), buildBehaviour()));
    cards->addStretch(1);
}

void NotificationPreferencesScreen::addSliders(QVBoxLayout* into, QWidget* parent, StudioSliderGroup group) {
    for (StudioSlider spec : studioSliders(localizationsOf(this), group)) {
        const QString key = spec.key;
        auto* slider = new TextSizeSlider({std::move(spec.label), studioSliderValue(shown_, key),
                                           spec.minimum, spec.maximum, spec.divisions,
                                           [this, key](double value) {
                                               patch([key, value](NotificationUIPreferences p) {
                                                   return withStudioSlider(std::move(p), key, value);
                                               });
                                           },
                                           std::move(spec.hint), spec.resetValue, spec.hintAtValue},
                                          parent);
        sliders_.insert(key, slider);
        into->addWidget(slider);
    }
}

QWidget* NotificationPreferencesScreen::buildPreview() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* preview = new QWidget(this);
    auto* previewColumn = new QVBoxLayout(preview);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    stage_ = new NotificationSampleStage(preview);
    sampleSlot_ = new QVBoxLayout(stage_);
    // Room for the sample's shadows.
    sampleSlot_->setContentsMargins(0, 8, 0, 32);
    previewColumn->addWidget(stage_);
    auto* previewButtons = new QHBoxLayout;
    sendTest_ = new QPushButton(texts.notificationsSendTestNotification(), preview);
    connect(sendTest_, &QPushButton::clicked, this, [this] {
        const AppLocalizations& t = localizationsOf(this);
        NotificationService::showSuccess(t.notificationsPreviewToastTitle(),
                                         t.notificationsPreviewToastMessage(),
                                         NotificationAction{t.notificationsOpen(), [] {}});
    });
    reset_ = new QPushButton(texts.notificationsResetToDefaults(), preview);
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (auto c = controller()) {
            startGuarded(this, c->resetDefaults(), {}, {}, "notification_preferences.reset");
        }
    });
    previewButtons->addWidget(sendTest_);
    previewButtons->addWidget(reset_);
    previewButtons->addStretch(1);
    previewColumn->addLayout(previewButtons);
    return preview;
}

QWidget* NotificationPreferencesScreen::buildProfiles() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* profiles = new QWidget(this);
    auto* profileColumn = new QVBoxLayout(profiles);
    profileColumn->setContentsMargins(0, 0, 0, 0);
    auto* activeRow = new QHBoxLayout;
    activeRow->addWidget(new QLabel(texts.notificationsActiveProfile(), profiles));
    profileBox_ = new QComboBox(profiles);
    connect(profileBox_, &QComboBox::activated, this, [this](int index) {
        if (auto c = controller(); c && index >= 0) {
            startGuarded(this, c->applyProfile(profileBox_->itemData(index).toString()), {}, {},
                         "notification_preferences.apply_profile");
        }
    });
    activeRow->addWidget(profileBox_, 1);
    profileColumn->addLayout(activeRow);
    auto* saveRow = new QHBoxLayout;
    profileName_ = new QLineEdit(profiles);
    profileName_->setPlaceholderText(texts.notificationsSaveProfileHint());
    profileName_->setToolTip(texts.notificationsSaveCurrentAsProfile());
    saveProfile_ = new QPushButton(texts.commonSave(), profiles);
    connect(saveProfile_, &QPushButton::clicked, this, [this] {
        const QString name = profileName_->text().trimmed();
        if (name.isEmpty()) {
            return;
        }
        if (auto c = controller()) {
            startGuarded(this, c->saveProfile(name), {}, {}, "notification_preferences.save_profile");
        }
        profileName_->clear();
    });
    saveRow->addWidget(new QLabel(texts.notificationsSaveCurrentAsProfile(), profiles));
    saveRow->addWidget(profileName_, 1);
    saveRow->addWidget(saveProfile_);
    profileColumn->addLayout(saveRow);
    auto* profileButtons = new QHBoxLayout;
    exportActive_ = new QPushButton(texts.notificationsExportActiveProfile(), profiles);
    connect(exportActive_, &QPushButton::clicked, this,
            [this] { showExportDialog(shown_.activeProfileName); });
    exportFull_ = new QPushButton(texts.notificationsExportFullSettings(), profiles);
    connect(exportFull_, &QPushButton::clicked, this, [this] { showExportDialog(); });
    import_ = new QPushButton(texts.notificationsImportJson(), profiles);
    connect(import_, &QPushButton::clicked, this, &NotificationPreferencesScreen::showImportDialog);
    deleteProfile_ = new QPushButton(texts.notificationsDeleteActiveProfile(), profiles);
    connect(deleteProfile_, &QPushButton::clicked, this, [this] {
        if (auto c = controller()) {
            startGuarded(this, c->deleteProfile(shown_.activeProfileName), {}, {},
                         "notification_preferences.delete_profile");
        }
    });
    for (QPushButton* b : {exportActive_, exportFull_, import_, deleteProfile_}) {
        profileButtons->addWidget(b);
    }
    profileButtons->addStretch(1);
    profileColumn->addLayout(profileButtons);
    return profiles;
}

QWidget* NotificationPreferencesScreen::buildPlacement() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* placement = new QWidget(this);
    QVBoxLayout* placementColumn = sectionColumn(placement);
    desktop_ = new PositionSelector(
        texts.notificationsDesktopPosition(), shown_.desktopPosition,
        [this](NotificationPosition p) {
            patch([p](NotificationUIPreferences r) {
                r.desktopPosition = p;
                return r;
            });
        },
        placement);
    compact_ = new PositionSelector(
        texts.notificationsCompactPosition(), shown_.mobilePosition,
        [this](NotificationPosition p) {
            patch([p](NotificationUIPreferences r) {
                r.mobilePosition = p;
                return r;
            });
        },
        placement);
    placementColumn->addWidget(desktop_);
    placementColumn->addWidget(compact_);
    addSliders(placementColumn, placement, StudioSliderGroup::placement);
    return placement;
}

QWidget* NotificationPreferencesScreen::buildBehaviour() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* behaviour = new QWidget(this);
    QVBoxLayout* behaviourColumn = sectionColumn(behaviour);
    addSliders(behaviourColumn, behaviour, StudioSliderGroup::durations);
    auto* priorityRow = new QHBoxLayout;
    priorityRow->addWidget(new QLabel(texts.notificationsPriorityThreshold(), behaviour));
    const QString priorityLabels[] = {
        texts.notificationsPriorityLowAndAbove(), texts.notificationsPriorityNormalAndAbove(),
        texts.notificationsPriorityHighAndAbove(), texts.notificationsPriorityCriticalOnly()};
    priority_ = makeStudioDropdown(
        behaviour, {"0", "1", "2", "3"},
        [&priorityLabels](const QString& v) { return priorityLabels[v.toInt()]; },
        [this](const QString& value) {
            patch([threshold = value.toInt()](NotificationUIPreferences p) {
                p.priorityThreshold = threshold;
                return p;
            });
        });
    priorityRow->addWidget(priority_, 1);
    behaviourColumn->addLayout(priorityRow);
    stack_ = new QCheckBox(texts.notificationsStackNotifications(), behaviour);
    connect(stack_, &QCheckBox::clicked, this, [this](bool on) {
        patch([on](NotificationUIPreferences p) {
            p.stackNotifications = on;
            return p;
        });
    });
    behaviourColumn->addWidget(stack_);
    addSliders(behaviourColumn, behaviour, StudioSliderGroup::stacking);
    behaviourColumn->addLayout(buildBooleanChips(behaviour));
    behaviourColumn->addWidget(heading(texts.notificationsEnabledTypes(), behaviour));
    behaviourColumn->addLayout(buildTypeChips(behaviour));
    return behaviour;
}

QLayout* NotificationPreferencesScreen::buildBooleanChips(QWidget* parent) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* chips = new QGridLayout;
    for (std::size_t i = 0; i < kBooleanFields.size(); ++i) {
        const BooleanField f = kBooleanFields[i];
        QPushButton* chip = makeStudioChip(parent, (texts.*f.label)(), [this, f](bool value) {
            patch([f, value](NotificationUIPreferences p) {
                p.*f.field = value;
                return p;
            });
        });
        booleanChips_.append(chip);
        chips->addWidget(chip, static_cast<int>(i) / 4, static_cast<int>(i) % 4);
    }
    return chips;
}

QLayout* NotificationPreferencesScreen::buildTypeChips(QWidget* parent) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* typeRow = new QHBoxLayout;
    for (NotificationType type : kAllNotificationTypes) {
        const QString name = notificationTypeName(type);
        QPushButton* chip = makeStudioChip(parent, notificationTypeLabel(texts, type), [this, name](bool on) {
            patch(
                [name, on](NotificationUIPreferences p) { return withEnabledType(std::move(p), name, on); });
        });
        typeChips_.append(chip);
        typeRow->addWidget(chip);
    }
    typeRow->addStretch(1);
    return typeRow;
}

void NotificationPreferencesScreen::render(const NotificationUIPreferences& p) {
    shown_ = p;
    const AppLocalizations& texts = localizationsOf(this);

    // The sample is made anew with the current motion, as a card posted now would be.
    if (sample_ != nullptr) {
        sample_->deleteLater();
    }
    AppNotificationEntry entry;
    entry.id = QStringLiteral("preview");
    entry.type = NotificationType::success;
    entry.title = texts.notificationsPreviewOrderCompleted();
    entry.message = texts.notificationsPreviewOrderCompletedMessage();
    entry.createdAt = DateTime::now();
    entry.motion = p.motion();
    entry.action = NotificationAction{texts.notificationsActionSizePreview(), [] {}};
    sample_ = new NotificationWidget(
        entry, p, makeQtOneShotTimer, SystemClock::shared(), [] {}, this, true);
    sample_->setFixedWidth(380);
    // The card's text wraps: it is as tall as it needs at its width, with the action button whole.
    sample_->setMinimumHeight(sample_->heightForWidth(380));
    sampleSlot_->addWidget(sample_, 0, Qt::AlignHCenter);
    stage_->setCard(sample_);

    {
        const QSignalBlocker quiet(profileBox_);
        profileBox_->clear();
        for (const QString& name : p.profiles.keys()) {
            profileBox_->addItem(notificationProfileDisplayName(texts, name), name);
        }
        profileBox_->setCurrentIndex(profileBox_->findData(p.activeProfileName));
    }
    deleteProfile_->setVisible(p.activeProfileName != QLatin1String("default"));

    desktop_->setPosition(p.desktopPosition);
    compact_->setPosition(p.mobilePosition);
    for (auto it = sliders_.cbegin(); it != sliders_.cend(); ++it) {
        it.value()->setValue(studioSliderValue(p, it.key()));
    }
    sliders_["maxStackCount"]->setVisible(p.stackNotifications);
    showStudioDropdownValue(priority_, QString::number(p.priorityThreshold));
    stack_->setChecked(p.stackNotifications);
    for (std::size_t i = 0; i < kBooleanFields.size(); ++i) {
        booleanChips_[static_cast<int>(i)]->setChecked(p.*kBooleanFields[i].field);
    }
    for (NotificationType type : kAllNotificationTypes) {
        typeChips_[static_cast<int>(type)]->setChecked(p.enabledTypes.contains(notificationTypeName(type)));
    }
    theme_->setPreferences(p);
    motion_->setPreferences(p);
}

void NotificationPreferencesScreen::showExportDialog(const std::optional<QString>& profileName) {
    const AppLocalizations& texts = localizationsOf(this);
    auto c = controller();
    const QString text = c ? c->exportJson(profileName) : QString::fromStdString(shown_.toJson().dump(2));
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(profileName ? texts.notificationsExportProfile()
                                       : texts.notificationsExportPreferences());
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(heading(dialog->windowTitle(), dialog, 18, 800));
    auto* view = new QPlainTextEdit(text, dialog);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setMinimumSize(520, 360);
    column->addWidget(view);
    auto* close = new QPushButton(texts.commonClose(), dialog);
    connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    column->addWidget(close, 0, Qt::AlignRight);
    dialog_ = showInWindow(this, dialog);
}

void NotificationPreferencesScreen::showImportDialog() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(texts.notificationsImportPreferences());
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(heading(texts.notificationsImportPreferences(), dialog, 18, 800));
    auto* field = new QPlainTextEdit(dialog);
    field->setObjectName(QStringLiteral("ImportField"));
    field->setPlaceholderText(texts.notificationsImportHint());
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * 10 + 12);
    field->setMaximumHeight(line * 18 + 12);
    field->setMinimumWidth(520);
    column->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(texts.commonCancel(), dialog);
    auto* asProfile = new QPushButton(texts.notificationsImportAsProfile(), dialog);
    asProfile->setObjectName(QStringLiteral("ImportAsProfile"));
    auto* replace = new QPushButton(texts.notificationsReplaceCurrent(), dialog);
    replace->setObjectName(QStringLiteral("ReplaceCurrent"));
    replace->setDefault(true);
    for (QPushButton* b : {cancel, asProfile, replace}) {
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::close);
    QPointer<QDialog> guard(dialog);
    auto run = [this, guard, field](bool asProfileImport) {
        auto c = controller();
        if (!c || guard == nullptr) {
            return;
        }
        startGuarded(
            this, c->importJson(field->toPlainText(), asProfileImport),
            [this, guard, asProfileImport] {
                if (guard == nullptr || !guard->isVisible()) {
                    return;
                }
                guard->close();
                const AppLocalizations& t = localizationsOf(this);
                if (asProfileImport) {
                    NotificationService::showSuccess(t.notificationsProfileImported(),
                                                     t.notificationsProfileImportedMessage());
                } else {
                    NotificationService::showSuccess(t.notificationsPreferencesImported(),
                                                     t.notificationsPreferencesImportedMessage());
                }
            },
            [this](std::exception_ptr error) {
                NotificationService::showError(localizationsOf(this).notificationsImportFailed(),
                                               NelvoErrorText::of(this, error));
            },
            "notification_preferences.import");
    };
    connect(asProfile, &QPushButton::clicked, dialog, [run] { run(true); });
    connect(replace, &QPushButton::clicked, dialog, [run] { run(false); });
    dialog_ = showInWindow(this, dialog);
}

namespace {

const PageRegistration kNotificationPreferencesScreen{
    "NotificationPreferencesScreen", [](const PageContext& context) -> QWidget* {
        return new NotificationPreferencesScreen(context.container);
    }};

}  // namespace

}  // namespace nelvo
