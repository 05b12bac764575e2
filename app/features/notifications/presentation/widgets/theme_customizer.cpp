/*
 * Lays out the theme editor and keeps it in step with a preferences record. Each control reports
 * an edit by passing patch_ a function that changes one setting of whatever record it is given, so
 * the copy held here does not overwrite other edits. setPreferences brings the controls in line
 * with a record without setting off further patches. Chips, sliders and headings are found by
 * position, so the build order in the constructor must match the palette table, the type list and
 * kRows.
 */
#include "features/notifications/presentation/widgets/theme_customizer.h"

#include "design_system/theme/nelvo_text_style.h"
#include "features/notifications/presentation/widgets/studio_controls.h"
#include "features/notifications/presentation/widgets/studio_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QColor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nelvo {

// The position in this table is the index that baseChip and typeChip take. The name is also the
// key in notificationPaletteLabel, so a palette added here shows its raw name until a label is
// added there.
const std::array<NotificationPalette, 6>& notificationPalettes() {
    static const std::array<NotificationPalette, 6> palettes = {{
        {"Forest", 0xFF059669, 0xFF10B981},
        {"Ruby", 0xFFDC2626, 0xFFB91C1C},
        {"Sunset", 0xFFF59E0B, 0xFFF97316},
        {"Ocean", 0xFF2563EB, 0xFF4F46E5},
        {"Slate", 0xFF334155, 0xFF475569},
        {"Teal", 0xFF0F766E, 0xFF0EA5E9},
    }};
    return palettes;
}

namespace {

// Ties a slider to a preferences field through a pointer to member; a step stands for maximum *
// step / divisions, counted from 0.
struct IntensityRow {
    double NotificationUIPreferences::*field;
    double maximum;
    int divisions;
};

const std::array<IntensityRow, 4> kRows = {{
    {&NotificationUIPreferences::blurIntensity, 20, 20},
    {&NotificationUIPreferences::borderRadius, 32, 16},
    {&NotificationUIPreferences::shadowIntensity, 0.6, 12},
    {&NotificationUIPreferences::glowIntensity, 0.6, 12},
}};

// Only the two ends are compared, so a longer list with the same ends counts as that palette. The
// empty check must come before first and last.
bool matches(const NotificationColors& colors, const NotificationPalette& palette) {
    return !colors.isEmpty() && colors.first() == palette.first && colors.last() == palette.second;
}

void styleChip(QPushButton* chip, const NotificationPalette& palette, bool selected) {
    chip->setChecked(selected);
    // The sheet has no :checked rule, so selection shows only through the border width written
    // here, 4 px against 2, and styleChip must run again after a change. name() gives #rrggbb,
    // without the alpha byte.
    chip->setStyleSheet(
        QStringLiteral("QPushButton { color: white; border-radius: 12px; padding: 6px 12px; "
                       "border: %3px solid white; background: qlineargradient(x1:0, y1:0, x2:1, "
                       "y2:1, stop:0 %1, stop:1 %2); }")
            .arg(QColor::fromRgba(palette.first).name(), QColor::fromRgba(palette.second).name())
            .arg(selected ? 4 : 2));
}

QString headingText(const QString& label, double value) {
    return label + QStringLiteral(": ") + QString::number(value, 'f', 1);
}

}  // namespace

