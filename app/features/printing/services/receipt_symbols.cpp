#include "features/printing/services/receipt_symbols.h"

#include "features/printing/services/receipt_text_encoding.h"

#include <initializer_list>

namespace nelvo {

namespace {

constexpr int GS = 29;
constexpr int kMaxBarcodeData = 255;  // GS k 73 counts its data in one byte

void put(QByteArray& out, std::initializer_list<int> values) {
    for (const int value : values) {
        out.append(static_cast<char>(value));
    }
}

}  // namespace

QByteArray code128Commands(const QString& reference, int dotsPerLine) {
    // Code set B holds the printable ASCII characters only: a line feed, a control or an accented
    // letter would be sent as a byte the printer reads as something else, and the symbol would
    // scan as another reference.
    for (const QChar c : reference) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            return {};
        }
    }
    const QByteArray encoded = encodeReceiptText(reference);
    // "{" starts a function code in the printer's CODE128 data, so a literal one is sent doubled.
    QByteArray data = QByteArrayLiteral("{B");
    for (const char byte : encoded) {
        data.append(byte);
        if (byte == '{') {
            data.append(byte);
        }
    }
    if (data.size() > kMaxBarcodeData) {
        return {};
    }
    const qsizetype characters = encoded.size();
    const int moduleWidth = dotsPerLine < 2 * ((characters + 2) * 11 + 13 + 20) ? 1 : 2;
    QByteArray out;
    put(out, {GS, 'h', 96, GS, 'w', moduleWidth, GS, 'H', 0, GS, 'k', 73, static_cast<int>(data.size())});
    out.append(data);
    return out;
}

QByteArray qrCommands(const QString& data) {
    const QByteArray utf8 = data.toUtf8();
    const qsizetype stored = utf8.size() + 3;
    if (stored > 0xFFFF) {
        // The count is two bytes; a longer value would turn the rest of the receipt into QR data.
        return {};
    }
    QByteArray out;
    put(out, {GS, '(', 'k', 4, 0, 49, 65, 50, 0});
    put(out, {GS, '(', 'k', 3, 0, 49, 67, 6});
    put(out, {GS, '(', 'k', 3, 0, 49, 69, 49});
    put(out, {GS, '(', 'k', static_cast<int>(stored % 256), static_cast<int>(stored / 256), 49, 80, 48});
    out.append(utf8);
    put(out, {GS, '(', 'k', 3, 0, 49, 81, 48});
    return out;
}

}  // namespace nelvo
