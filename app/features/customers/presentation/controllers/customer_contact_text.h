#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The code and phone line of a customer row: the code, then the phone after `separator` when
// there is one. Each reads left to right in a line of either direction, so an Arabic row shows
// "+258841112233" and not "258841112233+".
QString customerCodeAndPhoneLine(std::string_view customerCode, const std::optional<std::string>& phone,
                                 QStringView separator = u" - ");

}  // namespace nelvo
