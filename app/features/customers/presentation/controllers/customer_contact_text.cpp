/*
 * Joins a customer's code and phone into one display line, isolating each part on its own so that
 * the separator stays outside both.
 */
#include "features/customers/presentation/controllers/customer_contact_text.h"

#include "design_system/display/left_to_right_isolate.h"

namespace nelvo {

QString customerCodeAndPhoneLine(std::string_view customerCode, const std::optional<std::string>& phone,
                                 QStringView separator) {
    const QString code = QString::fromUtf8(customerCode.data(), qsizetype(customerCode.size()));
    QString line = code.isEmpty() ? QString() : leftToRightIsolate(code);
    if (phone && !phone->empty()) {
        // A customer without a code gets the phone alone, with no leading separator.
        if (!line.isEmpty()) {
            line += separator;
        }
        line += leftToRightIsolate(QString::fromStdString(*phone));
    }
    return line;
}

}  // namespace nelvo
