#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform::printsystem {

// The shop's print system (CUPS, at the server its client settings name), asked afresh each
// time, so a service that stops or comes back is seen at once.

// The printers set up; empty when there are none or the service cannot be reached.
QStringList printers();
// The system's default printer; empty when it has none or cannot be reached.
QString defaultPrinter();
// Why no printer is known: the service cannot be reached, or it has no printer.
QString noPrinterReason();

using JobOptions = QList<std::pair<QByteArray, QByteArray>>;
// Sends the PDF file `pdfFile` to `printer` as a job named `title`. Empty when the print system
// took the job (a held queue takes it too); otherwise why it refused, in the operator's words
// followed by the system's own.
QString submit(const QString& printer, const QString& pdfFile, const QString& title,
               const JobOptions& options);

}  // namespace platform::printsystem
