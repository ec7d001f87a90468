#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// The GBK bytes of `text`, as the codec writes them.
QByteArray gbk(const QString& text);

// Every GB2312 character whose GBK bytes are, as they stand, a valid UTF-8 sequence, as the
// codecs tell them (GB2312 which pairs it assigns, GBK which character each is): 魏, 巍, 韦,
// 唯, 转, 原, 装 among them.
QString gb2312LookingLikeUtf8();

// The demo shop's texts (its parts, categories and suppliers) whose GBK bytes hold non-ASCII
// characters and are valid UTF-8.
QStringList demoTextsLookingLikeUtf8();

}  // namespace testsupport
