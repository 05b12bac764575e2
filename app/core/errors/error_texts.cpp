#include "core/errors/error_texts.h"

namespace nelvo {

namespace {
std::function<ErrorTexts()>& source() {
    static std::function<ErrorTexts()> s;
    return s;
}
}  // namespace

ErrorTexts currentErrorTexts() {
    return source() ? source()() : ErrorTexts{};
}

void setErrorTextsSource(std::function<ErrorTexts()> s) {
    source() = std::move(s);
}

}  // namespace nelvo
