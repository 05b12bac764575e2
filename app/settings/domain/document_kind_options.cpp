/*
 * Holds a fixed table of the document kinds and picks a label or description from it by language
 * code. The table stores views of string literals, which are decoded from UTF-8 into a new QString
 * on each call. Only the English label can come from elsewhere: a row may point to a method of the
 * localization catalogue, which then wins over the row's own English text.
 */
#include "settings/domain/document_kind_options.h"

#include "l10n/app_localizations.h"

namespace nelvo {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

// Codes are compared exactly, so "pt" gives the Portuguese label while "PT" or "pt-BR" falls
// through to English. A caller has to reduce a locale name to the bare lower-case code first.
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
    // For "en" the invoice row calls english.docTypeInvoice() and leaves its own "Invoice" unused,
    // while the sale row has a null pointer and gives "Sale / Receipt". The parentheses around
    // english.*catalogueLabel are needed because a call binds tighter than the .* operator.
    return catalogueLabel ? (english.*catalogueLabel)() : text(englishLabel);
}

// Has no catalogue step, unlike label: the English description is the one in the table.
QString DocumentKindOption::description(std::string_view languageCode) const {
    if (languageCode == "ar") {
        return text(arabicDescription);
    }
    if (languageCode == "fr") {
        return text(frenchDescription);
    }
    if (languageCode == "ny") {
        return text(chichewaDescription);
    }
    if (languageCode == "pt") {
        return text(portugueseDescription);
    }
    return text(englishDescription);
}

// The keys are the same seven, in the same order, as the built-in prefix table of DocTypeSettings.
// A kind added only here would get the upper-cased fallback from prefixFor. The array is built on
// the first call and lives until the program ends, so callers may keep the reference.
const std::array<DocumentKindOption, 7>& documentKindOptions() {
    // Rows are filled by position: key, icon, English label, catalogue method, the Arabic, French,
    // Chichewa and Portuguese labels, then the descriptions with English first and the others in
    // that same order. Nearly all of these are string views, so two swapped texts still compile
    // and show up under the wrong language. The array size must grow with the rows: an eighth row
    // does not compile at size 7, and a missing one leaves an option with empty texts.
    static const std::array<DocumentKindOption, 7> options{{
        {"sale", "point_of_sale", "Sale / Receipt", nullptr, "بيع / إيصال", "Vente / Recu",
         "Kugulitsa / Risiti", "Venda / Recibo", "Used for direct sales and receipts at the point of sale.",
         "يستخدم للمبيعات المباشرة والإيصالات في نقطة البيع.",
         "Utilise pour les ventes directes et les recus au point de vente.",
         "Imagwiritsidwa ntchito pa malonda achindunji ndi ma risiti pa POS.",
         "Usado para vendas diretas e recibos no ponto de venda."},
        {"invoice", "receipt_long", "Invoice", &AppLocalizations::docTypeInvoice, "فاتورة", "Facture",
         "Invoice", "Fatura", "Formal billing document issued to customers.",
         "مستند فوترة رسمي يُصدر للعملاء.", "Document officiel de facturation emis aux clients.",
         "Chikalata chovomerezeka cholipiritsa chomaperekedwa kwa makasitomala.",
         "Documento formal de cobranca emitido aos clientes."},
        {"quotation", "request_quote", "Quotation", &AppLocalizations::docTypeQuotation, "عرض سعر", "Devis",
         "Quotation", "Orcamento", "Price estimate provided to a customer before a sale.",
         "تقدير سعر يُقدَّم للعميل قبل البيع.", "Estimation de prix remise au client avant la vente.",
         "Kuyerekezera kwa mtengo komwe kumaperekedwa kwa kasitomala asanagule.",
         "Estimativa de preco fornecida ao cliente antes da venda."},
        {"proforma_invoice", "description", "Proforma invoice", &AppLocalizations::docTypeProforma,
         "فاتورة مبدئية", "Facture pro forma", "Invoice ya proforma", "Fatura proforma",
         "A preliminary invoice sent before goods or services are delivered.",
         "فاتورة أولية تُرسل قبل تسليم البضائع أو الخدمات.",
         "Facture preliminaire envoyee avant la livraison des biens ou services.",
         "Invoice yoyambirira yotumizidwa katundu kapena ntchito zisanaperekedwe.",
         "Fatura preliminar enviada antes da entrega de bens ou servicos."},
        {"delivery_note", "local_shipping", "Delivery note", &AppLocalizations::docTypeDelivery, "إذن تسليم",
         "Bon de livraison", "Noti yopereka", "Nota de entrega",
         "Document accompanying a shipment to list delivered items.",
         "مستند يُرفق مع الشحنة لسرد العناصر المُسلَّمة.",
         "Document accompagnant une expedition pour lister les articles livres.",
         "Chikalata chomatsagana ndi zotumiza kuti chilembetse zinthu zaperekedwa.",
         "Documento que acompanha a remessa para listar os itens entregues."},
        {"receipt", "payments", "Receipt", &AppLocalizations::docReceipt, "إيصال", "Recu", "Risiti", "Recibo",
         "Payment receipt issued against an invoice or customer balance.",
         "إيصال دفع يُصدر مقابل فاتورة أو رصيد عميل.",
         "Recu de paiement emis contre une facture ou un solde client.",
         "Risiti yolipira yoperekedwa motsutsana ndi invoice kapena saldo ya kasitomala.",
         "Recibo de pagamento emitido contra uma fatura ou saldo do cliente."},
        {"stock_transfer_note", "swap_horiz", "Stock transfer note", nullptr, "مذكرة تحويل مخزون",
         "Bon de transfert de stock", "Noti yosamutsa katundu", "Nota de transferencia de estoque",
         "Operational document used to move stock between warehouse and branch locations.",
         "مستند تشغيلي يُستخدم لنقل المخزون بين المستودعات والفروع.",
         "Document operationnel utilise pour deplacer le stock entre entrepots et succursales.",
         "Chikalata chogwirira ntchito chosamutsa katundu pakati pa nyumba yosungiramo ndi nthambi.",
         "Documento operacional usado para mover estoque entre armazens e filiais."},
    }};
    return options;
}

}  // namespace nelvo
