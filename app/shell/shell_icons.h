#pragma once

#include <QIcon>
#include <QString>

namespace nelvo {

// The shell's icon of a name ("point_of_sale", "menu", "wifi_off"); a plain circle for a name
// without a drawing, so a new feature shows something until it gets its own.
QIcon shellIcon(const QString& name);

}  // namespace nelvo
