/*
 * Decides by name alone whether a value is secret, and blanks such values in query text.
 * redactQuerySecrets cuts out each parameter name, decodes it for the check and asks isSecretName,
 * which splits it at brackets and tests every part in normalised form until one matches. The
 * functions share constant tables and no mutable state.
 */
#include "core/logging/secret_names.h"

#include <algorithm>
#include <cctype>

namespace nelvo {

namespace {

// Written without separators: names are compared after dropping them.
constexpr std::string_view kSecretSuffixes[] = {
    "token",         "password",      "passwordconfirmation", "passcode", "secret",
    "authorization", "apikey",        "activationcode",       "cookie",   "authorizationcode",
    "privatekey",    "encryptionkey", "databasekey",          "rawkey",
};
// Too short to match as an ending: "idempotency_key" and "spin" are no secrets.
constexpr std::string_view kSecretWholeNames[] = {"key", "pin"};

// "X-Api-Key" becomes "xapikey", which then ends in the listed "apikey".
std::string normalised(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // The unsigned type matters: std::tolower is undefined for the negative values a plain char
    // can have.
    for (const unsigned char c : name) {
        if (c != '_' && c != '-' && c != '.' && c != ' ') {
            out.push_back(static_cast<char>(std::tolower(c)));
        }
    }
    return out;
}

bool isSecretPart(std::string_view part) {
    const std::string name = normalised(part);
    if (name.empty()) {
        return false;
    }
    if (std::find(std::begin(kSecretWholeNames), std::end(kSecretWholeNames), name) !=
        std::end(kSecretWholeNames)) {
        return true;
    }
    return std::any_of(std::begin(kSecretSuffixes), std::end(kSecretSuffixes), [&](std::string_view suffix) {
        // The length test comes first because the sizes are unsigned: for a name shorter than the
        // suffix the subtraction would wrap round.
        return name.size() >= suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "%5F" becomes 5 * 16 + 15 = 95, the underscore, which normalised() later drops. A "%" without
// two hex digits behind it stays as it is, and "+" reads as a blank.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Together with the loop's own increment this steps over all three characters of
                // the escape.
                i += 2;
                continue;
            }
        }
        out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

bool endsQueryValue(char c) {
    return c == '&' || c == '#' || c == '"' || c == '\'' || std::isspace(static_cast<unsigned char>(c));
}

bool endsQueryName(char c) {
    return c == '=' || endsQueryValue(c) || c == '?';
}

}  // namespace

bool isSecretName(std::string_view name) {
    // "filter[password]" is the parts "filter" and "password".
    std::size_t start = 0;
    // A name that ends in "]" brings start up to name.size(); substr accepts that position and
    // gives an empty part, which isSecretPart turns down.
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("[]", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (isSecretPart(part)) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// Copies the text and treats what follows a "?" or "&" as a possible parameter:
// "?token=abc&page=2" becomes "?token=[REDACTED]&page=2".
std::string redactQuerySecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        out.push_back(c);
        ++i;
        if (c != '?' && c != '&') {
            continue;
        }
        std::size_t nameEnd = i;
        while (nameEnd < text.size() && !endsQueryName(text[nameEnd])) {
            ++nameEnd;
        }
        // Without a name and its "=" nothing is consumed: i still stands behind the separator, so
        // the outer loop copies these characters one by one and sees any "?" or "&" among them.
        if (nameEnd == i || nameEnd >= text.size() || text[nameEnd] != '=') {
            continue;
        }
        std::size_t valueEnd = nameEnd + 1;
        while (valueEnd < text.size() && !endsQueryValue(text[valueEnd])) {
            ++valueEnd;
        }
        const std::string_view name = text.substr(i, nameEnd - i);
        out.append(name);
        out.push_back('=');
        // Only the check sees the decoded name; the output keeps the spelling of the input.
        if (isSecretName(percentDecoded(name))) {
            out.append(kRedacted);
        } else {
            out.append(text.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        }
        // The character that ended the value is left for the next round, where an "&" is copied
        // and opens the next parameter.
        i = valueEnd;
    }
    return out;
}

}  // namespace nelvo
