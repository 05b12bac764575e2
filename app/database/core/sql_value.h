#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <variant>

namespace nelvo {

// The storage classes of SQLite as one value: null, integer, real, text (UTF-8) or blob.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, QByteArray>;

enum class SqlType { Null, Integer, Real, Text, Blob };

}  // namespace nelvo
