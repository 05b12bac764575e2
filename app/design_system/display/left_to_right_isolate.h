#pragma once

#include <QChar>
#include <QString>

namespace nelvo {

// A code, phone number or date inside a line of either direction still reads left to right: in an
// Arabic line "+265 999 100 003" would otherwise show its groups in reverse order.
inline QString leftToRightIsolate(const QString& value) {
    return QChar(0x2066) + value + QChar(0x2069);
}

}  // namespace nelvo
