/*
 * Converts the text of formatDouble to a QString, adding no formatting.
 */
#include "core/text/shortest_real_text.h"

#include "core/json/json_text.h"

namespace nelvo {

QString shortestRealText(double value) { return QString::fromStdString(formatDouble(value)); }

}  // namespace nelvo
