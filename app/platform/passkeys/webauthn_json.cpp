/*
 * Turns WebAuthn option JSON into typed requests for the system prompt, and the prompt's results
 * back into response JSON. Both request readers first unwrap the options, then check and decode
 * each member through small helpers that throw WebAuthnRequestError. They also build the client
 * data text, which travels in the request as clientDataJson. The caller must hand that same text
 * to the matching response writer, since the authenticator's answer is bound to its exact bytes.
 */
#include "platform/passkeys/webauthn_json.h"

namespace nelvo {

namespace {

// A character's position is its 6-bit value, so this order must agree with sextetOf().
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps a character to 0..63, or -1 if it is in neither alphabet. Standard base64's '+' and '/' are
// accepted beside '-' and '_', so decoding is more lenient than encoding.
int sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-' || c == '+') {
        return 62;
    }
    if (c == '_' || c == '/') {
        return 63;
    }
    return -1;
}

// The result refers into `options` and is not a copy, so `options` must outlive it.
const Json& publicKeyOf(const Json& options) {
    if (!options.is_object()) {
        throw WebAuthnRequestError("The passkey options are not an object.");
    }
    const auto wrapped = options.find("publicKey");
    if (wrapped != options.end()) {
        if (!wrapped->is_object()) {
            throw WebAuthnRequestError("The passkey options' \"publicKey\" is not an object.");
        }
        return *wrapped;
    }
    return options;
}

// A null member is treated like an absent one: it throws if required, otherwise yields the
// fallback. An empty string is returned as it is, which is why the callers check the relying party
// id for emptiness themselves.
std::string textOf(const Json& object, const char* name, const std::string& fallback, bool required) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        if (required) {
            throw WebAuthnRequestError(std::string("The passkey options have no \"") + name + "\".");
        }
        return fallback;
    }
    if (!found->is_string()) {
        throw WebAuthnRequestError(std::string("The passkey options' \"") + name + "\" is not text.");
    }
    return found->get<std::string>();
}

WebAuthnBytes bytesOf(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        throw WebAuthnRequestError(std::string("The passkey options have no \"") + name + "\" in base64url.");
    }
    auto bytes = base64UrlDecode(found->get<std::string>());
    if (!bytes) {
        throw WebAuthnRequestError(std::string("The passkey options' \"") + name + "\" is not base64url.");
    }
    return *bytes;
}

// Milliseconds, held between 1000 and 600000, with 60000 when absent or not a number: 500 becomes
// 1000, 45000 stays, 900000 becomes 600000. The negated comparison also catches NaN, and the cast
// runs only on values that fit.
std::uint32_t timeoutOf(const Json& object) {
    const auto found = object.find("timeout");
    if (found == object.end() || !found->is_number()) {
        return 60000;
    }
    const double ms = found->get<double>();
    // A prompt that cannot be seen or one left open for hours helps nobody.
    if (!(ms >= 1000)) {
        return 1000;
    }
    return ms > 600000 ? 600000 : static_cast<std::uint32_t>(ms);
}

// An absent or null list gives an empty result, but one entry with a missing or undecodable id
// rejects the whole request. Transports are optional: anything there that isn't text is skipped
// without an error.
std::vector<WebAuthnCredentialRef> credentialsOf(const Json& object, const char* name) {
    std::vector<WebAuthnCredentialRef> refs;
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return refs;
    }
    if (!found->is_array()) {
        throw WebAuthnRequestError(std::string("The passkey options' \"") + name + "\" is not a list.");
    }
    for (const Json& entry : *found) {
        if (!entry.is_object()) {
            throw WebAuthnRequestError(std::string("An entry of \"") + name + "\" is not an object.");
        }
        WebAuthnCredentialRef ref{bytesOf(entry, "id"), {}};
        if (const auto transports = entry.find("transports");
            transports != entry.end() && transports->is_array()) {
            for (const Json& t : *transports) {
                if (t.is_string()) {
                    ref.transports.push_back(t.get<std::string>());
                }
            }
        }
        refs.push_back(std::move(ref));
    }
    return refs;
}

// Builds the text that the authenticator's answer is bound to through its hash. Serializing it a
// second time could change the bytes, so it is made once and kept as a string. The challenge is
// encoded again from its decoded bytes, so it comes out as unpadded base64url even if it arrived
// padded.
std::string clientDataOf(const char* type, const WebAuthnBytes& challenge, const std::string& rpId) {
    Json data = Json::object();
    data["type"] = type;
    data["challenge"] = base64UrlEncode(challenge);
    data["origin"] = webAuthnOriginOf(rpId);
    data["crossOrigin"] = false;
    return data.dump();
}

WebAuthnBytes bytesOfText(const std::string& text) {
    return WebAuthnBytes(text.begin(), text.end());
}

}  // namespace

// Every 3 bytes become 4 characters, and a tail of 1 or 2 bytes becomes 2 or 3 without '='
// padding. The reserved size matches: 1 byte gives (4 + 2) / 3 = 2, and 2 bytes give 10 / 3 = 3.
std::string base64UrlEncode(const WebAuthnBytes& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Adding to `i` rather than subtracting from the unsigned size avoids wrapping around when
    // there are fewer than 2 bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    if (i + 1 == bytes.size()) {
        // The lone byte fills one character and the top 2 bits of the next, the rest being zero:
        // 0xFF gives 63 and 48, so "_w".
        const std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
    }
    return out;
}

