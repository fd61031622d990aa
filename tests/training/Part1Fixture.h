#pragma once
// What the training tests share: a fake narration player, a recorder of the
// part messages and of reported errors, and a training window with settings
// of its own and a narration folder in a temporary directory.

#include "TestSupport.h"
#include "uPart1.h"

#include "app/CrixApplication.h"
#include "audio/NarrationPlayer.h"
#include "audio/WaveOut.h"
#include "core/CrixError.h"
#include "messages/PartMessages.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace part1test {

struct Posted {
    int msg;
    int wParam;
    qintptr lParam;
    bool operator==(const Posted& o) const { return msg == o.msg && wParam == o.wParam && lParam == o.lParam; }
};

// The volume this program sets, as the fake player's output receives it.
class RecordingWaveOut final : public crix::WaveOut {
public:
    void setVolume(quint16 left, quint16 right) override
    {
        this->left = left;
        this->right = right;
        ++calls;
    }
    int left = -1;
    int right = -1;
    int calls = 0;
};

class FakePlayer final : public crix::NarrationPlayer {
public:
    explicit FakePlayer(QObject* parent) : NarrationPlayer(parent)
    {
        last = this;
        crix::WaveOut::setSink(&output);
    }
    ~FakePlayer() override
    {
        if (last == this)
            last = nullptr;
        crix::WaveOut::setSink(nullptr);
    }
    void open(const QString& f) override
    {
        calls << QStringLiteral("open ") + QFileInfo(f).fileName();
        m_file = f;
        setState(State::Stopped);
    }
    void close() override
    {
        calls << QStringLiteral("close");
        m_file.clear();
        setState(State::Stopped);
    }
    void play() override
    {
        calls << QStringLiteral("play");
        if (!soundDevice)
            emit noSoundDevice();
        else if (!m_file.isEmpty())
            setState(State::Playing);
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        if (m_state == State::Playing)
            setState(State::Paused);
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        setState(State::Stopped);
    }
    QString fileName() const override { return m_file; }
    State state() const override { return m_state; }
    qint64 position() const override { return 0; }
    void fail(const QString& message) { emit failed(m_file, message); }

    static inline FakePlayer* last = nullptr;
    // The machine's sound device, for every fake player.
    static inline bool soundDevice = true;
    QStringList calls;
    RecordingWaveOut output;

private:
    void setState(State s)
    {
        m_state = s;
        emit stateChanged(s);
    }
    QString m_file;
    State m_state = State::Stopped;
};

class Recorder final : public QObject, public crix::PartMessageReceiver {
public:
    Recorder() { crix::registerPartMessageReceiver(this, this); }
    ~Recorder() override { crix::unregisterPartMessageReceiver(this); }
    void partMessage(int msg, int wParam, qintptr lParam) override
    {
        if (msg != crix::WM_PART_STATUSTEXT)
            posted.append({msg, wParam, lParam});
    }
    bool event(QEvent* e) override
    {
        if (e->type() == crix::PartMessageEvent::eventType()) {
            auto* m = static_cast<crix::PartMessageEvent*>(e);
            partMessage(m->msg, m->wParam, m->lParam);
            return true;
        }
        return QObject::event(e);
    }
    // Posted messages arrive once the event loop runs.
    QList<Posted> drain()
    {
        QCoreApplication::processEvents();
        QList<Posted> p = posted;
        posted.clear();
        return p;
    }
    QList<Posted> posted;
};

// Narration files of the given pages in a folder of their own. The fake player
// never decodes them, so a few bytes each are enough.
class NarrationFolder {
public:
    explicit NarrationFolder(const QList<int>& pageIds = {})
    {
        for (int id : pageIds)
            add(id, QByteArray("ID3 fake narration"));
    }
    void add(int pageId, const QByteArray& bytes)
    {
        QFile f(path() + QStringLiteral("res%1.mp3").arg(pageId));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};

// A training window on its own, with the fake player, recorded messages,
// scripted dialogs and recorded errors.
struct Window {
    explicit Window(const QMap<QString, QVariant>& overrides = {}, const QList<int>& narrated = {1401, 1402, 1403})
        : folder(narrated)
    {
        auto values = crix::test::installedSettings(iso.folder());
        values[QStringLiteral("MP3Location")] = folder.path();
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        crix::NarrationPlayer::setFactory([](QObject* parent) { return new FakePlayer(parent); });
        crix::CrixApplication::setExceptionHandler([this](const std::exception& e) {
            const auto* ce = dynamic_cast<const crix::Error*>(&e);
            errors << (ce ? ce->className() + QStringLiteral(": ") + ce->message() : QString::fromUtf8(e.what()));
        });
        w = std::make_unique<TfrmPart1>();
        w->resize(800, 600);
        player = FakePlayer::last;
        recorder.drain();
    }
    ~Window()
    {
        w.reset();
        crix::NarrationPlayer::setFactory({});
        crix::CrixApplication::setExceptionHandler({});
    }
    // Closes the window and opens a new one on the same settings.
    void restart(const std::function<void()>& between = {})
    {
        w.reset();
        if (between)
            between();
        errors.clear();
        w = std::make_unique<TfrmPart1>();
        w->resize(800, 600);
        player = FakePlayer::last;
    }
    int setting(const QString& name) const
    {
        crix::Settings s;
        return s.readInteger(name);
    }
    void show(int pageNo)
    {
        w->LoadPage(1400 + pageNo);
        if (player)
            player->calls.clear();
    }

    crix::test::IsolatedSettings iso;
    crix::test::ScriptedDialogs dialogs;
    NarrationFolder folder;
    Recorder recorder;
    QStringList errors;
    std::unique_ptr<TfrmPart1> w;
    FakePlayer* player = nullptr;
};

} // namespace part1test
