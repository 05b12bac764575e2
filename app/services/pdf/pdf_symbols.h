#pragma once

#include "services/pdf/pdf_layout.h"

#include <QString>

namespace nelvo::pdf {

// The modules of a Code 128 symbol of the text, character for character, without quiet zone or
// human-readable line. std::invalid_argument for a text Code 128 cannot hold.
ModuleMatrix code128Modules(const QString& text);
// The modules of a QR code of the text, without quiet zone.
ModuleMatrix qrModules(const QString& text);

}  // namespace nelvo::pdf
