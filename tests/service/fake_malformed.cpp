/*
 * Makes broken variants of a valid JSON body and hands each to a callback, with one defect at a
 * time. For {"a": [1, 2, 3]} it visits /a, /a/0 and /a/1, sends 11 variants for each, then 10
 * wrong whole bodies: 43 calls.
 */
#include "fake_malformed.h"

#include <string>

namespace nelvo::test {

std::vector<Json> fakeWrongValues() {
    Json deep = Json::array();
    for (int i = 0; i < 64; ++i) {
        // Wraps the empty array 64 times, giving 65 levels.
        deep = Json::array({deep});
    }
    return {Json(),         Json("text"),
            Json(-1),       Json(1e308),
            Json(true),     Json::array(),
            Json::object(), Json(std::string(100000, 'x')),
            deep,           Json::array({Json("a"), 1})};
}

void fakeForEachMalformed(const Json& body, const std::function<void(const Json&)>& send) {
    const std::vector<Json> wrongValues = fakeWrongValues();
    // A named std::function, so that the lambda can call itself.
    std::function<void(const Json::json_pointer&, const Json&)> walk = [&](const Json::json_pointer& at,
                                                                           const Json& value) {
        // The root has no parent to be removed from; the last loop replaces it instead.
        if (!at.empty()) {
            Json without = body;
            const Json::json_pointer parent = at.parent_pointer();
            if (without.at(parent).is_object()) {
                without.at(parent).erase(at.back());
            } else {
                // The pointer holds an array index as text, but erasing an item needs a number.
                without.at(parent).erase(std::stoul(at.back()));
            }
            send(without);
            for (const Json& wrong : wrongValues) {
                Json changed = body;
                changed[at] = wrong;
                send(changed);
            }
        }
        if (value.is_object()) {
            for (const auto& [key, member] : value.items()) {
                // Descends into the original value, so earlier defects do not pile up.
                walk(at / key, member);
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size() && i < 2; ++i) {
                walk(at / i, value[i]);
            }
        }
    };
    walk(Json::json_pointer(), body);
    for (const Json& wrong : wrongValues) {
        send(wrong);
    }
}

}  // namespace nelvo::test
