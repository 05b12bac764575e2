#pragma once

#include "services/pdf/pdf_layout.h"

#include <QString>

namespace nelvo::pdf {

// The modules of a Code 128 symbol of the text, character for character, without quiet zone or
// human-readable line. std::invalid_argument for a text Code 128 cannot hold.
ModuleMatrix code128Modules(const QString& text);
// The modules of a QR code of the text, without quiet zone.
ModuleMatrix qrModules(const QString& text);

// A barcode in the symbology its type names: "EAN13" (12 digits gain their check digit, 13 must
// carry the right one), "UPC" (UPC-A, 11 or 12 digits), "ITF-14" (13 or 14 digits, drawn with a
// bearer frame), "QR" (low error correction); every other type as Code 128. `text` is what the
// human-readable line shows (with a computed check digit). `quietLeft` and `quietRight` are the
// light modules a scanner needs on either side of the bars (on every side of a 2D code).
struct BarcodeSymbol {
    ModuleMatrix modules;
    QString text;
    bool twoDimensional = false;
    bool bearer = false;
    int quietLeft = 0;
    int quietRight = 0;
};
// std::invalid_argument when the symbology cannot hold the value.
BarcodeSymbol barcodeSymbol(const QString& type, const QString& value);

// The symbol's modules with its quiet zone around them as light modules, so a drawing that fills
// a box keeps the white space a scanner needs inside that box.
ModuleMatrix modulesWithQuietZone(const BarcodeSymbol& symbol);

}  // namespace nelvo::pdf
