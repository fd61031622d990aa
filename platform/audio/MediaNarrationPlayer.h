#pragma once
// The narration player of the program: QMediaPlayer with its own QAudioOutput,
// bound as this program's wave output for as long as it exists.

#include "audio/AudioOutputWaveOut.h"
#include "audio/NarrationPlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace crix {

class MediaNarrationPlayer final : public NarrationPlayer {
    Q_OBJECT
public:
    explicit MediaNarrationPlayer(QObject* parent = nullptr);
    ~MediaNarrationPlayer() override;

    void open(const QString& fileName) override;
    void close() override;
    void play() override;
    void pause() override;
    void stop() override;
    QString fileName() const override { return m_fileName; }
    State state() const override;
    qint64 position() const override;

private:
    void reportFailure(const QString& message);

    QAudioOutput* m_output;
    QMediaPlayer* m_player;
    AudioOutputWaveOut m_sink;
    QString m_fileName;
    bool m_reported = false; // the failure of this opening was reported
};

} // namespace crix
