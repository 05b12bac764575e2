/*
 * Converts between location text and a decoded path with its query list, and supplies the percent
 * coding both directions need. Parsing cuts the fragment, splits off the query, then decodes each
 * piece on its own, so an escaped "&" or "=" cannot act as a separator. Paths and query parts are
 * decoded by different rules: a path keeps two escapes and leaves "+" alone.
 */
#include "core/router/location.h"

#include <QByteArray>
#include <QUrl>

namespace nelvo {

namespace {

bool isUnreservedInComponent(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        return true;
    }
    switch (c) {
        case '-':
        case '_':
        case '.':
        case '!':
        case '~':
        case '*':
        case '\'':
        case '(':
        case ')':
            return true;
        default:
            return false;
    }
}

// The plus signs go first, while an escaped plus is still "%2B": "a+b%2Bc" becomes "a b+c". After
// decoding, the two could not be told apart.
QString decodeQueryPart(QString text) {
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return decodeUriComponent(text);
}

}  // namespace

QString encodeUriComponent(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    // Three characters per byte is the most an escape takes, so the string never has to grow.
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        if (isUnreservedInComponent(c)) {
            out += QLatin1Char(c);
        } else {
            // A plain char may be signed, and a negative value would index outside kHex. "é" is
            // the bytes C3 A9 and comes out as "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(kHex[byte >> 4]);
            out += QLatin1Char(kHex[byte & 0x0F]);
        }
    }
    return out;
}

QString decodeUriComponent(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

namespace {

// The path decoded except for "%2F" and "%25": an encoded "/" stays inside its segment (an id
// "a/../roles" is one segment, not three), and "%25" stays so that it is not read as the start of
// such an escape. Route parameters decode what is left.
QString decodePath(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Both digits must lie within the text and be hexadecimal; otherwise low stays -1 and the
        // "%" is copied as it is, as in "50%" or "%zz".
        const int high = c == '%' && i + 2 < bytes.size() ? hexValue(bytes[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(bytes[i + 2]) : -1;
        if (low < 0) {
            out.append(c);
            continue;
        }
        const int value = high * 16 + low;
        // Both escapes are written back in one spelling, so "%2f" and "%2F" give the same path.
        // Another escape becomes its byte: "%20" is 2 * 16 + 0 = 32, a blank.
        if (value == '/' || value == '%') {
            out.append('%').append(value == '/' ? "2F" : "25");
        } else {
            out.append(char(value));
        }
        // Skips the two digits; the loop's own step passes the "%".
        i += 2;
    }
    // UTF-8 is read only after all bytes are gathered, because one character may span several
    // escapes.
    return QString::fromUtf8(out);
}

}  // namespace

Location Location::parse(const QString& text) {
    Location location;
    QString rest = text;
    // Cut before looking for "?", so "/a#b?c=1" has the path "/a" and no query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        rest.truncate(hash);
    }
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString path = question >= 0 ? rest.left(question) : rest;
    location.path = path.isEmpty() ? QStringLiteral("/") : decodePath(path);
    if (question >= 0) {
        // Empty pairs are dropped: "a=1&&b=2" gives two parameters.
        const QStringList pairs = rest.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& pair : pairs) {
            // Only the first "=" separates, so "a=b=c" has the value "b=c". A name without "=" is
            // kept with an empty value.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString name = decodeQueryPart(eq >= 0 ? pair.left(eq) : pair);
            const QString value = eq >= 0 ? decodeQueryPart(pair.mid(eq + 1)) : QString();
            location.query.append({name, value});
        }
    }
    return location;
}

QString Location::toString() const {
    if (query.isEmpty()) {
        return path;
    }
    QString out = path + QLatin1Char('?');
    for (qsizetype i = 0; i < query.size(); ++i) {
        if (i > 0) {
            out += QLatin1Char('&');
        }
        out += encodeUriComponent(query[i].first) + QLatin1Char('=') + encodeUriComponent(query[i].second);
    }
    return out;
}

// With a repeated name the first value wins; a present but empty parameter still returns a value,
// unlike a missing one.
std::optional<QString> Location::queryValue(const QString& name) const {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace nelvo
