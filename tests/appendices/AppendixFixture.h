#pragma once
// A program folder of its own for the appendices window: settings pointing
// at a temporary folder whose appendices/ holds small PDF documents under the
// names the string table gives, a receiver that records the part messages,
// and scripted dialogs.

#include "PartMessageRecorder.h"
#include "TestSupport.h"

#include "messages/PartMessages.h"
#include "resources/ModuleResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWidget>

namespace crix::test {

// Writes a PDF of the given pages, each with its text in large letters.
inline bool writePdf(const QString& path, const QStringList& pages)
{
    QPdfWriter writer(path);
    writer.setTitle(pages.value(0));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(28);
    p.setFont(f);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        p.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter, pages.at(i));
    }
    return p.end();
}

// The file name a document page shows, from the string table.
inline QString documentName(int pageNo)
{
    return ModuleResources::string(QStringLiteral("crix_part4"), 4400 + pageNo);
}

class AppendixProgram {
public:
    AppendixProgram()
    {
        auto values = installedSettings(iso.folder());
        values[QStringLiteral("ProgramLocation")] = program.path() + QLatin1Char('/');
        iso.set(values);
        QDir(program.path()).mkpath(QStringLiteral("appendices"));
    }
    QString path() const { return program.path(); }
    QString documentPath(int pageNo) const { return program.path() + QStringLiteral("/appendices/") + documentName(pageNo); }
    // Every document page gets a small document of its own: two pages, the
    // first reading "Document <page>".
    void writeAllDocuments()
    {
        for (int page = 5; page <= 13; ++page)
            writePdf(documentPath(page), {QStringLiteral("Document %1").arg(page), QStringLiteral("Second page")});
    }

    IsolatedSettings iso;
    QTemporaryDir program;
    ScriptedDialogs dialogs;
    RecordingReceiver receiver;
};

} // namespace crix::test
