/*
 * Appends printer commands, encoded text and raw bytes to one buffer in call order, with each
 * method returning the stream so that calls can be chained.
 */
#include "features/printing/services/escpos_stream.h"

#include "features/printing/services/receipt_text_encoding.h"

namespace nelvo {

namespace {

constexpr int ESC = 27;
constexpr int GS = 29;

}  // namespace

// Each value becomes one byte, so arguments such as a line count must lie within 0 to 255.
EscPosStream& EscPosStream::put(std::initializer_list<int> values) {
    for (const int value : values) {
        data_.append(static_cast<char>(value));
    }
    return *this;
}

EscPosStream& EscPosStream::reset() {
    return put({ESC, '@'});
}
EscPosStream& EscPosStream::codePage1252() {
    return put({ESC, 't', 16});
}
EscPosStream& EscPosStream::align(Align align) {
    return put({ESC, 'a', static_cast<int>(align)});
}
// ESC ! sets the whole print mode at once, emphasis included, so bold() has to be called after
// this, not before.
EscPosStream& EscPosStream::doubleHeight(bool on) {
    return put({ESC, '!', on ? 16 : 0});
}
EscPosStream& EscPosStream::bold(bool on) {
    return put({ESC, 'E', on ? 1 : 0});
}

EscPosStream& EscPosStream::text(QStringView text) {
    appendReceiptText(data_, text);
    return *this;
}

EscPosStream& EscPosStream::line(QStringView text) {
    return this->text(text).lineFeed();
}
EscPosStream& EscPosStream::lineFeed() {
    return put({'\n'});
}

EscPosStream& EscPosStream::bytes(QByteArrayView raw) {
    data_.append(raw);
    return *this;
}

// Width and height go out low byte first: a height of 300 becomes 44, 1, since 300 = 1 * 256 + 44.
// The bitmap that follows must hold exactly widthBytes * height bytes, or the printer takes later
// commands for picture data.
void appendRasterHeader(QByteArray& out, int widthBytes, int height) {
    for (const int value :
         {GS, int('v'), int('0'), 0, widthBytes % 256, widthBytes / 256, height % 256, height / 256}) {
        out.append(static_cast<char>(value));
    }
}

EscPosStream& EscPosStream::raster(int widthBytes, int height, QByteArrayView bitmap) {
    appendRasterHeader(data_, widthBytes, height);
    return bytes(bitmap);
}

EscPosStream& EscPosStream::printAndFeed(int lines) {
    return put({ESC, 'd', lines});
}
EscPosStream& EscPosStream::feedAndCut() {
    return put({GS, 'V', 65, 0});
}

}  // namespace nelvo
