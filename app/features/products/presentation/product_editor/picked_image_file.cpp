#include "features/products/presentation/product_editor/picked_image_file.h"

#include <QFile>
#include <QFileInfo>

namespace nelvo::product_editor {

std::variant<PickedImageFile, PickedImageRefusal> readPickedImageFile(const QString& path,
                                                                      std::int64_t maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return PickedImageRefusal::unreadable;
    }
    if (file.size() > maxBytes) {
        return PickedImageRefusal::tooLarge;
    }
    // One byte over the cap is enough to know: a file that grew since it was measured is refused too.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        return PickedImageRefusal::tooLarge;
    }
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        return PickedImageRefusal::unreadable;
    }
    QString shown = path.trimmed().isEmpty() ? QFileInfo(path).fileName() : path;
    return PickedImageFile{std::move(shown), bytes.toStdString()};
}

}  // namespace nelvo::product_editor
