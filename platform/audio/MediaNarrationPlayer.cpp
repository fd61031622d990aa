/*
 * Wraps QMediaPlayer with its own QAudioOutput, and binds that output's wrapper as the program's
 * wave output while the player lives. Player errors, invalid media and a missing default output
 * all go through reportFailure(). It emits failed() at most once per opening, and only while a
 * file is open.
 */
#include "audio/MediaNarrationPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace crix {

MediaNarrationPlayer::MediaNarrationPlayer(QObject* parent)
    : NarrationPlayer(parent), m_output(new QAudioOutput(this)), m_player(new QMediaPlayer(this)), m_sink(m_output)
{
    m_player->setAudioOutput(m_output);
    // From here on, volume changes reach this player's QAudioOutput through m_sink.
    WaveOut::setSink(&m_sink);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { reportFailure(text); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Invalid media is also reported from the status change. If both signals fire, the flag in
        // reportFailure() lets only the first through.
        if (status == QMediaPlayer::InvalidMedia)
            reportFailure(m_player->errorString());
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { emit stateChanged(state()); });
}

MediaNarrationPlayer::~MediaNarrationPlayer()
{
    // Unbind before the audio output goes; the sink unbinds itself only when
    // it is the bound one.
    if (&WaveOut::sink() == &m_sink)
        WaveOut::setSink(nullptr);
}

void MediaNarrationPlayer::open(const QString& fileName)
{
    if (fileName.isEmpty()) {
        close();
        return;
    }
    m_fileName = fileName;
    m_reported = false;
    m_player->setSource(QUrl::fromLocalFile(fileName));
}

void MediaNarrationPlayer::close()
{
    m_fileName.clear();
    m_reported = false;
    m_player->stop();
    // m_fileName is cleared before the source is dropped, so any failure raised meanwhile is not
    // reported.
    m_player->setSource(QUrl());
}

void MediaNarrationPlayer::play()
{
    if (m_fileName.isEmpty())
        return;
    // Checked at every play. With no default output, the failure goes out through failed(), once
    // per opening.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        reportFailure(tr("No sound device was found to play the narration on."));
        return;
    }
    m_player->play();
}

void MediaNarrationPlayer::pause()
{
    m_player->pause();
}

void MediaNarrationPlayer::stop()
{
    m_player->stop();
}

NarrationPlayer::State MediaNarrationPlayer::state() const
{
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return State::Playing;
    case QMediaPlayer::PausedState: return State::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return State::Stopped;
}

qint64 MediaNarrationPlayer::position() const
{
    return m_player->position();
}

void MediaNarrationPlayer::reportFailure(const QString& message)
{
    if (m_reported || m_fileName.isEmpty())
        return;
    m_reported = true;
    emit failed(m_fileName, message.isEmpty() ? tr("The narration could not be played.") : message);
}

} // namespace crix
