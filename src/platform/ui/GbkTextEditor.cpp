#include "platform/ui/GbkTextEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

#include "platform/display/Fonts.h"
#include "platform/sys/Host.h"
#include "platform/text/Gbk.h"
#include "platform/ui/CommandButton.h"

namespace platform {

namespace {

// The first character of `text` that GBK cannot hold; empty when it holds them all.
QString firstCharacterOutsideGbk(const QString& text) {
    if (fromGbk(gbkBytes(text)) == text)
        return {};
    for (qsizetype i = 0; i < text.size(); i += gbkCharUnits(text, i)) {
        const QString character = text.mid(i, gbkCharUnits(text, i));
        if (fromGbk(gbkBytes(character)) != character)
            return character;
    }
    return {};
}

void tell(const QString& text) {
    host().messageBox(QStringLiteral("提示"), text, Icon::Exclamation, Buttons::OK);
}

}  // namespace

GbkTextEditor::GbkTextEditor(const QString& file) : Window(WindowType::Main), file_(file) {
    setObjectName(QStringLiteral("w_text_editor"));
    setWindowTitle(QFileInfo(file).fileName() + QStringLiteral(" - 文本编辑"));
    resize(640, 480);
    const QFont font = runtimeFont(QStringLiteral("宋体"), 10);
    mle_1 = new QPlainTextEdit(this);
    mle_1->setObjectName(QStringLiteral("mle_1"));
    mle_1->setAccessibleName(windowTitle());
    mle_1->setFont(runtimeFont(QStringLiteral("宋体"), 12));
    cb_1 = new CommandButton(QStringLiteral("cb_1"), QStringLiteral("保存"), this);
    cb_2 = new CommandButton(QStringLiteral("cb_2"), QStringLiteral("关闭"), this);
    auto* buttons = new QHBoxLayout;
    for (CommandButton* button : {cb_1, cb_2}) {
        button->setFont(font);
        button->setFixedSize(76, 28);
    }
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(mle_1);
    connect(cb_1, &CommandButton::clicked, this, &GbkTextEditor::save);
    connect(cb_2, &CommandButton::clicked, this, &GbkTextEditor::close);
    load();
}

void GbkTextEditor::load() {
    QFile in(file_);
    QByteArray bytes;
    if (in.exists() && !in.open(QIODevice::ReadOnly))
        tell(QStringLiteral("无法读取文件“%1”：%2").arg(file_, in.errorString()));
    else if (in.isOpen())
        bytes = in.readAll();
    crlf_ = bytes.contains("\r\n");
    QString text = fromGbk(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    mle_1->setPlainText(text);
    mle_1->document()->setModified(false);
}

bool GbkTextEditor::save() {
    QString text = mle_1->toPlainText();
    const QString outside = firstCharacterOutsideGbk(text);
    if (!outside.isEmpty()) {
        tell(QStringLiteral("“%1”不能以GBK编码保存，请改用其他字符。").arg(outside));
        return false;
    }
    if (crlf_)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) || out.write(gbkBytes(text)) < 0 || !out.commit()) {
        tell(QStringLiteral("无法保存文件“%1”：%2").arg(file_, out.errorString()));
        return false;
    }
    mle_1->document()->setModified(false);
    return true;
}

int GbkTextEditor::closequery() {
    if (!mle_1->document()->isModified())
        return 0;
    const int answer =
        host().messageBox(QStringLiteral("提示"), QStringLiteral("文件已修改，是否保存?"),
                          Icon::Question, Buttons::YesNoCancel, 1);
    if (answer == 2)
        return 0;
    return answer == 1 && save() ? 0 : 1;
}

}  // namespace platform
