#include "support/window/PrintedText.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

QString pdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << pdf.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return printable(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}

QStringList pdfSheets(const QString& pdf) {
    QStringList sheets = pdfText(pdf).split(u'\f');
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

QString printable(const QString& text) {
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.replace(QChar(0x6236), QChar(0x6237));  // 户, from the radical ⼾
    plain.replace(QChar(0x2ed4), QChar(0x95e8));  // 门
    plain.replace(QChar(0x2eda), QChar(0x9875));  // 页
    return plain;
}

}  // namespace testsupport
