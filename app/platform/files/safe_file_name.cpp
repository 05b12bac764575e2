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
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList plain{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL")};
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
    for (const QChar c : name) {
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        cleaned.append(control || refused.contains(c) ? QChar(u'_') : c);
    }
    cleaned = trimDotsAndBlanks(cleaned);
    if (isReservedDeviceName(cleaned)) {
        cleaned.prepend(u'_');
    }
    cleaned = trimDotsAndBlanks(cutAtCharacterBoundary(cleaned, kMaxSafeFileNameLength));
    return cleaned.isEmpty() ? fallback : cleaned;
}

}  // namespace nelvo
