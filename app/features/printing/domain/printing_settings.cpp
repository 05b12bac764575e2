/*
 * Converts the printing settings to and from JSON and makes changed copies of them. Reading is
 * lenient: small helpers turn a missing or wrongly typed value into a null pointer, false or an
 * empty string, and fromJson builds each setting from that. The key names in fromJson and toJson
 * have to match.
 */
#include "features/printing/domain/printing_settings.h"

#include "core/json/json_text.h"
#include "core/text/trimmed_text.h"

namespace nelvo {

namespace {

// The result points into the given object, so it is valid only while that object lives unchanged.
const Json* member(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

// Accepts real booleans only: the string "false" and the number 0 match neither value.
bool isExactly(const Json* value, bool expected) {
    return value && value->is_boolean() && value->get<bool>() == expected;
}

QString nameOf(const Json* value) {
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

// Unlike nameOf, this also takes values that are not strings, by way of their text.
QString printerNameOf(const Json* value) {
    if (!value || value->is_null()) {
        return {};
    }
    return trimmedText(QString::fromStdString(jsonValueText(*value)));
}

}  // namespace

const PrintingSettings& PrintingSettings::defaults() {
    static const PrintingSettings value{};
    return value;
}

PrintingSettings PrintingSettings::fromJson(const Json& json) {
    if (!json.is_object()) {
        return defaults();
    }
    PrintingSettings settings;
    // The way each flag is tested sets its fallback. This one is off only for an explicit false,
    // so a missing key or "false" as a string leaves it on; the success dialog needs an explicit
    // true.
    settings.autoPrintReceiptAfterCheckout =
        !isExactly(member(json, "auto_print_receipt_after_checkout"), false);
    settings.autoPrintFormat = salePrintFormatFromName(nameOf(member(json, "auto_print_format")));
    settings.showCheckoutSuccessDialog = isExactly(member(json, "show_checkout_success_dialog"), true);
    settings.returnToPosAfterCheckout = !isExactly(member(json, "return_to_pos_after_checkout"), false);
    settings.receiptPrinterName = printerNameOf(member(json, "receipt_printer_name"));
    settings.receiptPaperWidth = paperWidthFromName(nameOf(member(json, "receipt_paper_width")));
    return settings;
}

Json PrintingSettings::toJson() const {
    Json json = Json::object();
    json["auto_print_receipt_after_checkout"] = autoPrintReceiptAfterCheckout;
    json["auto_print_format"] = salePrintFormatName(autoPrintFormat).toStdString();
    json["show_checkout_success_dialog"] = showCheckoutSuccessDialog;
    json["return_to_pos_after_checkout"] = returnToPosAfterCheckout;
    json["receipt_printer_name"] = receiptPrinterName.toStdString();
    json["receipt_paper_width"] = paperWidthName(receiptPaperWidth).toStdString();
    return json;
}

// An unset field keeps the current value. A printer name set to the empty string does replace it,
// which returns to automatic choice.
PrintingSettings PrintingSettings::copyWith(const Changes& changes) const {
    PrintingSettings next = *this;
    next.autoPrintReceiptAfterCheckout =
        changes.autoPrintReceiptAfterCheckout.value_or(autoPrintReceiptAfterCheckout);
    next.autoPrintFormat = changes.autoPrintFormat.value_or(autoPrintFormat);
    next.showCheckoutSuccessDialog = changes.showCheckoutSuccessDialog.value_or(showCheckoutSuccessDialog);
    next.returnToPosAfterCheckout = changes.returnToPosAfterCheckout.value_or(returnToPosAfterCheckout);
    next.receiptPrinterName = changes.receiptPrinterName.value_or(receiptPrinterName);
    next.receiptPaperWidth = changes.receiptPaperWidth.value_or(receiptPaperWidth);
    return next;
}

}  // namespace nelvo
