/*
 * Stands in for the media player until the first play: open() and close() only record the file
 * name, and volume changes go to the kept-volume sink. makeMediaPlayer() loads the library,
 * forwards the media player's signals and replays the file and the volume onto it. After that,
 * every call is passed straight through.
 */
#include "audio/DeferredNarrationPlayer.h"

#include "core/Libraries.h"
#include "core/CrixError.h"

namespace crix {

DeferredNarrationPlayer::DeferredNarrationPlayer(QObject* parent) : NarrationPlayer(parent)
{
    // Binds the keeper so that a volume set before the media player exists is remembered.
    WaveOut::setSink(&m_volume);
}

DeferredNarrationPlayer::~DeferredNarrationPlayer()
{
    // The media player goes first, while this object is still whole: its
    // destructor may wait for a loading file to settle.
    delete m_media;
}

bool DeferredNarrationPlayer::makeMediaPlayer()
{
    if (m_media)
        return true;
    using Make = NarrationPlayer* (*)(QObject*);
    try {
        const auto make = reinterpret_cast<Make>(
            resolveFunction(QStringLiteral("crixmedia"), "crix_make_media_narration_player", tr("the narration player")));
        m_media = make(this);
    } catch (const Error& e) {
        // m_reported limits a load failure to one failed() per opening. open() and close() reset
        // it, so the next play tries the load again.
        if (!m_reported) {
            m_reported = true;
            emit failed(m_fileName, e.message());
        }
        return false;
    }
    // The media player binds its own output as the wave output: it takes the
    // volume set so far.
    if (m_volume.set)
        WaveOut::sink().setVolume(m_volume.left, m_volume.right);
    connect(m_media, &NarrationPlayer::failed, this, &NarrationPlayer::failed);
    connect(m_media, &NarrationPlayer::stateChanged, this, &NarrationPlayer::stateChanged);
    connect(m_media, &NarrationPlayer::noSoundDevice, this, &NarrationPlayer::noSoundDevice);
    m_media->open(m_fileName);
    return true;
}

void DeferredNarrationPlayer::open(const QString& fileName)
{
    m_fileName = fileName;
    m_reported = false;
    if (m_media)
        m_media->open(fileName);
}

void DeferredNarrationPlayer::close()
{
    m_fileName.clear();
    m_reported = false;
    if (m_media)
        m_media->close();
}

void DeferredNarrationPlayer::play()
{
    // Without an open file nothing is loaded, so the library stays unopened.
    if (m_fileName.isEmpty())
        return;
    if (makeMediaPlayer())
        m_media->play();
}

void DeferredNarrationPlayer::pause()
{
    if (m_media)
        m_media->pause();
}

void DeferredNarrationPlayer::stop()
{
    if (m_media)
        m_media->stop();
}

QString DeferredNarrationPlayer::fileName() const
{
    return m_fileName;
}

NarrationPlayer::State DeferredNarrationPlayer::state() const
{
    // Before the media player exists nothing has played, so Stopped and position 0 are reported.
    return m_media ? m_media->state() : State::Stopped;
}

qint64 DeferredNarrationPlayer::position() const
{
    return m_media ? m_media->position() : 0;
}

} // namespace crix
