/*
 * Supplies the fonts and pictures of printed documents from Qt resources, behind two replaceable
 * loader functions. A font that fails to load raises PrintAssetError, whereas a missing picture is
 * just an empty result the caller can do without.
 */
#include "services/print_assets.h"

#include <QFontDatabase>
#include <QHash>

namespace nelvo {

namespace {

// Assets are Qt resources under their own paths (":/assets/...").
QString resourcePath(const QString& assetPath) {
    return QStringLiteral(":/") + assetPath;
}

QString bundledFont(const QString& assetPath) {
    // Registered once per process: Qt keeps every added font until the application ends.
    static QHash<QString, QString> families;
    // A hit skips registration, so repeated documents don't add the same font again. Failures are
    // not stored, and a later call tries afresh.
    if (const auto it = families.constFind(assetPath); it != families.cend()) {
        return *it;
    }
    const int id = QFontDatabase::addApplicationFont(resourcePath(assetPath));
    // Qt reports a failed registration as -1, which has no families to ask for.
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        throw PrintAssetError("the font asset " + assetPath.toStdString() + " could not be loaded");
    }
    families.insert(assetPath, names.front());
    return names.front();
}

std::optional<QImage> bundledImage(const QString& assetPath) {
    QImage picture(resourcePath(assetPath));
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace

PrintAssets PrintAssets::bundled() {
    return PrintAssets{bundledFont, bundledImage};
}

pdf::FontFamilies loadPrintFonts(const PrintAssets& assets, bool arabic) {
    // Both regular faces are loaded whatever the language, because the second one serves as
    // fallback for mixed text.
    const QString latin = assets.loadFont(kLatinFontAsset);
    const QString arabicFamily = assets.loadFont(kArabicFontAsset);
    assets.loadFont(arabic ? kArabicBoldFontAsset : kLatinBoldFontAsset);
    return arabic ? pdf::FontFamilies{arabicFamily, latin} : pdf::FontFamilies{latin, arabicFamily};
}

}  // namespace nelvo
