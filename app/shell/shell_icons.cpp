/*
 * Turns an icon name into a Qt resource path and loads the SVG there if it exists.
 */
#include "shell/shell_icons.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/icons/svg_icon.h"

#include <QFile>

namespace nelvo {

QIcon shellIcon(const QString& name) {
    const QString path = QStringLiteral(":/shell/icons/%1.svg").arg(name);
    return QFile::exists(path) ? svgIcon(path) : nelvoIcon(NelvoIconName::circle);
}

}  // namespace nelvo
