#pragma once
// A stand-in for a system program that the program itself starts (lp,
// xdg-open): a shell script in a folder of its own, which is the whole PATH
// while the stand-in lives, so that the real program, installed or not, is
// never run. Without a script the program is absent. Every call is recorded,
// one line of its arguments each, separated by tabs.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace crix::test {

class FakeProgram {
public:
    // body: shell commands run after the call is recorded (builtins only:
    // nothing else is on the PATH); null makes the program absent.
    explicit FakeProgram(const QString& name, const QByteArray& body = QByteArray())
        : m_oldPath(qgetenv("PATH"))
    {
        if (!m_dir.isValid())
            qFatal("no temporary folder for a fake %s", qPrintable(name));
        if (!body.isNull()) {
            QFile script(m_dir.filePath(name));
            const QByteArray text = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\t' \"$a\"; done >> '"
                                    + QFile::encodeName(callsFile()) + "'\necho >> '" + QFile::encodeName(callsFile())
                                    + "'\n" + body + "\n";
            if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size())
                qFatal("cannot write a fake %s", qPrintable(name));
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FakeProgram() { qputenv("PATH", m_oldPath); }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    // The arguments of every call, in order.
    QList<QStringList> calls() const
    {
        QList<QStringList> out;
        QFile f(callsFile());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QStringList args = QString::fromUtf8(line).split(QLatin1Char('\t'));
            args.removeLast(); // every argument ends with a tab
            out << args;
        }
        return out;
    }

private:
    QString callsFile() const { return m_dir.filePath(QStringLiteral("calls")); }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace crix::test
