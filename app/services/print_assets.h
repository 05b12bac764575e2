#pragma once

#include "services/pdf/pdf_layout.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace nelvo {

// A font the PDFs need cannot be loaded.
class PrintAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const QString kLatinFontAsset = QStringLiteral("assets/fonts/Inter-Regular.otf");
inline const QString kLatinBoldFontAsset = QStringLiteral("assets/fonts/Inter-Bold.otf");
inline const QString kArabicFontAsset = QStringLiteral("assets/fonts/IBMPlexSansArabic-Regular.ttf");
inline const QString kArabicBoldFontAsset = QStringLiteral("assets/fonts/IBMPlexSansArabic-Bold.ttf");
inline const QString kWordmarkEnAsset = QStringLiteral("assets/branding/wordmarks/wordmark-en.png");
inline const QString kWordmarkArAsset = QStringLiteral("assets/branding/wordmarks/wordmark-ar.png");

// How printing reaches the application's bundled files; tests replace either loader.
struct PrintAssets {
    // The family name of the font in the asset, registered with Qt; PrintAssetError when the asset
    // is missing or not a font.
    std::function<QString(const QString& assetPath)> loadFont;
    // The picture in the asset; nothing when it is missing or does not decode.
    std::function<std::optional<QImage>(const QString& assetPath)> loadImage;

    static PrintAssets bundled();
};

// The two font families of a document: the Arabic face first for Arabic, the Latin face first
// otherwise, the other one as fallback. Loads the regular and bold files of both.
pdf::FontFamilies loadPrintFonts(const PrintAssets& assets, bool arabic);

}  // namespace nelvo
