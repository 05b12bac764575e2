#pragma once

#include "fake_service.h"

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace nelvo::test {

// The tenant's data as CSV files, one a table (products.csv, categories.csv, customers.csv,
// suppliers.csv, sales.csv, stock.csv, documents.csv): a header row, then one row a record, texts
// quoted, numbers as they are stored.
std::vector<std::pair<std::string, std::string>> fakeExportTables(FakeService& service);

// The files packed into one ZIP archive (deflated); empty when it cannot be made.
QByteArray fakeZipArchive(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace nelvo::test
