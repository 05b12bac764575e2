#pragma once

#include <QString>
#include <QStringList>

namespace nelvo {

// Resource paths of the embedded font files (the fonts.cmake build step puts them there).
QStringList nelvoFontAssetPaths();

// Qt's name for the Arabic face, as its font files declare it.
inline constexpr const char* kArabicFontFileFamily = "IBM Plex Sans Arabic";

struct NelvoFontRegistration {
    QStringList families;  // the families Qt now knows from the embedded files
    QStringList failed;    // asset paths that did not load
};

// Registers the embedded fonts with Qt once (later calls return the first result) and maps the
// family names the theme uses onto them: "IBMPlexSansArabic" is the Arabic face, and Inter text
// that holds Arabic letters falls back to it.
const NelvoFontRegistration& registerNelvoFonts();

}  // namespace nelvo
