#pragma once

#include <QString>
#include <QVariant>

namespace nelvo {

// One choice of a NelvoDropdown: the value it stands for, its label and an optional second line.
struct NelvoDropdownItem {
    QVariant value;
    QString label;
    QString description;
};

}  // namespace nelvo
