#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QStringList>

#include <functional>

namespace nelvo {

// A drop-down over stored strings with their labels; a stored value that is none of the options
// (after an import, say) shows as no selection.
QComboBox* makeStudioDropdown(QWidget* parent, const QStringList& values,
                              const std::function<QString(const QString&)>& label,
                              std::function<void(const QString&)> onChosen);
void showStudioDropdownValue(QComboBox* box, const QString& value);

// The look of a choice chip: outlined, filled while selected.
void styleStudioChip(QPushButton* chip);
// A chip that shows a true or false choice and reports the new value when tapped.
QPushButton* makeStudioChip(QWidget* parent, const QString& label, std::function<void(bool)> onToggled);

}  // namespace nelvo
