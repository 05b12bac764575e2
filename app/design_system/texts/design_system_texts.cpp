#include "design_system/texts/design_system_texts.h"

#include "core/json/json_text.h"

namespace nelvo {

namespace {

DesignSystemTexts& slot() {
    static DesignSystemTexts texts;
    return texts;
}

}  // namespace

QString DesignSystemTexts::minValueText(double bound) const {
    return validatorMinValue.arg(QString::fromStdString(formatDouble(bound)));
}

QString DesignSystemTexts::maxValueText(double bound) const {
    return validatorMaxValue.arg(QString::fromStdString(formatDouble(bound)));
}

const DesignSystemTexts& DesignSystemTexts::current() {
    return slot();
}

void DesignSystemTexts::setCurrent(const DesignSystemTexts& texts) {
    slot() = texts;
}

}  // namespace nelvo
