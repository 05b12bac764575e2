/*
 * Declares the palette table and an editor that receives its record through setPreferences and
 * sends edits out through the patch function instead of saving them itself.
 */
#pragma once

#include "features/notifications/presentation/widgets/studio_patch.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace nelvo {

struct NotificationPalette {
    const char* name;
    // Both colours are 0xAARRGGBB, the start and end of the chip's gradient.
    QRgb first;
    QRgb second;
};
// The palettes the studio offers, in their order.
const std::array<NotificationPalette, 6>& notificationPalettes();

// Theme and surface style, the base and per-type palettes, and the four surface intensities.
class ThemeCustomizer final : public QWidget {
    Q_OBJECT

public:
    // The handlers call patch without testing it, so it must not be empty.
    ThemeCustomizer(const NotificationUIPreferences& preferences, NotificationPreferencesPatch patch,
                    QWidget* parent = nullptr);

    void setPreferences(const NotificationUIPreferences& preferences);

    QComboBox* themeBox() const { return theme_; }
    QComboBox* styleBox() const { return style_; }
    // An index outside the table gives null.
    QPushButton* baseChip(int palette) const { return baseChips_.value(palette); }
    QPushButton* typeChip(NotificationType type, int palette) const;
    QSlider* intensitySlider(int row) const { return sliders_.value(row); }

private:
    NotificationUIPreferences preferences_;
    NotificationPreferencesPatch patch_;
    QComboBox* theme_;
    QComboBox* style_;
    QList<QPushButton*> baseChips_;
    // The outer index is the type's enum value, the inner one the palette's position.
    QList<QList<QPushButton*>> typeChips_;
    QList<QSlider*> sliders_;
    QList<QLabel*> sliderHeadings_;
};

}  // namespace nelvo
