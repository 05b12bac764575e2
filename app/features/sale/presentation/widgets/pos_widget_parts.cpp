#include "features/sale/presentation/widgets/pos_widget_parts.h"

#include <QGridLayout>
#include <QPushButton>

namespace nelvo {
namespace {

// Chips wrap in rows of this many; the sheets are never wider than a column of this many needs.
constexpr int kChipsPerRow = 4;

}  // namespace

QWidget* choiceChipGrid(const std::vector<ChoiceChip>& chips, const QString& objectName, QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    int index = 0;
    for (const ChoiceChip& chip : chips) {
        auto* button = new QPushButton(chip.label, host);
        button->setObjectName(objectName);
        button->setCheckable(true);
        button->setChecked(chip.on);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QObject::connect(button, &QPushButton::clicked, host, [choose = chip.choose] {
            if (choose) {
                choose();
            }
        });
        grid->addWidget(button, index / kChipsPerRow, index % kChipsPerRow);
        ++index;
    }
    grid->setColumnStretch(kChipsPerRow, 1);
    return host;
}

}  // namespace nelvo
