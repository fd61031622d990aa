#pragma once
// Helpers the tests share: a private settings file per test, scripted message
// dialogs, and the folders of the source and build trees.

#include "core/MessageDlg.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class QSignalSpy;

namespace crix::test {

// Points the settings store at a fresh temporary folder for its lifetime, with
// a program folder of its own (the build's help and database linked in), and
// starts a fresh session of the settings layer and of the notices.
class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    QString folder() const { return m_dir.path(); }
    QString fileName() const;
    // Writes raw values (a QVariant of string or int) into the store.
    void set(const QMap<QString, QVariant>& values);
    // The settings file's bytes, written or read as they are.
    void writeRaw(const QByteArray& bytes);
    QByteArray readRaw() const;

private:
    QTemporaryDir m_dir;
};

// Records every message dialog and answers from a script (OK when the script
// is empty).
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    void answer(MsgResult r) { m_answers.append(r); }
    const QList<MessageRecord>& shown() const { return m_shown; }
    int count() const { return m_shown.size(); }
    void clear() { m_shown.clear(); }

private:
    QList<MsgResult> m_answers;
    QList<MessageRecord> m_shown;
};

// The settings a fully installed program has, with folders under base (the
// folder of an IsolatedSettings).
QMap<QString, QVariant> installedSettings(const QString& base);
// A copy of the delivered plan database in the data folder of those settings
// (base + "/data/crix2.mdb"), as the installation leaves it; its path.
QString installDeliveredDatabase(const QString& base);

// The page id carried by the next signal the spy records (the main window's
// pageShown: part, page id), or -1 when none comes within the time.
int nextShownPage(QSignalSpy& spy, int timeoutMs = 2000);

QString sourceDir();
QString shareDir();

} // namespace crix::test
