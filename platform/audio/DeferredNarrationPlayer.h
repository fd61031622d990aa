#pragma once
// The program's narration player until a narration is first played: it keeps
// the file opened and the volume set, and at the first play opens the media
// player's library (Qt Multimedia and the sound system, which the program
// does not load at start) and hands everything on to the media player.
// A library that cannot be loaded is reported through failed(), once per
// opening, as a file that cannot be played is.

#include "audio/NarrationPlayer.h"
#include "audio/WaveOut.h"

namespace crix {

class DeferredNarrationPlayer final : public NarrationPlayer {
    Q_OBJECT
public:
    explicit DeferredNarrationPlayer(QObject* parent = nullptr);
    ~DeferredNarrationPlayer() override;

    void open(const QString& fileName) override;
    void close() override;
    void play() override;
    void pause() override;
    void stop() override;
    QString fileName() const override;
    State state() const override;
    qint64 position() const override;

    // The media player once made; nullptr before the first play.
    NarrationPlayer* mediaPlayer() const { return m_media; }

private:
    // Remembers the volume until the media player's own output takes it.
    class KeptVolume final : public WaveOut {
    public:
        void setVolume(quint16 l, quint16 r) override { left = l, right = r, set = true; }
        quint16 left = 0xFFFF, right = 0xFFFF;
        bool set = false;
    };

    bool makeMediaPlayer();

    NarrationPlayer* m_media = nullptr;
    KeptVolume m_volume;
    QString m_fileName;
    bool m_reported = false;
};

} // namespace crix
