#pragma once

#include <QString>

#include <functional>

namespace nelvo {

// The texts the validators show, one per message key of the catalogue (validatorRequired,
// validatorMinLength, ...). english() holds the English texts; the application fills one from the
// message catalogue of the current language.
struct ValidatorMessages {
    std::function<QString()> required{};
    std::function<QString(int minimum)> minLength{};
    std::function<QString(int maximum)> maxLength{};
    std::function<QString()> email{};
    std::function<QString()> phone{};
    std::function<QString()> phoneInvalidChars{};
    std::function<QString()> number{};
    std::function<QString(double minimum)> minValue{};
    std::function<QString(int places)> decimalPlaces{};

    static ValidatorMessages english();
};

}  // namespace nelvo
