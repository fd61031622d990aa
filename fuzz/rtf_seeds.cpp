// Makes starting inputs for fuzz_rtf from RTF files: each file as it stands,
// the same cut in two fragments, and what the program's own writer makes of
// it (the RTF the notes are stored in).
//   rtf_seeds OUT_DIR FILE...
#include "richtext/Rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

namespace {

bool writeSeed(const QString& path, char mode, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(QByteArray(1, mode) + text) == text.size() + 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: rtf_seeds OUT_DIR FILE...\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    int made = 0;
    for (int i = 2; i < args.size(); ++i) {
        QFile in(args[i]);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        const QByteArray bytes = in.readAll();
        // Names stay apart for files of the same name in different folders.
        const QString base = out.filePath(QFileInfo(args[i]).dir().dirName() + QLatin1Char('_')
                                          + QFileInfo(args[i]).completeBaseName());
        QTextDocument doc;
        crix::rtf::load(&doc, QString::fromLatin1(bytes));
        // Modes (see fuzz_rtf.cpp): 0 the whole text as Latin-1; 2 | 4 | 16 << 3
        // two fragments cut in the middle, a paragraph between them.
        const bool ok = writeSeed(base + QStringLiteral(".rtf"), 0, bytes)
            && writeSeed(base + QStringLiteral(".cut"), char(2 | 4 | 16 << 3), bytes)
            && writeSeed(base + QStringLiteral(".written"), 0, crix::rtf::write(&doc).toLatin1());
        if (!ok) {
            std::fprintf(stderr, "cannot write the seeds of %s\n", qPrintable(args[i]));
            return 1;
        }
        made += 3;
    }
    std::printf("%d seeds in %s\n", made, qPrintable(out.path()));
    return 0;
}
