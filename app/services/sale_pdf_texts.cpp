/*
 * Supplies the words and the totals lines of a sale document in five languages. A fixed label or a
 * payment method code is first mapped to a set of five translations, and serviceText then picks
 * one by language code, so both lookups share the same language choice. The totals rows carry a
 * label and an amount in minor units instead of finished text, which leaves wording and number
 * formatting to the caller. Nothing here changes the sale.
 */
#include "services/sale_pdf_texts.h"

#include "features/sale/domain/sale_taken_total.h"

#include "services/print_text_helpers.h"

#include <array>
#include <utility>

namespace nelvo {

namespace {

// The order is Arabic, English, French, ny, Portuguese and must match the member order of
// ServiceTexts. All five parameters have the same type, so two swapped translations still compile
// and print in the wrong language. The literals are read as UTF-8, which the Arabic texts need.
ServiceTexts t(const char* ar, const char* en, const char* fr, const char* ny, const char* pt) {
    return {QString::fromUtf8(ar), QString::fromUtf8(en), QString::fromUtf8(fr), QString::fromUtf8(ny),
            QString::fromUtf8(pt)};
}

// Gives all translations of one label; the language is chosen afterwards in salePdfLabel. The
// switch has no default branch, so a compiler that warns about unhandled enumerators can point to
// a label added without texts.
ServiceTexts labelTexts(SalePdfLabel label) {
    switch (label) {
        case SalePdfLabel::reference:
            return t("رقم المرجع", "Reference", "Reference", "Referensi", "Referencia");
        case SalePdfLabel::date:
            return t("التاريخ", "Date", "Date", "Tsiku", "Data");
        case SalePdfLabel::customer:
            return t("العميل", "Customer", "Client", "Kasitomala", "Cliente");
        case SalePdfLabel::walkIn:
            return t("عميل نقدي", "Walk-in customer", "Client de passage", "Kasitomala wobwera",
                     "Cliente avulso");
        case SalePdfLabel::billingTo:
            return t("إصدار الفاتورة إلى", "BILLING TO", "FACTURER A", "BILL TO", "COBRAR PARA");
        case SalePdfLabel::shippingTo:
            return t("الشحن إلى", "SHIPPING TO", "LIVRER A", "SHIPPING TO", "ENTREGAR PARA");
        case SalePdfLabel::item:
            return t("الصنف", "Item", "Article", "Katundu", "Item");
        case SalePdfLabel::qty:
            return t("الكمية", "Qty", "Qte", "Kuchuluka", "Qtd");
        case SalePdfLabel::price:
            return t("السعر", "Price", "Prix", "Mtengo", "Preco");
        case SalePdfLabel::total:
            return t("الإجمالي", "Total", "Total", "Chiwerengero", "Total");
        case SalePdfLabel::subtotal:
            return t("الإجمالي الفرعي", "Subtotal", "Sous-total", "Chonse choyambirira", "Subtotal");
        case SalePdfLabel::discounts:
            return t("الخصومات", "Discounts", "Remises", "Zochotsera", "Descontos");
        case SalePdfLabel::taxes:
            return t("الضرائب", "Taxes", "Taxes", "Misonkho", "Impostos");
        case SalePdfLabel::fees:
            return t("الرسوم", "Fees", "Frais", "Ndalama zowonjezera", "Taxas");
        case SalePdfLabel::grandTotal:
            return t("الإجمالي النهائي", "Grand total", "Total general", "Chiwerengero chonse",
                     "Total geral");
        case SalePdfLabel::paid:
            return t("المدفوع", "Paid", "Paye", "Zalipidwa", "Pago");
        case SalePdfLabel::change:
            return t("الباقي", "Change", "Monnaie rendue", "Chobweza", "Troco");
        case SalePdfLabel::prepaidUsed:
            return t("رصيد مدفوع مسبقا", "Prepaid used", "Prepaiement utilise",
                     "Malipiro am mbere agwiritsidwa ntchito", "Pre-pago usado");
        case SalePdfLabel::creditAmount:
            return t("دين مسجل", "Credit amount", "Montant du credit", "Ndalama yangongole",
                     "Valor do credito");
        case SalePdfLabel::payments:
            return t("المدفوعات", "Payments", "Paiements", "Malipiro", "Pagamentos");
        case SalePdfLabel::note:
            return t("ملاحظة", "Note", "Note", "Ndemanga", "Nota");
        // Each of the five texts keeps its trailing blank. Dropping one would join the store name
        // to the last word in that language.
        case SalePdfLabel::thanks:
            return t("شكراً لتسوقكم من ", "Thank you for choosing ", "Merci d avoir choisi ",
                     "Zikomo posankha ", "Obrigado por escolher ");
    }
    // Reached when the value matches none of the cases above; the label then has empty texts in
    // every language.
    return {};
}

}  // namespace

QString salePdfLabel(SalePdfLabel label, const QString& languageCode) {
    return serviceText(languageCode, labelTexts(label));
}

// Looks the method code up in a fixed table and translates the match. For example, "card" with
// French gives "Carte", while a code outside the table, such as "voucher", comes back as "voucher"
// in every language.
QString salePaymentLabel(const QString& method, const QString& languageCode) {
    // Built once, on the first call, with all languages in each entry, so later calls may ask for
    // a different language. The count 7 must follow the number of entries: too small does not
    // compile, too large leaves trailing entries with a null code.
    static const std::array<std::pair<const char*, ServiceTexts>, 7> methods{{
        {"cash", t("نقدي", "Cash", "Especes", "Ndalama", "Dinheiro")},
        {"bank_transfer", t("تحويل بنكي", "Bank transfer", "Virement bancaire", "Tumizo la kubanki",
                            "Transferencia bancaria")},
        {"mobile_money",
         t("محفظة جوال", "Mobile money", "Mobile money", "Ndalama za foni", "Dinheiro movel")},
        {"card", t("بطاقة", "Card", "Carte", "Khadi", "Cartao")},
        {"internal_wallet", t("محفظة داخلية", "Internal wallet", "Portefeuille interne", "Chikwama chamkati",
                              "Carteira interna")},
        {"credit", t("دين", "Credit", "Credit", "Ngongole", "Credito")},
        {"prepaid_balance",
         t("رصيد مسبق", "Prepaid balance", "Solde prepayee", "Saldo yolipiriratu", "Saldo pre-pago")},
    }};
    for (const auto& [code, texts] : methods) {
        // The comparison is exact and case-sensitive: "Cash" does not match "cash" and is returned
        // unchanged.
        if (method == QLatin1String(code)) {
            return serviceText(languageCode, texts);
        }
    }
    return method;
}

// Builds the rows in the order they are listed, first the six fixed ones, then the conditional
// ones. With change 0, prepaid 500 and debt 0 the result has seven rows, the last being
// prepaidUsed with 500.
std::vector<SaleTotalsRow> saleTotalsRows(const PosSaleRecord& sale) {
    // These rows stay even when their amount is 0. Amounts are taken over as the sale holds them,
    // without a sign change for discounts; paid is the exception, as it is computed by
    // saleTakenTotalMinor.
    std::vector<SaleTotalsRow> rows{
        {SalePdfLabel::subtotal, sale.subtotalMinor},     {SalePdfLabel::discounts, sale.discountTotalMinor},
        {SalePdfLabel::taxes, sale.taxTotalMinor},        {SalePdfLabel::fees, sale.feeTotalMinor},
        {SalePdfLabel::grandTotal, sale.grandTotalMinor}, {SalePdfLabel::paid, saleTakenTotalMinor(sale)},
    };
    for (const SaleTotalsRow optional :
         {SaleTotalsRow{SalePdfLabel::change, sale.changeTotalMinor},
          SaleTotalsRow{SalePdfLabel::prepaidUsed, sale.customerBalanceAppliedMinor},
          SaleTotalsRow{SalePdfLabel::creditAmount, sale.debtAmountMinor}}) {
        // Zero and negative amounts are both left out.
        if (optional.amountMinor > 0) {
            rows.push_back(optional);
        }
    }
    return rows;
}

}  // namespace nelvo
