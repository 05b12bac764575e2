#pragma once

#include <QByteArray>
#include <QString>

namespace nelvo {

// The CODE128 barcode of the sale reference in code set B, 96 dots high, without printed text
// (the receipt prints the reference under it). The module width is 2 dots while the symbol fits the
// paper at that width, else 1. Nothing when the reference does not fit the command's one-byte count
// or holds a character outside printable ASCII; the reference then prints as text only.
QByteArray code128Commands(const QString& reference, int dotsPerLine);

// A model 2 QR code of `data` (sent as UTF-8), module size 6, error correction M: store, then
// print. Nothing for a value too long for the command's two-byte count.
QByteArray qrCommands(const QString& data);

}  // namespace nelvo
