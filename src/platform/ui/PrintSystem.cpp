#include "platform/ui/PrintSystem.h"

#include <cups/cups.h>

#include <memory>

namespace platform::printsystem {

namespace {

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection of its own each time: one kept open would not notice a restarted service.
Connection connectToServer() {
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   10000, nullptr));
}

QString serviceDown() {
    return QStringLiteral("打印服务没有运行，或连不上（%1）").arg(QString::fromUtf8(cupsServer()));
}

struct Destinations {
    cups_dest_t* dests = nullptr;
    int count = 0;
    bool reached = false;

    Destinations() {
        const Connection http = connectToServer();
        if (!http)
            return;
        reached = true;
        count = cupsGetDests2(http.get(), &dests);
    }
    ~Destinations() { cupsFreeDests(count, dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
};

}  // namespace

QStringList printers() {
    const Destinations found;
    QStringList names;
    for (int i = 0; i < found.count; ++i) {
        if (found.dests[i].instance == nullptr)
            names.append(QString::fromUtf8(found.dests[i].name));
    }
    return names;
}

QString defaultPrinter() {
    const Destinations found;
    for (int i = 0; i < found.count; ++i) {
        if (found.dests[i].is_default)
            return QString::fromUtf8(found.dests[i].name);
    }
    return {};
}

QString noPrinterReason() {
    const Destinations found;
    if (!found.reached)
        return serviceDown();
    return found.count == 0 ? QStringLiteral("打印系统中没有设置打印机")
                            : QStringLiteral("打印系统中没有默认打印机");
}

QString submit(const QString& printer, const QString& pdfFile, const QString& title,
               const JobOptions& options) {
    const Connection http = connectToServer();
    if (!http)
        return serviceDown();
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    const int job =
        cupsPrintFile2(http.get(), printer.toUtf8().constData(), pdfFile.toLocal8Bit().constData(),
                       title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job > 0)
        return {};
    const ipp_status_t status = cupsLastError();
    const QString system = QString::fromUtf8(cupsLastErrorString());
    // A printer the service does not know is not always reported as such.
    if (status == IPP_STATUS_ERROR_NOT_FOUND || !printers().contains(printer))
        return QStringLiteral("打印系统中没有打印机“%1”（%2）").arg(printer, system);
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
            return QStringLiteral("打印机“%1”现在不接受打印任务（%2）").arg(printer, system);
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
            return QStringLiteral("打印服务没有运行，或连不上（%1）").arg(system);
        default:
            return QStringLiteral("打印系统没有接受打印任务（%1）").arg(system);
    }
}

}  // namespace platform::printsystem
