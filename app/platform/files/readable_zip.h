#pragma once

#include <QByteArray>

namespace nelvo {

// Whether the bytes are a ZIP archive that reads back whole: its directory is consistent and every
// entry inflates to its recorded size and checksum. An empty archive (no entry) is not one.
bool isReadableZipArchive(const QByteArray& bytes);

}  // namespace nelvo
