#pragma once

#include <QIcon>
#include <QString>

namespace nelvo {

// The icon of an SVG file (usually a resource such as ":/design_system/icons/add.svg"), drawn at
// the size asked for so it stays sharp at every scale. One icon per path for the whole process.
QIcon svgIcon(const QString& path);

}  // namespace nelvo
