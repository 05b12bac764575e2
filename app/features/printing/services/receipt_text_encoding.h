#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace nelvo {

// Receipt text in the printer's Windows-1252 table (ESC t 16): one byte per code point; line feeds
// pass, every other control character and everything the table cannot hold becomes "?".
QByteArray encodeReceiptText(QStringView text);
void appendReceiptText(QByteArray& out, QStringView text);

// True when the text holds a printable character that Windows-1252 cannot show (Arabic, Hebrew,
// Cyrillic, Greek, Chinese, emoji ...), so it has to be drawn as a picture. A literal "?" or a
// stray control character never forces a picture.
bool needsRasterReceiptLine(QStringView text);

}  // namespace nelvo
