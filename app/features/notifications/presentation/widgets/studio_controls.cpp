/*
 * Builds drop-downs and chips that report a user's choice, while values set from code stay silent.
 * makeStudioDropdown keeps each stored string beside its label, and showStudioDropdownValue finds
 * the entry again by that string.
 */
#include "features/notifications/presentation/widgets/studio_controls.h"

#include <QSignalBlocker>

namespace nelvo {

// label is called here, once per value, and is not kept; onChosen lives as long as the box.
QComboBox* makeStudioDropdown(QWidget* parent, const QStringList& values,
                              const std::function<QString(const QString&)>& label,
                              std::function<void(const QString&)> onChosen) {
    auto* box = new QComboBox(parent);
    for (const QString& value : values) {
        box->addItem(label(value), value);
    }
    // activated fires on a user's pick, even of the entry already selected, and not on
    // setCurrentIndex.
    QObject::connect(box, &QComboBox::activated, box, [box, onChosen = std::move(onChosen)](int index) {
        if (index >= 0 && onChosen) {
            onChosen(box->itemData(index).toString());
        }
    });
    return box;
}

void showStudioDropdownValue(QComboBox* box, const QString& value) {
    const QSignalBlocker quiet(box);
    // findData gives -1 for an unknown value, which clears the selection.
    box->setCurrentIndex(box->findData(value));
}

void styleStudioChip(QPushButton* chip) {
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    // The selected state must read at a glance, whatever the application's button style.
    chip->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: palette(text); border: 1px solid palette(mid); "
        "border-radius: 14px; padding: 6px 12px; min-height: 0px; }"
        "QPushButton:checked { background: palette(highlight); color: palette(highlighted-text); "
        "border-color: palette(highlight); }"));
}

QPushButton* makeStudioChip(QWidget* parent, const QString& label, std::function<void(bool)> onToggled) {
    auto* chip = new QPushButton(label, parent);
    styleStudioChip(chip);
    // setChecked raises no clicked signal, so code can set the chip without calling onToggled.
    QObject::connect(chip, &QPushButton::clicked, chip, [onToggled = std::move(onToggled)](bool checked) {
        if (onToggled) {
            onToggled(checked);
        }
    });
    return chip;
}

}  // namespace nelvo
