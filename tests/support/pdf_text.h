#pragma once

#include <QByteArray>
#include <QString>

namespace nelvo::test {

// The text layer of a PDF as pdftotext reads it, laid out as on the page ("-layout"): what a
// reader copies, searches or speaks. Empty when pdftotext cannot read it.
QString pdfText(const QByteArray& pdf);

}  // namespace nelvo::test
