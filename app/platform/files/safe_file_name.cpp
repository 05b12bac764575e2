#include "platform/files/safe_file_name.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace nelvo {

namespace {

QString trimDotsAndBlanks(const QString& name) {
    qsizetype start = 0;
    qsizetype end = name.size();
    const auto droppable = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (start < end && droppable(name[start])) {
        ++start;
    }
    while (end > start && droppable(name[end - 1])) {
        --end;
    }
    return name.mid(start, end - start);
}

}  // namespace

QString cutAtCharacterBoundary(const QString& name, qsizetype maxLength) {
    if (name.size() <= maxLength) {
        return name;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    graphemes.setPosition(int(maxLength));
    if (!graphemes.isAtBoundary()) {
        graphemes.toPreviousBoundary();
    }
    return name.left(std::max<qsizetype>(graphemes.position(), 0));
}

bool isReservedDeviceName(const QString& name) {
    // Windows ignores what follows the first dot and blanks before it: "CON .txt" is CON.
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList plain{
        QStringLiteral("CON"),    QStringLiteral("PRN"),     QStringLiteral("AUX"),   QStringLiteral("NUL"),
        QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"), QStringLiteral("CLOCK$")};
    if (plain.contains(stem)) {
        return true;
    }
    if (stem.size() != 4 ||
        !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))) {
        return false;
    }
    const QChar last = stem[3];
    return (last >= u'0' && last <= u'9') || last == QChar(0x00B9) || last == QChar(0x00B2) ||
           last == QChar(0x00B3);
}

QString safeFileName(const QString& name, const QString& fallback) {
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString cleaned;
    cleaned.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            cleaned.append(c);
            cleaned.append(name[++i]);
            continue;
        }
        // A surrogate on its own is no character: no file system takes it as part of a name.
        const bool unusable = c.isSurrogate() || c.category() == QChar::Other_Control ||
                              c.category() == QChar::Other_Format || refused.contains(c);
        cleaned.append(unusable ? QChar(u'_') : c);
    }
    // Cut before the device check, and trimmed after every cut: a name cut or trimmed down to a
    // device name must still get its "_".
    cleaned = trimDotsAndBlanks(cutAtCharacterBoundary(trimDotsAndBlanks(cleaned), kMaxSafeFileNameLength));
    if (isReservedDeviceName(cleaned)) {
        cleaned = trimDotsAndBlanks(cutAtCharacterBoundary(u'_' + cleaned, kMaxSafeFileNameLength));
    }
    return cleaned.isEmpty() ? fallback : cleaned;
}

}  // namespace nelvo
