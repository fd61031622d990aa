#pragma once
// Plays one narration file at a time: open, play, pause (keeps the place),
// stop (back to the start) and close. The program's player is a QMediaPlayer
// whose audio output follows this program's wave output volume (WaveOut);
// tests install a factory that makes a player of their own.
//
// A player never throws: a file that cannot be played is reported once per
// opening through failed(), and a machine without a sound device, where no
// file can be played, through noSoundDevice() whenever playing is asked for.

#include <QObject>
#include <QString>
#include <functional>

namespace crix {

class NarrationPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Paused };

    using QObject::QObject;

    // Opens a file for playing; an empty name closes the player.
    virtual void open(const QString& fileName) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

    virtual QString fileName() const = 0;
    virtual State state() const = 0;
    // Milliseconds played of the open file.
    virtual qint64 position() const = 0;

    // A player made by the installed factory (the media player by default).
    static NarrationPlayer* create(QObject* parent);
    using Factory = std::function<NarrationPlayer*(QObject* parent)>;
    // An empty factory restores the media player.
    static void setFactory(Factory factory);

signals:
    void failed(const QString& fileName, const QString& message);
    void noSoundDevice();
    void stateChanged(crix::NarrationPlayer::State state);
};

} // namespace crix
