/*
 * Builds form checks as closures that trim the text, test it and return an error message, or none
 * when it passes. The closures share ownership of one message set, so they keep working after the
 * NelvoValidators that made them is gone. The format and size checks let a blank field pass, so a
 * mandatory field needs required joined to them through combine.
 */
#include "core/validation/nelvo_validators.h"

#include "core/text/numeric_text.h"
#include "core/text/unicode_trim.h"

#include <QRegularExpression>

#include <memory>

namespace nelvo {

namespace {

// None becomes an empty string, so the checks treat none, empty and all-blank input alike. For an
// all-blank text the first loop stops with begin equal to end, and the result is empty.
QString trimmed(const std::optional<QString>& text) {
    if (!text) {
        return QString();
    }
    qsizetype begin = 0;
    qsizetype end = text->size();
    while (begin < end && isUnicodeWhitespace(text->at(begin).unicode())) {
        ++begin;
    }
    while (end > begin && isUnicodeWhitespace(text->at(end - 1).unicode())) {
        --end;
    }
    return text->mid(begin, end - begin);
}

const QRegularExpression& emailPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[a-zA-Z0-9._%+\-]+@[a-zA-Z0-9.\-]+\.[a-zA-Z]{2,}$)"));
    return pattern;
}

const QRegularExpression& phoneCharactersPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(^\+?[\d\s\-().]+$)"));
    return pattern;
}

qsizetype asciiDigitCount(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            ++count;
        }
    }
    return count;
}

}  // namespace

// Each message function that a check may call must be set: calling an empty std::function throws,
// and a Validator must not.
NelvoValidators::NelvoValidators(ValidatorMessages messages)
    : messages_(std::make_shared<const ValidatorMessages>(std::move(messages))) {}

Validator NelvoValidators::required() const {
    return [messages = messages_](const std::optional<QString>& text) -> std::optional<QString> {
        if (trimmed(text).isEmpty()) {
            return messages->required();
        }
        return std::nullopt;
    };
}

Validator NelvoValidators::minLength() const {
    return [messages = messages_](const std::optional<QString>& text) -> std::optional<QString> {
        // The size counts UTF-16 units, so a lone character stored as a surrogate pair has size 2
        // and passes.
        if (trimmed(text).size() == 1) {
            return messages->minLength(2);
        }
        return std::nullopt;
    };
}

Validator NelvoValidators::maxLength(int maximum) const {
    return [messages = messages_, maximum](const std::optional<QString>& text) -> std::optional<QString> {
        if (trimmed(text).size() > maximum) {
            return messages->maxLength(maximum);
        }
        return std::nullopt;
    };
}

Validator NelvoValidators::email() const {
    return [messages = messages_](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = trimmed(text);
        if (!value.isEmpty() && !emailPattern().match(value).hasMatch()) {
            return messages->email();
        }
        return std::nullopt;
    };
}

Validator NelvoValidators::phone() const {
    return [messages = messages_](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = trimmed(text);
        if (value.isEmpty()) {
            return std::nullopt;
        }
        // The digit count comes first and decides which message shows: "12ab" has 2 digits and
        // gets the general phone message, while "1234567x" has 7 and reaches the character check.
        const qsizetype digits = asciiDigitCount(value);
        if (digits < 7 || digits > 15) {
            return messages->phone();
        }
        if (!phoneCharactersPattern().match(value).hasMatch()) {
            return messages->phoneInvalidChars();
        }
        return std::nullopt;
    };
}

Validator NelvoValidators::decimalRange() const {
    return [messages = messages_](const std::optional<QString>& text) -> std::optional<QString> {
        const QString value = trimmed(text);
        if (value.isEmpty()) {
            return std::nullopt;
        }
        // Finite decimal numbers only: "NaN" or "Infinity" are no price.
        const auto number = parseFiniteNumericText(value.toStdString());
        if (!number) {
            return messages->number();
        }
        if (*number < 0) {
            return messages->minValue(0);
        }
        // Places are counted in the text, not the parsed value, so trailing zeros count: "1.2345"
        // has 4 and passes, "1.50000" has 5 and fails though it equals 1.5.
        const qsizetype point = value.lastIndexOf(u'.');
        if (point >= 0 && value.size() - point - 1 > 4) {
            return messages->decimalPlaces(4);
        }
        return std::nullopt;
    };
}

// Order decides which message the user sees, since later validators do not run after a failure.
// Empty validators are skipped, and an empty list accepts any text.
Validator NelvoValidators::combine(std::vector<Validator> validators) {
    return
        [validators = std::move(validators)](const std::optional<QString>& text) -> std::optional<QString> {
            for (const Validator& validator : validators) {
                if (validator) {
                    if (auto message = validator(text)) {
                        return message;
                    }
                }
            }
            return std::nullopt;
        };
}

}  // namespace nelvo
