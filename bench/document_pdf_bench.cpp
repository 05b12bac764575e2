/*
 * Times the making of a PDF from one invoice held in memory. The record and the fonts are prepared
 * once, before the timed loop, so a pass covers turning the record into print inputs, resolving
 * the branding and writing the bytes. Nothing here reads a database or saves a file.
 */
#include "features/documents/presentation/components/document_pdf_layout.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "services/print_assets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nelvo;

// An invoice of 150 lines with SKUs, a note on every tenth line and full print data: four A4 pages.
CommercialDocumentRecord hundredFiftyLineInvoice() {
    CommercialDocumentRecord record;
    record.id = "bench";
    record.documentType = "invoice";
    record.documentNumber = "INV-2025-000150";
    record.status = "issued";
    record.currencyCode = "USD";
    record.documentDate = DateTime::fromFields(2025, 3, 3, 9, 30, 0, 0, 0, true);
    Json items = Json::array();
    for (int i = 0; i < 150; ++i) {
        DocumentLineRecord line;
        line.description = "Sugar " + std::to_string(i + 1) + " kg, refined white";
        line.sku = "SKU-" + std::to_string(10000 + i);
        // Quantities run 1 to 4 and repeat, while the price rises by one per line: i = 5 gives 2
        // at 17.5, a line total of 35.
        line.quantity = 1 + i % 4;
        line.unitPrice = 12.5 + i;
        line.lineTotal = line.quantity * line.unitPrice;
        line.taxRate = 16.5;
        if (i % 10 == 0) {
            line.note = "Deliver with the first pallet";
        }
        record.subtotal += line.lineTotal;
        record.lines.push_back(line);
    }
    // Needs the finished subtotal, so it follows the loop; 0.165 is the lines' 16.5 per cent as a
    // fraction, and the two must change together.
    record.taxTotal = record.subtotal * 0.165;
    record.total = record.subtotal + record.taxTotal;
    record.printPayload = Json{
        {"company",
         {{"store_name", "Lakeside Mart"}, {"address", "Plot 12, Lake Road"}, {"phone", "+265 999 000"}}},
        {"counterparty", {{"name", "Ann Banda"}, {"phone", "+265 888 111"}, {"delivery_address", "Area 47"}}},
        {"actors", {{"cashier", "Grace"}, {"terminal_name", "Till 2"}}},
    };
    return record;
}

void BM_BuildDocumentPdfInvoice150Lines(benchmark::State& state) {
    const CommercialDocumentRecord record = hundredFiftyLineInvoice();
    const pdf::FontFamilies fonts = loadPrintFonts(PrintAssets::bundled(), false);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Built anew in each pass because the time zone and profile are written into it; the
        // profile reads its company and notes, so it comes last.
        DocumentPdfInputs inputs = documentPdfInputs(record, QStringLiteral("en"));
        inputs.timeZone = QStringLiteral("Africa/Blantyre");
        inputs.profile =
            resolveDocumentBrandingProfile(Json::object(), inputs.company, {}, record, inputs.notes);
        const QByteArray pdf = writeDocumentPdf(inputs, fonts);
        bytes = static_cast<std::size_t>(pdf.size());
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_BuildDocumentPdfInvoice150Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(2);

}  // namespace
