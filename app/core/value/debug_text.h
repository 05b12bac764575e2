#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// Builds the textual form of a record: "Name(field: value, other: value)". Texts appear as they
// are, absent values as "null", lists as "[a, b]", JSON maps as compact JSON, date-times as
// ISO-8601 text and nested records through their own toString().
class DebugText {
public:
    explicit DebugText(std::string_view className) : text_(className) { text_ += '('; }

    template <class T>
    DebugText& field(std::string_view name, const T& value) {
        separate(name);
        append(value);
        return *this;
    }
    // A field whose value must not appear (a secret): only its presence is shown.
    DebugText& hiddenField(std::string_view name, bool present);

    std::string str() const { return text_ + ')'; }

private:
    void separate(std::string_view name);
    void append(const std::string& value) { text_ += value; }
    void append(const char* value) { text_ += value; }
    void append(bool value) { text_ += value ? "true" : "false"; }
    void append(const Json& value) { text_ += value.is_string() ? value.get<std::string>() : value.dump(); }
    void append(const DateTime& value) { text_ += value.toIso8601String(); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) void append(T value) { text_ += std::to_string(value); }
    template <class T>
    requires requires(const T& t) { t.toString(); }
    void append(const T& value) { text_ += value.toString(); }
    template <class T>
    void append(const std::optional<T>& value) {
        if (value) {
            append(*value);
        } else {
            text_ += "null";
        }
    }
    template <class T>
    void append(const std::vector<T>& values) {
        text_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) {
                text_ += ", ";
            }
            append(values[i]);
        }
        text_ += ']';
    }

    std::string text_;
    bool first_ = true;
};

}  // namespace nelvo
