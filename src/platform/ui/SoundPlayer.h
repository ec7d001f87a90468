#pragma once

#include <QObject>
#include <QString>

namespace platform {

// Plays PCM WAV files on the default audio output. Sounds never cut each other: each has an
// output stream of its own, which the sound server mixes. Each sound plays to its last sample:
// a stream ends only after silence has followed the sound through the server's buffer, since
// an output stopped right after its last sample loses what the server still holds. Silent
// where there is no audio output or the file is no PCM WAV.
class SoundPlayer {
  public:
    // Starts `file` and returns at once.
    void play(const QString& file);

  private:
    // Owns the streams playing; a stream deletes itself once played.
    QObject streams_;
};

}  // namespace platform
