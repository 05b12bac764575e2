/*
 * Measures how long it takes to build the bytes of a 40-line receipt, once with Latin and once
 * with Arabic text. One function makes the sale and another builds its receipt over and over, so
 * the two benchmarks differ only in the flag they pass. The bytes are counted and dropped, not
 * sent to a printer.
 */
#include "features/printing/services/escpos_windows_printer.h"
#include "features/sale/domain/pos_sale_record.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nelvo;

// A receipt of 40 lines; with `arabic`, the store, customer and every item name are Arabic, so each
// of them is drawn as a picture.
PosSaleRecord fortyLineSale(bool arabic) {
    PosSaleRecord sale;
    sale.localSaleNumber = "S-2025-000123";
    sale.localInvoiceNumber = "INV-2025-000123";
    sale.customerName = arabic ? "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x84\xD9\x8A" : "Jane Doe";
    for (int i = 0; i < 40; ++i) {
        CartLine line;
        line.productName = (arabic ? std::string("\xD8\xB3\xD9\x83\xD8\xB1 ") : std::string("Sugar ")) +
                           std::to_string(i + 1) + " kg";
        // Quantities run 1, 2, 3 and round again while the price rises by 10 a line. For i = 4
        // that is 2 at 1290, which adds 2580 to the subtotal.
        line.quantity = 1 + i % 3;
        line.unitPriceMinor = 1250 + 10 * i;
        sale.cartSnapshot.lines.push_back(line);
        sale.subtotalMinor += static_cast<std::int64_t>(line.unitPriceMinor * line.quantity);
    }
    // The sale has no tax or discount, so one sum serves as subtotal, grand total and paid total,
    // and the single cash payment covers it exactly.
    sale.grandTotalMinor = sale.paidTotalMinor = sale.subtotalMinor;
    sale.payments = {CartPayment{.method = "cash", .amountMinor = sale.grandTotalMinor}};
    sale.cartSnapshot.note = "Deliver after 5pm";
    sale.soldAt = DateTime::fromFields(2025, 3, 1, 9, 5, 0, 0, 0, true);
    return sale;
}

// Printer, inputs and sale are made once, outside the loop, so only buildReceipt is timed.
void buildReceipts(benchmark::State& state, bool arabic) {
    const EscPosWindowsPrinter printer("POS-80", ReceiptPaperWidth::mm80);
    const SaleReceiptInputs inputs{
        .branding = Json{{"store_name", arabic ? "\xD9\x85\xD8\xAA\xD8\xAC\xD8\xB1" : "Corner Shop"}},
        .currencyCode = "USD",
        .fiscalQrValue = QStringLiteral("MRA|INV-2025-000123|1000.00")};
    const PosSaleRecord sale = fortyLineSale(arabic);
    benchmark::DoNotOptimize(printer.buildReceipt(inputs, sale));  // the logo is converted once per process
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray receipt = printer.buildReceipt(inputs, sale);
        bytes = static_cast<std::size_t>(receipt.size());
        benchmark::DoNotOptimize(receipt.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BuildLatinReceipt40Lines(benchmark::State& state) {
    buildReceipts(state, false);
}
void BM_BuildArabicReceipt40Lines(benchmark::State& state) {
    buildReceipts(state, true);
}

// The two results are shown in different units, microseconds here and milliseconds below, so
// convert before comparing them.
BENCHMARK(BM_BuildLatinReceipt40Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildArabicReceipt40Lines)->Unit(benchmark::kMillisecond);

}  // namespace
