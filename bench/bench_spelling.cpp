// Spelling and the notes editor with the UK dictionary:
//   - checking a 20,000-word note (reading the dictionary, then the check),
//     beside Hunspell's own command-line checker on the same words when it is
//     installed (`hunspell -d en_GB -l`, dictionary reading included);
//   - underlining as you type: the first highlight of that note, and the work
//     of one key stroke in a 100,000-character note, as a single paragraph
//     (the worst case: the whole note is checked again) and as paragraphs;
//   - loading and saving a 100,000-character note through the editor.
#include "ExternalTools.h"
#include "FormatBar.h"
#include "richviews/RichEdit.h"
#include "spelling/Dictionaries.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellHighlighter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A deterministic note of the given number of words: words of an incident
// plan with one misspelling in about fifty.
QString note(int words, int wordsPerParagraph)
{
    const QStringList vocabulary = QStringLiteral(
        "the incident management team meets in the emergency operating centre when the plan is invoked "
        "each member has a deputy and a list of contacts the server room holds the backup tapes which are "
        "collected every evening by the courier and stored off the premises key suppliers are telephoned "
        "in the order of the call tree customers hear from the account managers within two hours staff "
        "work from home where they can the recovery site has twenty desks telephones and printers")
                                         .split(QLatin1Char(' '));
    const QStringList typos = {QStringLiteral("recievd"), QStringLiteral("sevrer"), QStringLiteral("managment"),
                               QStringLiteral("telephnes"), QStringLiteral("contcts")};
    QString text;
    quint32 seed = 12345;
    for (int i = 0; i < words; ++i) {
        seed = seed * 1103515245u + 12345u;
        const quint32 r = (seed >> 8) % 1000;
        text += r < 20 ? typos[r % typos.size()] : vocabulary[r % vocabulary.size()];
        text += (i + 1) % wordsPerParagraph == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

double ms(qint64 ns)
{
    return ns / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    const QString dic = crix::dictionaries::find(QStringLiteral("en_GB"), crix::dictionaries::folders(QString()));
    if (dic.isEmpty()) {
        std::printf("The en_GB dictionary is not installed (hunspell-en-gb).\n");
        return 1;
    }
    const QString text = note(20000, 60);
    QElapsedTimer t;

    // The check: reading the dictionary, then every word of the note.
    t.start();
    crix::SpellChecker checker;
    checker.openDictionary(dic);
    checker.hasDictionary();
    const qint64 load = t.nsecsElapsed();
    t.restart();
    qsizetype found = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        found += checker.misspelledWords(paragraph).size();
    const qint64 check = t.nsecsElapsed();
    std::printf("20,000-word note: dictionary read %.0f ms, check %.1f ms, %lld misspelt words, total %.0f ms\n",
                ms(load), ms(check), static_cast<long long>(found), ms(load + check));

    const QString cli = crix::test::findTool(QStringLiteral("hunspell"));
    if (!cli.isEmpty()) {
        QTemporaryDir dir;
        QFile words(dir.filePath(QStringLiteral("note.txt")));
        words.open(QIODevice::WriteOnly);
        words.write(text.toUtf8());
        words.close();
        QProcess p;
        p.setStandardInputFile(words.fileName());
        t.restart();
        p.start(cli, {QStringLiteral("-d"), QFileInfo(dic).path() + QStringLiteral("/en_GB"), QStringLiteral("-l"),
                      QStringLiteral("-i"), QStringLiteral("UTF-8")});
        p.waitForFinished(60000);
        const qint64 external = t.nsecsElapsed();
        const qsizetype listed = p.readAllStandardOutput().count('\n');
        std::printf("hunspell -l on the same words: %.0f ms, %lld misspelt words listed\n", ms(external),
                    static_cast<long long>(listed));
    } else {
        std::printf("hunspell (the command-line checker) is not installed: no comparison\n");
    }

    // The first highlight of the note in an editor.
    {
        crix::RichEdit e;
        FormatBar bar(&e, QStringLiteral("8"));
        e.resize(800, 600);
        e.setPlainText(text);
        bar.setSpellChecker(&checker);
        t.restart();
        bar.highlighter()->rehighlight();
        std::printf("first underlining of the 20,000-word note: %.0f ms\n", ms(t.nsecsElapsed()));
    }

    // One key stroke in a 100,000-character note: the highlighter checks the
    // paragraph typed in again; the time of that work and of the whole key
    // stroke (with Qt's own layout) are reported.
    for (int perParagraph : {1 << 30, 60}) {
        QString big = note(20000, perParagraph).left(100000);
        crix::RichEdit e;
        FormatBar bar(&e, QStringLiteral("8"));
        e.resize(800, 600);
        e.setPlainText(big);
        bar.setSpellChecker(&checker);
        e.show();
        QTextCursor c(e.document());
        c.setPosition(50000);
        e.setTextCursor(c);
        std::vector<double> stroke, highlight;
        for (int i = 0; i < 100; ++i) {
            t.restart();
            QTest::keyClick(&e, i % 2 ? Qt::Key_Backspace : Qt::Key_X);
            stroke.push_back(ms(t.nsecsElapsed()));
            const QString block = e.textCursor().block().text();
            t.restart();
            checker.misspelledWords(block);
            highlight.push_back(ms(t.nsecsElapsed()));
        }
        std::sort(stroke.begin(), stroke.end());
        std::sort(highlight.begin(), highlight.end());
        std::printf("key stroke in a 100,000-character note (%s): highlighting median %.2f ms, max %.2f ms; "
                    "whole key stroke median %.1f ms, max %.1f ms\n",
                    perParagraph > 100000 ? "one paragraph" : "paragraphs of 60 words", highlight[50], highlight.back(),
                    stroke[50], stroke.back());
    }

    // Loading and saving a 100,000-character note through the editor.
    {
        crix::RichEdit source;
        source.setPlainText(note(20000, 60).left(100000));
        source.selectAll();
        source.applyBold(true);
        const QString stored = source.rtf();
        crix::RichEdit e;
        t.restart();
        for (int i = 0; i < 10; ++i)
            e.loadRtf(stored);
        const qint64 loadNote = t.nsecsElapsed() / 10;
        t.restart();
        QString written;
        for (int i = 0; i < 10; ++i)
            written = e.rtf();
        const qint64 saveNote = t.nsecsElapsed() / 10;
        std::printf("100,000-character note: load %.1f ms, save %.1f ms (%lld bytes of RTF)\n", ms(loadNote), ms(saveNote),
                    static_cast<long long>(written.size()));
    }
    return 0;
}
