#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <variant>

namespace nelvo::product_editor {

struct PickedImageFile {
    // The full path, or the plain name when the path is blank.
    QString path;
    std::string bytes;
};

enum class PickedImageRefusal { unreadable, tooLarge };

// The bytes of a picked file, refused before reading when it is larger than `maxBytes`.
std::variant<PickedImageFile, PickedImageRefusal> readPickedImageFile(const QString& path,
                                                                      std::int64_t maxBytes);

}  // namespace nelvo::product_editor
