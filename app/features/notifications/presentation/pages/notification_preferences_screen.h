/*
 * Declares the studio page as one widget that holds pointers to the controls it works with and
 * hands them out through read-only accessors. Building is split into a private method for each
 * section, while render takes a whole preferences record and patch takes a change to one, so
 * display and saving are separate paths. The control pointers start as null and are plain
 * pointers, so an accessor can return null and callers must not delete what they get.
 */
#pragma once

#include "features/notifications/domain/notification_ui_preferences.h"
#include "features/notifications/presentation/widgets/studio_patch.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class AnimationPreview;
class NotificationPreferencesController;
class NotificationWidget;
class NotificationSampleStage;
class PositionSelector;
// Declared without its enumerators, which is enough to pass it by value to addSliders. An enum
// class declared this way has int as its underlying type, so the full definition has to keep int
// too.
enum class StudioSliderGroup;
class ProviderContainer;
class TextSizeSlider;
class ThemeCustomizer;

// The notification studio: a live sample, named profiles with JSON import and export, placement,
// typography, appearance, motion and behaviour. Every control saves at once through the
// preferences controller; the page keeps no copy of its own and follows the effective record.
class NotificationPreferencesScreen final : public QWidget {
    Q_OBJECT

public:
    explicit NotificationPreferencesScreen(ProviderContainer* container, QWidget* parent = nullptr);
    ~NotificationPreferencesScreen() override;

    NotificationWidget* sampleCard() const { return sample_; }
    QComboBox* profileBox() const { return profileBox_; }
    QLineEdit* profileNameField() const { return profileName_; }
    QPushButton* saveProfileButton() const { return saveProfile_; }
    QPushButton* deleteProfileButton() const { return deleteProfile_; }
    QPushButton* exportActiveButton() const { return exportActive_; }
    QPushButton* exportFullButton() const { return exportFull_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* sendTestButton() const { return sendTest_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* dismissAllButton() const { return dismissAll_; }
    QCheckBox* stackSwitch() const { return stack_; }
    TextSizeSlider* slider(const QString& name) const;
    // value() returns null for an index outside the list, negative ones included, where operator[]
    // would be undefined.
    QPushButton* booleanChip(int index) const { return booleanChips_.value(index); }
    // The enum's numeric value is the list index, so typeChips_ has to be filled in enumerator
    // order. Reordering one without the other would return the chip of a different type.
    QPushButton* typeChip(NotificationType type) const { return typeChips_.value(static_cast<int>(type)); }
    QComboBox* priorityBox() const { return priority_; }
    ThemeCustomizer* themeCustomizer() const { return theme_; }
    AnimationPreview* animationPreview() const { return motion_; }
    // The import or export dialog while one is open.
    QDialog* openDialog() const { return dialog_; }

    void showImportDialog();
    void showExportDialog(const std::optional<QString>& profileName = std::nullopt);

private:
    void build();
    QWidget* buildPreview();
    QWidget* buildProfiles();
    QWidget* buildPlacement();
    QWidget* buildBehaviour();
    QLayout* buildBooleanChips(QWidget* parent);
    QLayout* buildTypeChips(QWidget* parent);
    void addSliders(QVBoxLayout* into, QWidget* parent, StudioSliderGroup group);
    void render(const NotificationUIPreferences& preferences);
    void patch(NotificationPreferencesChange change);
    std::shared_ptr<NotificationPreferencesController> controller() const;
    QWidget* card(const QString& title, const QString& subtitle, QWidget* content);

    // Has no default initialiser, unlike the control pointers below, so the constructor must set
    // it.
    ProviderContainer* container_;
    NotificationUIPreferences shown_;
    NotificationSampleStage* stage_ = nullptr;
    QVBoxLayout* sampleSlot_ = nullptr;
    NotificationWidget* sample_ = nullptr;
    QComboBox* profileBox_ = nullptr;
    QLineEdit* profileName_ = nullptr;
    QPushButton* saveProfile_ = nullptr;
    QPushButton* deleteProfile_ = nullptr;
    QPushButton* exportActive_ = nullptr;
    QPushButton* exportFull_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* sendTest_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* dismissAll_ = nullptr;
    PositionSelector* desktop_ = nullptr;
    PositionSelector* compact_ = nullptr;
    QHash<QString, TextSizeSlider*> sliders_;
    QComboBox* priority_ = nullptr;
    QCheckBox* stack_ = nullptr;
    QList<QPushButton*> booleanChips_;
    QList<QPushButton*> typeChips_;
    ThemeCustomizer* theme_ = nullptr;
    AnimationPreview* motion_ = nullptr;
    // A QPointer because a dialog can be destroyed while the page lives on; it then turns null by
    // itself, and openDialog() reports null rather than a dangling address.
    QPointer<QDialog> dialog_;
};

}  // namespace nelvo
