#include "platform/ui/SoundPlayer.h"

#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include <optional>

namespace platform {

namespace {

// Longer than the sound server holds in its buffer (about 150 ms on PulseAudio).
constexpr int kTailMs = 300;

struct Sound {
    QAudioFormat format;
    QByteArray samples;
};

QAudioFormat::SampleFormat sampleFormat(quint16 bits) {
    switch (bits) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 32:
            return QAudioFormat::Int32;
        default:
            return QAudioFormat::Unknown;
    }
}

// The `size`-byte little-endian number at `at`, which lies inside `bytes`.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// The format and samples of a PCM WAV file: its "fmt " and "data" chunks.
std::optional<Sound> readWav(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Sound sound;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = littleEndian(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            if (littleEndian(bytes, body, 2) != 1)
                return std::nullopt;
            sound.format.setChannelCount(int(littleEndian(bytes, body + 2, 2)));
            sound.format.setSampleRate(int(littleEndian(bytes, body + 4, 4)));
            sound.format.setSampleFormat(sampleFormat(quint16(littleEndian(bytes, body + 14, 2))));
        } else if (id == "data") {
            sound.samples = bytes.mid(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    if (!sound.format.isValid() || sound.samples.isEmpty())
        return std::nullopt;
    return sound;
}

QByteArray silence(const QAudioFormat& format, int ms) {
    const char zero = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
    return QByteArray(format.bytesForDuration(qint64(ms) * 1000), zero);
}

}  // namespace

void SoundPlayer::play(const QString& file) {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    std::optional<Sound> sound = readWav(file);
    if (output.isNull() || !sound)
        return;
    auto* stream = new QAudioSink(output, sound->format, &streams_);
    auto* data = new QBuffer(stream);
    data->setData(sound->samples + silence(sound->format, kTailMs));
    data->open(QIODevice::ReadOnly);
    QObject::connect(stream, &QAudioSink::stateChanged, stream, [stream](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            stream->deleteLater();
    });
    stream->start(data);
}

}  // namespace platform
