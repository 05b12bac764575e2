#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <initializer_list>
#include <utility>

namespace nelvo {

// An ESC/POS byte stream under construction. Text goes in encoded for the Windows-1252 table.
class EscPosStream {
public:
    enum class Align { left = 0, center = 1 };

    EscPosStream& reset();         // ESC @
    EscPosStream& codePage1252();  // ESC t 16
    EscPosStream& align(Align align);
    EscPosStream& doubleHeight(bool on);  // ESC ! 16 / ESC ! 0
    EscPosStream& bold(bool on);          // ESC E n
    EscPosStream& text(QStringView text);
    EscPosStream& line(QStringView text);  // the text and a line feed
    EscPosStream& lineFeed();
    EscPosStream& bytes(QByteArrayView raw);
    // GS v 0 in normal density.
    EscPosStream& raster(int widthBytes, int height, QByteArrayView bitmap);
    EscPosStream& printAndFeed(int lines);  // ESC d n
    EscPosStream& feedAndCut();             // GS V 65 0

    const QByteArray& data() const { return data_; }
    QByteArray take() { return std::move(data_); }

private:
    EscPosStream& put(std::initializer_list<int> values);

    QByteArray data_;
};

// The eight bytes that open a GS v 0 picture of `height` rows of `widthBytes` bytes.
void appendRasterHeader(QByteArray& out, int widthBytes, int height);

}  // namespace nelvo