// Padding is stripped only at the end; a '=' elsewhere fails in sextetOf(). Empty text decodes to
// an empty byte list, which is not the same as nullopt.
std::optional<WebAuthnBytes> base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // One character left over carries 6 bits, too few for a byte, so no encoding has this length.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    WebAuthnBytes out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = sextetOf(c);
        if (v < 0) {
            return std::nullopt;
        }
        // `bits` counts the bits not yet written out. For "_w" the buffer reaches 63 * 64 + 48 =
        // 4080 with 12 bits; shifting right by 4 gives 255, and the 4 bits left over are dropped.
        // Older bits that shift out of the top were already written.
        buffer = (buffer << 6) | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t((buffer >> bits) & 0xff));
        }
    }
    return out;
}

std::string webAuthnOriginOf(const std::string& rpId) {
    return "https://" + rpId;
}

WebAuthnCreationRequest webAuthnCreationRequestOf(const Json& options) {
    const Json& key = publicKeyOf(options);
    WebAuthnCreationRequest request;
    const auto rp = key.find("rp");
    if (rp == key.end() || !rp->is_object()) {
        throw WebAuthnRequestError("The passkey options have no \"rp\".");
    }
    request.rpId = textOf(*rp, "id", {}, true);
    if (request.rpId.empty()) {
        throw WebAuthnRequestError("The passkey options' \"rp\" has an empty \"id\".");
    }
    // Display texts fall back step by step: the party's name to its id, and below, the user's
    // displayName to the name.
    request.rpName = textOf(*rp, "name", request.rpId, false);
    const auto user = key.find("user");
    if (user == key.end() || !user->is_object()) {
        throw WebAuthnRequestError("The passkey options have no \"user\".");
    }
    request.userId = bytesOf(*user, "id");
    request.userName = textOf(*user, "name", {}, true);
    request.userDisplayName = textOf(*user, "displayName", request.userName, false);
    // The challenge isn't stored in the request by itself; it reaches the prompt inside the client
    // data built at the end.
    const WebAuthnBytes challenge = bytesOf(key, "challenge");
    if (const auto params = key.find("pubKeyCredParams"); params != key.end() && params->is_array()) {
        for (const Json& p : *params) {
            // Entries of another type or without an integer algorithm are skipped, and the order
            // of the rest is kept. The request fails only if none remain.
            if (p.is_object() && p.value("type", std::string()) == "public-key" && p.contains("alg") &&
                p["alg"].is_number_integer()) {
                request.algorithms.push_back(p["alg"].get<std::int32_t>());
            }
        }
    }
    if (request.algorithms.empty()) {
        throw WebAuthnRequestError("The passkey options offer no public-key algorithm.");
    }
    request.timeoutMs = timeoutOf(key);
    request.exclude = credentialsOf(key, "excludeCredentials");
    if (const auto selection = key.find("authenticatorSelection");
        selection != key.end() && selection->is_object()) {
        request.attachment = textOf(*selection, "authenticatorAttachment", {}, false);
        // The boolean only picks the default: with requireResidentKey true and no residentKey the
        // result is "required", while an explicit residentKey of "discouraged" wins over it.
        const bool requireResident = selection->value("requireResidentKey", false);
        request.residentKey =
            textOf(*selection, "residentKey", requireResident ? "required" : "preferred", false);
        request.userVerification = textOf(*selection, "userVerification", "preferred", false);
    }
    request.attestation = textOf(key, "attestation", "none", false);
    request.clientDataJson = clientDataOf("webauthn.create", challenge, request.rpId);
    return request;
}

// Here the relying party id is a plain member of the options, not nested in "rp" as it is for
// creation. A missing allowCredentials leaves `allow` empty, so the request names no particular
// credential.
WebAuthnAssertionRequest webAuthnAssertionRequestOf(const Json& options) {
    const Json& key = publicKeyOf(options);
    WebAuthnAssertionRequest request;
    request.rpId = textOf(key, "rpId", {}, true);
    if (request.rpId.empty()) {
        throw WebAuthnRequestError("The passkey options have an empty \"rpId\".");
    }
    const WebAuthnBytes challenge = bytesOf(key, "challenge");
    request.timeoutMs = timeoutOf(key);
    request.allow = credentialsOf(key, "allowCredentials");
    request.userVerification = textOf(key, "userVerification", "preferred", false);
    request.clientDataJson = clientDataOf("webauthn.get", challenge, request.rpId);
    return request;
}

Json webAuthnRegistrationJson(const WebAuthnCreated& created, const std::string& clientDataJson) {
    const std::string id = base64UrlEncode(created.credentialId);
    Json response = Json::object();
    response["clientDataJSON"] = base64UrlEncode(bytesOfText(clientDataJson));
    response["attestationObject"] = base64UrlEncode(created.attestationObject);
    response["transports"] = created.transports;
    Json out = Json::object();
    // The JSON form carries the credential id under both names, each as the same base64url text.
    out["id"] = id;
    out["rawId"] = id;
    out["type"] = "public-key";
    out["response"] = std::move(response);
    out["authenticatorAttachment"] = created.platform ? "platform" : "cross-platform";
    out["clientExtensionResults"] = Json::object();
    return out;
}

Json webAuthnAssertionJson(const WebAuthnAsserted& asserted, const std::string& clientDataJson) {
    const std::string id = base64UrlEncode(asserted.credentialId);
    Json response = Json::object();
    response["clientDataJSON"] = base64UrlEncode(bytesOfText(clientDataJson));
    response["authenticatorData"] = base64UrlEncode(asserted.authenticatorData);
    response["signature"] = base64UrlEncode(asserted.signature);
    // An authenticator may return no user handle; that is written as JSON null, not as an empty
    // string.
    response["userHandle"] =
        asserted.userHandle.empty() ? Json() : Json(base64UrlEncode(asserted.userHandle));
    Json out = Json::object();
    out["id"] = id;
    out["rawId"] = id;
    out["type"] = "public-key";
    out["response"] = std::move(response);
    out["clientExtensionResults"] = Json::object();
    return out;
}

}  // namespace nelvo
