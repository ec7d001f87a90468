#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The text of the PDF `pdf` as `pdftotext -layout` reads it, in printable() form; fails the
// test when pdftotext cannot read it.
QString pdfText(const QString& pdf);
// pdfText split at its page breaks: one entry per sheet.
QStringList pdfSheets(const QString& pdf);
// `text` in the form pdfText gives: the PDF's fonts map some ideographs to radicals of the same
// look and full-width punctuation to ASCII, so compatibility forms are folded and the radicals
// without a decomposition put back.
QString printable(const QString& text);

}  // namespace testsupport
