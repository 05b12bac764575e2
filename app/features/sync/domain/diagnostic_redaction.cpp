/*
 * Replaces tokens, credentials, e-mail addresses and long numbers in a text while leaving ordinary
 * UUIDs readable. UUIDs are first swapped for placeholders, then the patterns run in a fixed
 * order, and the UUIDs are put back last.
 */
#include "features/sync/domain/diagnostic_redaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace nelvo {

namespace {

// The closing control character keeps index 1 from matching the start of index 10.
QString placeholder(qsizetype index) {
    return QStringLiteral("\x01UUID%1\x01").arg(index);
}

}  // namespace

QString redactDiagnosticText(const QString& input) {
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    static const QRegularExpression jwt(
        QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+"));
    static const QRegularExpression bearer(QStringLiteral("\\b(Bearer|Token)\\s+[^\\s,;\"']+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression query(
        QStringLiteral("\\b(token|access_token|password|secret|api_key|apikey|authorization)=[^&\\s#]*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"));
    // Needs at least nine characters from first to last digit: 12345678 stays, 123456789 is
    // replaced.
    static const QRegularExpression number(QStringLiteral("\\+?\\d[\\d \\-]{7,}\\d"));

    QString text = input;
    QStringList shielded;
    QRegularExpressionMatch m;
    qsizetype from = 0;
    // Without this step the number pattern would eat digit runs inside UUIDs. The search resumes
    // behind the placeholder: a UUID at 10 becomes seven characters, so it goes on at 17.
    while ((m = uuid.match(text, from)).hasMatch()) {
        const QString token = placeholder(shielded.size());
        shielded.push_back(m.captured(0));
        text.replace(m.capturedStart(0), m.capturedLength(0), token);
        from = m.capturedStart(0) + token.size();
    }
    text.replace(jwt, QStringLiteral("[redacted-token]"));
    text.replace(bearer, QStringLiteral("\\1 [redacted]"));
    text.replace(query, QStringLiteral("\\1=[redacted]"));
    text.replace(email, QStringLiteral("[redacted-email]"));
    text.replace(number, QStringLiteral("[redacted-number]"));
    // A UUID that was itself a bearer or query value went with its placeholder, so it finds no
    // match here and stays redacted.
    for (qsizetype i = 0; i < shielded.size(); ++i) {
        text.replace(placeholder(i), shielded[i]);
    }
    return text;
}

}  // namespace nelvo
