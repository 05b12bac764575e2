/*
 * Turns text into grids of dark and light modules for the PDF layout to draw. barcodeSymbol picks
 * the symbology, completes or checks the digits and sets the quiet zone widths; the encoding
 * itself goes through modulesOf, which wraps the ZXing writer. Linear codes are cut down to a
 * single row, while QR keeps its square grid. modulesWithQuietZone is a separate step on a
 * finished symbol, since the grids are built without margin.
 */
#include "services/pdf/pdf_symbols.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <stdexcept>

namespace nelvo::pdf {

namespace {

// Copies the matrix row by row, so module (x, y) ends up at index y * width + x; the row trimming
// and the padding below rely on that order.
ModuleMatrix modulesOf(ZXing::BarcodeFormat format, const QString& text, int height) {
    if (text.isEmpty()) {
        throw std::invalid_argument("an empty text has no symbol");
    }
    ZXing::MultiFormatWriter writer(format);
    // Without this the writer would add its own margin, and the quiet zone counted in
    // BarcodeSymbol would come on top of it.
    writer.setMargin(0);
    // Width 0 asks for the natural size, one matrix column per module.
    const ZXing::BitMatrix matrix = writer.encode(text.toStdWString(), 0, height);
    ModuleMatrix modules;
    modules.width = matrix.width();
    modules.height = matrix.height();
    modules.dark.reserve(static_cast<std::size_t>(modules.width * modules.height));
    for (int y = 0; y < modules.height; ++y) {
        for (int x = 0; x < modules.width; ++x) {
            modules.dark.push_back(matrix.get(x, y));
        }
    }
    return modules;
}

ModuleMatrix oneRow(ZXing::BarcodeFormat format, const QString& text) {
    ModuleMatrix modules = modulesOf(format, text, 1);
    if (modules.height > 1) {
        // Rows are stored one after another, so keeping the first width entries keeps exactly the
        // top row.
        modules.dark.resize(static_cast<std::size_t>(modules.width));
        modules.height = 1;
    }
    return modules;
}

// Compares with ASCII digits because gtinCheckDigit subtracts u'0'; other Unicode digits would
// give wrong sums. An empty text passes, so callers check the length too.
bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The GTIN check digit of the digits before it (weights 3 and 1 from the right).
QChar gtinCheckDigit(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(digits.size() - 1 - i).unicode() - u'0';
        sum += (i % 2 == 0) ? digit * 3 : digit;
    }
    // For 123456789012 the weighted sum is 92, so the digit is 10 - 2 = 8. The outer % 10 turns
    // the 10 of a sum ending in 0 into 0.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

}  // namespace

BarcodeSymbol barcodeSymbol(const QString& type, const QString& value) {
    BarcodeSymbol symbol;
    if (type == QLatin1String("EAN13") || type == QLatin1String("UPC")) {
        const bool ean = type == QLatin1String("EAN13");
        const qsizetype length = ean ? 13 : 12;
        if (!allDigits(value) || (value.size() != length && value.size() != length - 1)) {
            throw std::invalid_argument("not a code of this symbology");
        }
        symbol.text = value.size() == length ? value : value + gtinCheckDigit(value);
        // Matters for a value given at full length; a digit appended just above matches by
        // construction.
        if (symbol.text.back() != gtinCheckDigit(symbol.text.left(length - 1))) {
            throw std::invalid_argument("wrong check digit");
        }
        symbol.modules = oneRow(ean ? ZXing::BarcodeFormat::EAN13 : ZXing::BarcodeFormat::UPCA, symbol.text);
        symbol.quietLeft = ean ? 11 : 9;
        symbol.quietRight = ean ? 7 : 9;
        return symbol;
    }
    if (type == QLatin1String("ITF-14")) {
        if (!allDigits(value) || (value.size() != 14 && value.size() != 13)) {
            throw std::invalid_argument("ITF-14 takes 14 digits");
        }
        symbol.text = value.size() == 14 ? value : value + gtinCheckDigit(value);
        if (symbol.text.back() != gtinCheckDigit(symbol.text.left(13))) {
            throw std::invalid_argument("wrong check digit");
        }
        symbol.modules = oneRow(ZXing::BarcodeFormat::ITF, symbol.text);
        symbol.bearer = true;
        symbol.quietLeft = symbol.quietRight = 10;
        return symbol;
    }
    symbol.text = value;
    if (type == QLatin1String("QR")) {
        symbol.modules = qrModules(value);
        symbol.twoDimensional = true;
        symbol.quietLeft = symbol.quietRight = 4;
        return symbol;
    }
    symbol.modules = code128Modules(value);
    symbol.quietLeft = symbol.quietRight = 10;
    return symbol;
}

ModuleMatrix modulesWithQuietZone(const BarcodeSymbol& symbol) {
    const ModuleMatrix& bars = symbol.modules;
    // Linear codes get no rows above or below, as their single row is stretched later.
    const int above = symbol.twoDimensional ? symbol.quietLeft : 0;
    ModuleMatrix padded;
    padded.width = bars.width + symbol.quietLeft + symbol.quietRight;
    padded.height = bars.height + 2 * above;
    padded.dark.assign(static_cast<std::size_t>(padded.width * padded.height), false);
    for (int y = 0; y < bars.height; ++y) {
        for (int x = 0; x < bars.width; ++x) {
            // A 21 x 21 QR code with 4 light modules around it becomes 29 x 29, and its module (0,
            // 0) lands at index 4 * 29 + 4 = 120.
            padded.dark[static_cast<std::size_t>((y + above) * padded.width + x + symbol.quietLeft)] =
                bars.at(x, y);
        }
    }
    return padded;
}

ModuleMatrix code128Modules(const QString& text) {
    // One row is enough: the element stretches it to the bar height.
    ModuleMatrix modules = modulesOf(ZXing::BarcodeFormat::Code128, text, 1);
    if (modules.height > 1) {
        modules.dark.resize(static_cast<std::size_t>(modules.width));
        modules.height = 1;
    }
    return modules;
}

ModuleMatrix qrModules(const QString& text) {
    return modulesOf(ZXing::BarcodeFormat::QRCode, text, 0);
}

}  // namespace nelvo::pdf
