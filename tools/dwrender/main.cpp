#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

#include "SampleRows.h"
#include "ScreenImage.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionError.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/print/PageRenderer.h"
#include "platform/ui/QtHost.h"

// Renders a DataWindow definition with sample rows, so a layout can be looked at without the
// program: the screen look as PNG, the printed pages as PDF and, one page, as PNG.
namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "dwrender: " << message << '\n';
    return 1;
}

struct Options {
    QString definition;
    QString rows;
    int generate = 30;
    QStringList assignments;
    QString png;
    int screenRows = 40;
    QString pdf;
    QString pagePng;
    int page = 1;
    int zoom = 100;
};

bool parse(const QCoreApplication& application, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a DataWindow definition to PNG (screen) and PDF (print)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("definition"), QStringLiteral("DEFINITION.json"));
    const QCommandLineOption rows(QStringLiteral("rows"),
                                  QStringLiteral("Rows from a JSON or CSV file."),
                                  QStringLiteral("file"));
    const QCommandLineOption generate(QStringLiteral("generate"),
                                      QStringLiteral("Made-up rows when --rows is not given."),
                                      QStringLiteral("count"), QStringLiteral("30"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("A property, as Modify takes it (t_1.Text='x')."),
                                 QStringLiteral("assignment"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Screen look."),
                                 QStringLiteral("file"));
    const QCommandLineOption screenRows(QStringLiteral("screen-rows"),
                                        QStringLiteral("Rows in the screen look."),
                                        QStringLiteral("count"), QStringLiteral("40"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Printed pages."),
                                 QStringLiteral("file"));
    const QCommandLineOption pagePng(QStringLiteral("page-png"),
                                     QStringLiteral("One printed page as a picture."),
                                     QStringLiteral("file"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Page for --page-png."),
                                  QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("Percent for --page-png."),
                                  QStringLiteral("percent"), QStringLiteral("100"));
    parser.addOptions({rows, generate, set, png, screenRows, pdf, pagePng, page, zoom});
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        return false;
    options.definition = parser.positionalArguments().first();
    options.rows = parser.value(rows);
    options.generate = parser.value(generate).toInt();
    options.assignments = parser.values(set);
    options.png = parser.value(png);
    options.screenRows = parser.value(screenRows).toInt();
    options.pdf = parser.value(pdf);
    options.pagePng = parser.value(pagePng);
    options.page = parser.value(page).toInt();
    options.zoom = parser.value(zoom).toInt();
    return true;
}

bool fill(platform::DataWindow& dataWindow, const Options& options, QString& error) {
    if (!options.rows.isEmpty() && !loadRows(dataWindow, options.rows, error))
        return false;
    if (options.rows.isEmpty())
        generateRows(dataWindow, options.generate);
    for (const QString& assignment : options.assignments) {
        const QString problem = dataWindow.modify(assignment);
        if (!problem.isEmpty()) {
            error = assignment + QStringLiteral(": ") + problem;
            return false;
        }
    }
    if (!dataWindow.definition().sort.isEmpty())
        dataWindow.sort();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    platform::QtHost host;
    platform::setHost(&host);
    Options options;
    if (!parse(application, options))
        return fail(QStringLiteral("give one DEFINITION.json (see --help)"));

    platform::DataWindow dataWindow;
    try {
        dataWindow.setDefinition(platform::DefinitionLoader::load(options.definition));
    } catch (const platform::DefinitionError& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    QString error;
    if (!fill(dataWindow, options, error))
        return fail(error);

    const platform::PageRenderer renderer(dataWindow);
    if (!options.png.isEmpty() && !screenImage(dataWindow, options.screenRows).save(options.png))
        return fail(QStringLiteral("cannot write ") + options.png);
    if (!options.pdf.isEmpty() && !renderer.writePdf(options.pdf))
        return fail(QStringLiteral("cannot write ") + options.pdf);
    if (!options.pagePng.isEmpty() &&
        !renderer.pageImage(options.page, options.zoom).save(options.pagePng))
        return fail(QStringLiteral("cannot write ") + options.pagePng);
    QTextStream(stdout) << dataWindow.dataObject() << ": " << dataWindow.rowCount() << " rows, "
                        << renderer.pageCount() << " pages\n";
    return 0;
}
