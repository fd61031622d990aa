/*
 * Every request (open, close, play, pause, stop) only records the wanted file and state and then
 * calls apply(), which drives the media player towards them. While a source is loading, apply()
 * returns at once. The player's status and error signals end the wait through settle(), which
 * queues one more apply() so that the latest request takes effect. The player and its output are
 * made on the first change of source. A failure is reported at most once per opening.
 */
#include "media/MediaNarrationPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>

namespace crix {

MediaNarrationPlayer::MediaNarrationPlayer(QObject* parent) : NarrationPlayer(parent)
{
    // The sink is bound now, before any output exists, so a volume set early is kept in m_sink and
    // reaches the output when makePlayer() hands it over.
    WaveOut::setSink(&m_sink);
}

void MediaNarrationPlayer::makePlayer()
{
    // Made once; later calls reuse the same player and output.
    if (m_player)
        return;
    m_output = new QAudioOutput(this);
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(m_output);
    m_sink.setOutput(m_output);
    // An error also ends the wait, so requests queued behind a failed load are not left waiting.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        reportFailure(text);
        settle();
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            reportFailure(m_player->errorString());
        // Any status but LoadingMedia ends the wait, InvalidMedia included, once it has been
        // reported.
        if (status != QMediaPlayer::LoadingMedia)
            settle();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(state()); });
}

MediaNarrationPlayer::~MediaNarrationPlayer()
{
    // Tearing the pipeline down while it still loads is the same hazard as
    // changing it: give the loading a moment to settle first.
    if (m_loading) {
        // Waits at most 2000 ms, or until the status leaves LoadingMedia; user input is held back
        // meanwhile.
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus s) {
            if (s != QMediaPlayer::LoadingMedia)
                loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Unbinds only if the global sink is still this player's, so another sink set since is left
    // alone.
    if (&WaveOut::sink() == &m_sink)
        WaveOut::setSink(nullptr);
}

void MediaNarrationPlayer::open(const QString& fileName)
{
    m_fileName = fileName;
    m_reported = false;
    // Stopped with a new file name makes apply() unload the old source and load nothing until
    // play().
    m_want = Want::Stopped;
    apply();
}

void MediaNarrationPlayer::close()
{
    m_fileName.clear();
    m_reported = false;
    m_want = Want::Stopped;
    apply();
}

void MediaNarrationPlayer::play()
{
    if (m_fileName.isEmpty())
        return;
    // Without a default output device the wanted state is left unchanged and nothing is loaded.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        emit noSoundDevice();
        return;
    }
    m_want = Want::Playing;
    apply();
}

void MediaNarrationPlayer::pause()
{
    m_want = Want::Paused;
    apply();
}

void MediaNarrationPlayer::stop()
{
    m_want = Want::Stopped;
    apply();
}

void MediaNarrationPlayer::settle()
{
    // Both the error and the status signal may call this for one load; only the first one acts.
    if (!m_loading)
        return;
    m_loading = false;
    // Whatever was asked for meanwhile, now that the pipeline is at rest.
    QTimer::singleShot(0, this, &MediaNarrationPlayer::apply);
}

void MediaNarrationPlayer::apply()
{
    if (m_loading)
        return;
    // A file is loaded only once it is to be played; a closed or changed file
    // is unloaded at once so that it is not held open.
    const QUrl wanted = m_fileName.isEmpty() || (m_want != Want::Playing && m_loaded != QUrl::fromLocalFile(m_fileName))
        ? QUrl()
        : QUrl::fromLocalFile(m_fileName);
    // Trace: open("a") then play() loads "a", sets m_loading and returns; settle() queues apply(),
    // and now wanted equals m_loaded, so the switch calls play().
    if (wanted != m_loaded) {
        makePlayer();
        m_loaded = wanted;
        // An empty source unloads at once, with nothing to wait for.
        m_loading = !wanted.isEmpty();
        m_player->setSource(wanted);
        if (m_loading)
            return;
    }
    if (m_loaded.isEmpty())
        return;
    // Each case calls the player only when its state differs, so a repeated apply() issues nothing
    // new.
    switch (m_want) {
    case Want::Playing:
        if (m_player->playbackState() != QMediaPlayer::PlayingState)
            m_player->play();
        break;
    case Want::Paused:
        // A stopped player stays stopped when a pause is asked for.
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        break;
    case Want::Stopped:
        if (m_player->playbackState() != QMediaPlayer::StoppedState)
            m_player->stop();
        break;
    }
}

NarrationPlayer::State MediaNarrationPlayer::state() const
{
    if (!m_player)
        return State::Stopped;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return State::Playing;
    case QMediaPlayer::PausedState: return State::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return State::Stopped;
}

qint64 MediaNarrationPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

void MediaNarrationPlayer::reportFailure(const QString& message)
{
    // open() and close() reset m_reported; with no file open nothing is reported.
    if (m_reported || m_fileName.isEmpty())
        return;
    m_reported = true;
    emit failed(m_fileName, message.isEmpty() ? tr("The narration could not be played.") : message);
}

} // namespace crix

// The program opens this library when a narration is first played
// (audio/DeferredNarrationPlayer.h) and makes its player through this.
extern "C" __attribute__((visibility("default"))) crix::NarrationPlayer* crix_make_media_narration_player(QObject* parent)
{
    return new crix::MediaNarrationPlayer(parent);
}
