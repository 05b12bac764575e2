#include "services/pdf/pdf_symbols.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <stdexcept>

namespace nelvo::pdf {

namespace {

ModuleMatrix modulesOf(ZXing::BarcodeFormat format, const QString& text, int height) {
    if (text.isEmpty()) {
        throw std::invalid_argument("an empty text has no symbol");
    }
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(0);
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

}  // namespace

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
