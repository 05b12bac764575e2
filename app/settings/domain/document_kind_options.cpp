#include "settings/domain/document_kind_options.h"

#include "l10n/app_localizations.h"

namespace nelvo {

namespace {

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

QString DocumentKindOption::label(std::string_view languageCode, const AppLocalizations& english) const {
    if (languageCode == "ar") {
        return text(arabicLabel);
    }
    if (languageCode == "fr") {
        return text(frenchLabel);
    }
    if (languageCode == "ny") {
        return text(chichewaLabel);
    }
    if (languageCode == "pt") {
        return text(portugueseLabel);
    }
    return catalogueLabel ? (english.*catalogueLabel)() : text(englishLabel);
}

QString DocumentKindOption::description(std::string_view) const {
    return text(englishDescription);
}

const std::array<DocumentKindOption, 7>& documentKindOptions() {
    static const std::array<DocumentKindOption, 7> options{{
        {"sale", "point_of_sale", "Sale / Receipt", nullptr, "بيع / إيصال", "Vente / Recu",
         "Kugulitsa / Risiti", "Venda / Recibo", "Used for direct sales and receipts at the point of sale."},
        {"invoice", "receipt_long", "Invoice", &AppLocalizations::docTypeInvoice, "فاتورة", "Facture",
         "Invoice", "Fatura", "Formal billing document issued to customers."},
        {"quotation", "request_quote", "Quotation", &AppLocalizations::docTypeQuotation, "عرض سعر", "Devis",
         "Quotation", "Orcamento", "Price estimate provided to a customer before a sale."},
        {"proforma_invoice", "description", "Proforma invoice", &AppLocalizations::docTypeProforma,
         "فاتورة مبدئية", "Facture pro forma", "Invoice ya proforma", "Fatura proforma",
         "A preliminary invoice sent before goods or services are delivered."},
        {"delivery_note", "local_shipping", "Delivery note", &AppLocalizations::docTypeDelivery, "إذن تسليم",
         "Bon de livraison", "Noti yopereka", "Nota de entrega",
         "Document accompanying a shipment to list delivered items."},
        {"receipt", "payments", "Receipt", &AppLocalizations::docReceipt, "إيصال", "Recu", "Risiti", "Recibo",
         "Payment receipt issued against an invoice or customer balance."},
        {"stock_transfer_note", "swap_horiz", "Stock transfer note", nullptr, "مذكرة تحويل مخزون",
         "Bon de transfert de stock", "Noti yosamutsa katundu", "Nota de transferencia de estoque",
         "Operational document used to move stock between warehouse and branch locations."},
    }};
    return options;
}

}  // namespace nelvo
