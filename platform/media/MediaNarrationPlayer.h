#pragma once
// The narration player of the program: QMediaPlayer with its own QAudioOutput,
// bound as this program's wave output for as long as it exists.
//
// The GStreamer back end can deadlock when the main thread changes the
// pipeline (a new source, stop, seek) while a streaming thread is still
// linking the decoder of the file being loaded. So a file is loaded only when
// it is to be played, and while one is loading every further request waits
// and is applied, latest first, once the loading has settled. Paging quickly
// through narrated pages then queues nothing but the last page's narration.
//
// The media player and its audio output are made when the first file is to
// be played: making them starts the sound system, which would otherwise
// delay the program's start.

#include "media/AudioOutputWaveOut.h"
#include "audio/NarrationPlayer.h"

#include <QUrl>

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

    // True while a file is being loaded and requests wait.
    bool isLoading() const { return m_loading; }

private:
    enum class Want { Stopped, Playing, Paused };
    void makePlayer();
    void apply();
    void settle();
    void reportFailure(const QString& message);

    QAudioOutput* m_output = nullptr;
    QMediaPlayer* m_player = nullptr;
    AudioOutputWaveOut m_sink;
    QString m_fileName;   // the file open for playing ("" = closed)
    QUrl m_loaded;        // the source the media player holds
    Want m_want = Want::Stopped;
    bool m_loading = false;
    bool m_reported = false; // the failure of this opening was reported
};

} // namespace crix
