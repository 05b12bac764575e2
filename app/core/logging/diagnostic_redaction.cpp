#include "core/logging/diagnostic_redaction.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace nelvo {

namespace {

// UUIDs are hidden behind markers while the other rules run, so their digit groups never read as
// phone or card numbers. The marker's delimiter is a private-use character the text does not
// contain, so nothing the user typed can pose as a marker and pull a shielded value elsewhere.
std::optional<QChar> delimiterAbsentFrom(const QString& text) {
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c) {
        if (!text.contains(QChar(c))) {
            return QChar(c);
        }
    }
    return std::nullopt;
}

// The text with every match of `pattern` replaced by what `replacement` makes of it.
template <class Replacement>
QString replaceEach(const QString& text, const QRegularExpression& pattern, Replacement replacement) {
    QString result;
    qsizetype copied = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(copied, m.capturedStart(0) - copied);
        result += replacement(m);
        copied = m.capturedEnd(0);
    }
    result += QStringView(text).mid(copied);
    return result;
}

}  // namespace

QString redactDiagnosticText(const QString& input) {
    static const QRegularExpression uuid(
        QStringLiteral("\\b[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\b"));
    static const QRegularExpression jwt(
        QStringLiteral("\\beyJ[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+"));
    static const QRegularExpression bearer(QStringLiteral("\\b(Bearer|Token)\\s+[A-Za-z0-9._~+/=|-]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression query(
        QStringLiteral("\\b(token|access_token|password|secret|api_key|apikey|authorization)=([^&\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    static const QRegularExpression number(QStringLiteral("\\+?\\d[\\d -]{7,}\\d"));

    QString text = input;
    QStringList shielded;
    // Without a free delimiter (a text holding every private-use character) UUIDs are not shielded:
    // they may then be masked as numbers, which hides more, never less.
    const std::optional<QChar> delimiter = delimiterAbsentFrom(text);
    if (delimiter) {
        text = replaceEach(text, uuid, [&](const QRegularExpressionMatch& m) {
            const QString marker = *delimiter + QString::number(shielded.size()) + *delimiter;
            shielded.push_back(m.captured(0));
            return marker;
        });
    }
    text.replace(jwt, QStringLiteral("[redacted-token]"));
    text.replace(bearer, QStringLiteral("\\1 [redacted]"));
    text.replace(query, QStringLiteral("\\1=[redacted]"));
    text.replace(email, QStringLiteral("[redacted-email]"));
    text.replace(number, QStringLiteral("[redacted-number]"));
    if (!delimiter || shielded.isEmpty()) {
        return text;
    }
    const QRegularExpression marker(QRegularExpression::escape(QString(*delimiter)) +
                                    QStringLiteral("(\\d+)") +
                                    QRegularExpression::escape(QString(*delimiter)));
    return replaceEach(text, marker, [&](const QRegularExpressionMatch& m) {
        bool ok = false;
        const qsizetype index = m.captured(1).toLongLong(&ok);
        // Only markers made above carry the delimiter, so every index is one of the list's.
        return ok && index >= 0 && index < shielded.size() ? shielded[index] : QString();
    });
}

}  // namespace nelvo
