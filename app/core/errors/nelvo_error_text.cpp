/*
 * Words an error by a chain of tests in which the first match wins. An exception_ptr is rethrown
 * to find its type: a REST error is worded by code or status, another std::exception by its what()
 * text. That text is tried for a leading status, then for words of network and database faults,
 * then for the shape of a technical dump; what is left is shown, translated when the catalogue
 * knows it. One text can fit several tests, so their order decides the result.
 */
#include "core/errors/nelvo_error_text.h"

#include "core/errors/nelvo_api_exception.h"
#include "l10n/inline_translation_map.h"

#include <QRegularExpression>

namespace nelvo {

namespace {

// "NelvoApiException(409, ..." or "HTTP 409 ..." at the very start: the forms this system writes.
std::optional<int> legacyStatusCode(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(?:NelvoApiException\\(|HTTP )(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int status = match.captured(1).toInt(&ok);
    // toInt fails on a number too large for int; the text then counts as having no status.
    return ok ? std::optional<int>(status) : std::nullopt;
}

bool containsAny(const QString& text, std::initializer_list<const char*> markers) {
    for (const char* marker : markers) {
        if (text.contains(QLatin1String(marker))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString NelvoErrorText::of(const QObject* context, const std::exception_ptr& error) {
    return forL10n(currentErrorTexts(context), error);
}

QString NelvoErrorText::forStatus(const ErrorTexts& texts, std::optional<int> status) {
    if (!status) {
        return texts.errorGeneral;
    }
    switch (*status) {
        case 401:
            return texts.errorSessionExpired;
        case 403:
            return texts.errorPermissionDenied;
        case 404:
            return texts.errorNotFound;
        case 409:
            return texts.errorConflict;
        case 422:
            return texts.errorValidationFailed;
        default:
            // 503 gives the server sentence, 418 the general one.
            return *status >= 500 ? texts.errorServerError : texts.errorGeneral;
    }
}

QString NelvoErrorText::forL10n(const ErrorTexts& texts, const std::exception_ptr& error) {
    if (!error) {
        return texts.errorGeneral;
    }
    try {
        std::rethrow_exception(error);
    } catch (const NelvoApiException& api) {
        // A time-out mapped from the HTTP client has no status, so it is picked out by its code. A
        // connection_error without status gets the general sentence from forStatus.
        if (api.code() == QStringLiteral("connection_timeout")) {
            return texts.errorTimeout;
        }
        return forStatus(texts, api.statusCode());
    } catch (const std::exception& e) {
        return forText(texts, QString::fromUtf8(e.what()));
    } catch (...) {
        return texts.errorGeneral;
    }
}

QString NelvoErrorText::forText(const ErrorTexts& texts, const QString& errorText) {
    const QString text = errorText.trimmed();
    if (text.isEmpty()) {
        return texts.errorGeneral;
    }
    // Has to come before the dump test: "NelvoApiException(409, ..." also fits the pattern of a
    // type name with a bracket and would get the general sentence instead of the conflict one.
    if (const auto status = legacyStatusCode(text)) {
        return forStatus(texts, status);
    }
    const QString lower = text.toLower();
    // The markers are in lower case to match the lowered text. "SocketException(...)" would fit
    // the dump test too, so this one runs first.
    if (containsAny(lower, {"timeoutexception", "timed out", "socketexception", "connection refused",
                            "failed host lookup", "network is unreachable"})) {
        return texts.errorTimeout;
    }
    if (containsAny(lower, {"sqlstate", "sqliteexception", "postgrestexception", "database"})) {
        return texts.errorServerError;
    }
    if (looksLikeTechnicalDump(text)) {
        return texts.errorGeneral;
    }
    if (texts.catalogue != nullptr) {
        const auto& known = inlineTranslationMap();
        // Looked up by the trimmed text in its own case; the value found is a pointer to the
        // catalogue method that returns the translation.
        if (const auto found = known.constFind(QStringView(text)); found != known.constEnd()) {
            return (texts.catalogue->*found.value())();
        }
    }
    return text;
}

bool NelvoErrorText::looksLikeTechnicalDump(const QString& text) {
    // A text of exactly 240 UTF-16 units still passes.
    if (text.size() > 240) {
        return true;
    }
    static const QRegularExpression typeNameOnly(QStringLiteral("^[A-Za-z]+(?:Exception|Error)$"));
    // Not anchored, so a type name followed by a bracket counts anywhere in the text, while the
    // pattern above needs the name alone.
    static const QRegularExpression typeNameCall(QStringLiteral("[A-Za-z]+(?:Exception|Error)\\("));
    if (typeNameOnly.match(text).hasMatch() || typeNameCall.match(text).hasMatch()) {
        return true;
    }
    if (text.contains(QLatin1String("#0 ")) || text.contains(QLatin1String("at package:")) ||
        text.contains(QLatin1String(".cpp:")) || text.contains(QLatin1String(".h:"))) {
        return true;
    }
    return text.contains(QLatin1String("Connection:")) && text.contains(QLatin1String("Host:"));
}

}  // namespace nelvo
