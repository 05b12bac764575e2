/*
 * Reads locale tags into language, script and country codes and writes them back in one normal
 * form. All ways in end in parse(), so the case rules hold for platform locales too. It checks
 * only the shape of the codes, not whether they exist, and never fails: what does not fit is
 * dropped.
 */
#include "l10n/app_locale.h"

#include <QList>
#include <QLocale>

namespace nelvo {

namespace {

// ASCII letters only; an empty part is refused, as the loop alone would let it pass.
bool allLetters(QStringView part) {
    for (QChar c : part) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z')) {
            return false;
        }
    }
    return !part.isEmpty();
}

bool allDigits(QStringView part) {
    for (QChar c : part) {
        if (!(c >= u'0' && c <= u'9')) {
            return false;
        }
    }
    return !part.isEmpty();
}

}  // namespace

AppLocale AppLocale::parse(QStringView tag) {
    AppLocale locale;
    // "de_DE.UTF-8" and "sr_RS@latin" carry an encoding or variant after the codes.
    qsizetype end = tag.size();
    for (qsizetype i = 0; i < tag.size(); ++i) {
        if (tag[i] == u'.' || tag[i] == u'@') {
            end = i;
            break;
        }
    }
    QList<QStringView> pieces;
    qsizetype start = 0;
    // Runs one step past the last character so that the final piece is closed too. The test for
    // end comes first, which keeps tag[i] from being read out of range.
    for (qsizetype i = 0; i <= end; ++i) {
        if (i == end || tag[i] == u'_' || tag[i] == u'-') {
            pieces.append(tag.mid(start, i - start));
            start = i + 1;
        }
    }
    // There is at least one piece, even for an empty tag, so front() is valid; the language is
    // then empty.
    locale.languageCode = pieces.front().toString().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringView piece = pieces[i];
        // A script counts only before any country, and the first match of each kind wins:
        // "en_US_GB" keeps "US".
        if (locale.scriptCode.isEmpty() && locale.countryCode.isEmpty() && piece.size() == 4 &&
            allLetters(piece)) {
            locale.scriptCode = piece.left(1).toString().toUpper() + piece.mid(1).toString().toLower();
        } else if (locale.countryCode.isEmpty() &&
                   ((piece.size() == 2 && allLetters(piece)) || (piece.size() == 3 && allDigits(piece)))) {
            locale.countryCode = piece.toString().toUpper();
        }
    }
    return locale;
}

AppLocale AppLocale::fromQLocale(const QLocale& locale) {
    // name() holds the language and the country only, as a platform reports them; the script Qt
    // infers for every locale is not something the user chose.
    return parse(locale.name());
}

AppLocale AppLocale::system() {
    return fromQLocale(QLocale::system());
}

QString AppLocale::toString() const {
    QString out = languageCode;
    // The fixed order puts the script before the country, and skipping empty parts avoids a double
    // underscore.
    for (const QString* part : {&scriptCode, &countryCode}) {
        if (!part->isEmpty()) {
            out += u'_';
            out += *part;
        }
    }
    return out;
}

}  // namespace nelvo