ThemeCustomizer::ThemeCustomizer(const NotificationUIPreferences& preferences,
                                 NotificationPreferencesPatch patch, QWidget* parent)
    : QWidget(parent), preferences_(preferences), patch_(std::move(patch)) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* form = new QFormLayout;
    theme_ = makeStudioDropdown(
        this, {"system", "light", "dark"},
        [&texts](const QString& v) { return notificationThemeLabel(texts, v); },
        [this](const QString& value) {
            // The value is captured by copy, since the function may be kept and run after this
            // handler has returned.
            patch_([value](NotificationUIPreferences p) {
                p.theme = value;
                return p;
            });
        });
    style_ = makeStudioDropdown(
        this, {"solid", "gradient", "blur", "material", "outline", "transparent"},
        [&texts](const QString& v) { return notificationBackgroundStyleLabel(texts, v); },
        [this](const QString& value) {
            patch_([value](NotificationUIPreferences p) {
                p.backgroundStyle = value;
                return p;
            });
        });
    form->addRow(texts.notificationsThemeLabel(), theme_);
    form->addRow(texts.notificationsBackgroundStyleLabel(), style_);
    column->addLayout(form);

    auto* baseHeading = new QLabel(texts.notificationsBasePalette(), this);
    baseHeading->setFont(nelvoFont(13, 700));
    column->addWidget(baseHeading);
    auto* baseRow = new QHBoxLayout;
    for (const NotificationPalette& palette : notificationPalettes()) {
        auto* chip = new QPushButton(notificationPaletteLabel(texts, palette.name), this);
        chip->setCheckable(true);
        // A click toggles the chip's checked state at once; the border follows only when
        // setPreferences runs.
        connect(chip, &QPushButton::clicked, this, [this, palette] {
            patch_([palette](NotificationUIPreferences p) {
                p.backgroundColors = {palette.first, palette.second};
                return p;
            });
        });
        baseChips_.append(chip);
        baseRow->addWidget(chip);
    }
    baseRow->addStretch(1);
    column->addLayout(baseRow);

    auto* typeHeading = new QLabel(texts.notificationsPerTypePalettes(), this);
    typeHeading->setFont(nelvoFont(13, 700));
    column->addWidget(typeHeading);
    for (NotificationType type : kAllNotificationTypes) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(notificationTypeLabel(texts, type), this);
        label->setMinimumWidth(90);
        row->addWidget(label);
        QList<QPushButton*> chips;
        for (const NotificationPalette& palette : notificationPalettes()) {
            auto* chip = new QPushButton(notificationPaletteLabel(texts, palette.name), this);
            chip->setCheckable(true);
            // The colours of a type are stored under its name, and setPreferences looks them up by
            // the same key.
            const QString name = notificationTypeName(type);
            connect(chip, &QPushButton::clicked, this, [this, palette, name] {
                patch_([palette, name](NotificationUIPreferences p) {
                    p.variantColors.insert(name, {palette.first, palette.second});
                    return p;
                });
            });
            chips.append(chip);
            row->addWidget(chip);
        }
        row->addStretch(1);
        // typeChip indexes this list by the enum's numeric value, so kAllNotificationTypes must
        // list the types in that order, starting at 0.
        typeChips_.append(chips);
        column->addLayout(row);
    }

    const QString labels[] = {texts.notificationsBlurIntensity(), texts.notificationsBorderRadius(),
                              texts.notificationsShadowIntensity(), texts.notificationsGlowIntensity()};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const IntensityRow row = kRows[i];
        auto* heading = new QLabel(this);
        heading->setProperty("label", labels[i]);
        column->addWidget(heading);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, row.divisions);
        // The heading is not updated here; it waits for setPreferences. In the border radius row,
        // step 4 reports 32 * 4 / 16 = 8.
        connect(slider, &QSlider::valueChanged, this, [this, row](int step) {
            const double value = row.maximum * step / row.divisions;
            patch_([row, value](NotificationUIPreferences p) {
                p.*row.field = value;
                return p;
            });
        });
        column->addWidget(slider);
        sliders_.append(slider);
        sliderHeadings_.append(heading);
    }
    // Comes last, because it indexes the chip, slider and heading lists filled above.
    setPreferences(preferences);
}

QPushButton* ThemeCustomizer::typeChip(NotificationType type, int palette) const {
    return typeChips_.value(static_cast<int>(type)).value(palette);
}

void ThemeCustomizer::setPreferences(const NotificationUIPreferences& preferences) {
    preferences_ = preferences;
    showStudioDropdownValue(theme_, preferences.theme);
    showStudioDropdownValue(style_, preferences.backgroundStyle);
    const auto& palettes = notificationPalettes();
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        styleChip(baseChips_[static_cast<int>(i)], palettes[i],
                  matches(preferences.backgroundColors, palettes[i]));
    }
    for (NotificationType type : kAllNotificationTypes) {
        // When this is null, no chip in the type's row is marked as selected.
        const NotificationColors* colors = preferences.variantColors.get(notificationTypeName(type));
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            styleChip(typeChip(type, static_cast<int>(i)), palettes[i],
                      colors && matches(*colors, palettes[i]));
        }
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const double value = preferences.*kRows[i].field;
        sliderHeadings_[static_cast<int>(i)]->setText(
            headingText(sliderHeadings_[static_cast<int>(i)]->property("label").toString(), value));
        // The heading shows the stored number, but the slider can only show it within range: a
        // radius of 40 reads 40.0 with the slider at 32. NaN and infinity put the slider at 0.
        const double clamped = std::isfinite(value) ? std::clamp(value, 0.0, kRows[i].maximum) : 0.0;
        // Keeps the update from reaching the patch handler, which would store the rounded step
        // over the exact value.
        const QSignalBlocker quiet(sliders_[static_cast<int>(i)]);
        // A radius of 9 gives 9 / 32 * 16 = 4.5, which lround takes to step 5.
        sliders_[static_cast<int>(i)]->setValue(
            static_cast<int>(std::lround(clamped / kRows[i].maximum * kRows[i].divisions)));
    }
}

}  // namespace nelvo
