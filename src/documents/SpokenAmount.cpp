#include "documents/SpokenAmount.h"

#include "platform/sys/Paths.h"
#include "platform/text/Strings.h"

namespace {

const QString recorded = QStringLiteral("零壹贰叁肆伍陆柒捌玖拾佰仟万亿圆角分整");
constexpr int kPrefixBytes = 16;

}  // namespace

QList<SpokenAmount::Step> SpokenAmount::steps(const QString& t_5, const QString& soundFolder) {
    QList<Step> steps{
        {platform::joinPath(soundFolder, QStringLiteral("rmb.wav")), kCurrencyPauseMs}};
    QString rest = platform::mid(t_5, kPrefixBytes + 1);
    while (!rest.isEmpty()) {
        const QString character = platform::left(rest, 2);
        rest = platform::mid(rest, platform::len(character) + 1);
        const bool hasRecording = character.size() == 1 && recorded.contains(character);
        steps.append({hasRecording
                          ? platform::joinPath(soundFolder, character + QStringLiteral(".wav"))
                          : QString(),
                      kCharacterPauseMs});
    }
    return steps;
}
