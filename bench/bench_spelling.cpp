// Spelling and the notes editor with the UK dictionary:
//   - checking a 20,000-word note of a realistic vocabulary (about 6,000
//     distinct words drawn from the dictionary's own word list, common words
//     far more often than rare ones, one word in fifty misspelt), reading the
//     dictionary and then the check, beside Hunspell's library called
//     directly in the same process on the same words (the anchor);
//   - underlining as you type: the first highlight of that note, and one key
//     stroke in a 100,000-character note, as a single paragraph (the worst
//     case: Qt lays the whole note out again) and as paragraphs, with and
//     without underlining;
//   - loading and saving a 100,000-character note through the editor.
#include "FormatBar.h"
#include "richviews/RichEdit.h"
#include "spelling/Dictionaries.h"
#include "spelling/ParagraphCheck.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellHighlighter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The vocabulary: every n-th plain lower-case word of the dictionary's word
// list, so that the note holds words of every length and frequency class
// rather than a few dozen repeated.
QStringList vocabulary(const QString& dicPath, int wanted)
{
    QFile f(dicPath);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(dicPath));
    QStringList plain;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString w = QString::fromUtf8(lines[i].left(lines[i].indexOf('/')).trimmed());
        if (w.size() >= 2 && std::all_of(w.begin(), w.end(), [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }))
            plain << w;
    }
    QStringList out;
    const qsizetype step = std::max<qsizetype>(1, plain.size() / wanted);
    for (qsizetype i = 0; i < plain.size() && out.size() < wanted; i += step)
        out << plain[i];
    return out;
}

// A misspelling of a word: two letters swapped, or one left out.
QString typo(const QString& word, quint32 r)
{
    QString w = word;
    if (w.size() < 4)
        return w + QLatin1String("qx");
    const int i = 1 + int(r % quint32(w.size() - 2));
    if (r & 1)
        std::swap(w[i], w[i + 1]);
    else
        w.remove(i, 1);
    return w;
}

// A deterministic note of the given number of words: the vocabulary drawn
// with a frequency falling with rank (as in prose), one word in about fifty
// misspelt.
QString note(const QStringList& vocabulary, int words, int wordsPerParagraph)
{
    QString text;
    quint32 seed = 12345;
    const double n = double(vocabulary.size());
    for (int i = 0; i < words; ++i) {
        seed = seed * 1103515245u + 12345u;
        const quint32 r = (seed >> 8) & 0xffffff;
        // Rank by a log-uniform draw: rank k comes about 1/k as often.
        const int rank = std::min(int(n) - 1, int(std::exp(std::log(n) * double(r % 100000) / 100000.0)) - 1);
        const QString& w = vocabulary[std::max(0, rank) * 7919 % vocabulary.size()];
        text += (r >> 17) % 50 == 0 ? typo(w, r) : w;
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
    const QStringList words = vocabulary(dic, 6000);
    const QString text = note(words, 20000, 60);
    {
        QSet<QString> distinct;
        for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            distinct.insert(w);
        std::printf("the note: 20,000 words, %lld distinct\n", static_cast<long long>(distinct.size()));
    }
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

    // The anchor: Hunspell's library on the same words, from a list of the
    // words in UTF-8 (the dictionary's encoding).
    const QString aff = dic.left(dic.size() - 4) + QStringLiteral(".aff");
    std::vector<std::string> plain;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        plain.push_back(w.toStdString());
    t.restart();
    Hunspell hunspell(aff.toLocal8Bit().constData(), dic.toLocal8Bit().constData());
    const qint64 bareLoad = t.nsecsElapsed();
    t.restart();
    qsizetype bareFound = 0;
    for (const std::string& w : plain)
        bareFound += hunspell.spell(w) ? 0 : 1;
    const qint64 bareCheck = t.nsecsElapsed();
    std::printf("dictionary read: %.0f ms, Hunspell alone %.0f ms, ratio %.2f\n", ms(load), ms(bareLoad),
                double(load) / double(bareLoad));
    std::printf("check of the note: %.1f ms (%lld misspelt), Hunspell alone %.1f ms (%lld), ratio %.2f\n", ms(check),
                static_cast<long long>(found), ms(bareCheck), static_cast<long long>(bareFound),
                double(check) / double(bareCheck));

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

    // One key stroke in a 100,000-character note, as one paragraph (Qt lays
    // the whole paragraph out again on every key stroke) and as paragraphs of
    // 60 words, typed and shown: the whole key stroke in an editor that
    // underlines as you type, against the same key stroke in an editor that
    // does not (the anchor: what the user waits for anyway), strokes of the
    // two interleaved. Then the checker's own work in a key stroke (the words
    // around the change checked again), beside checking the whole paragraph
    // again and Hunspell alone on the paragraph's words.
    for (int perParagraph : {1 << 30, 60}) {
        const QString big = note(words, 20000, perParagraph).left(100000);
        crix::RichEdit checking, plain;
        FormatBar bar(&checking, QStringLiteral("8")), plainBar(&plain, QStringLiteral("8"));
        for (crix::RichEdit* e : {&checking, &plain}) {
            e->resize(800, 600);
            e->setPlainText(big);
            e->show();
            QTextCursor c(e->document());
            c.setPosition(50000);
            e->setTextCursor(c);
        }
        bar.setSpellChecker(&checker);
        QApplication::processEvents();
        crix::ParagraphCheck replay;
        replay.misspelledWords(checker, checking.textCursor().block().text());
        std::vector<double> with, without, own, whole, bare;
        for (int i = 0; i < 100; ++i) {
            const Qt::Key key = i % 2 ? Qt::Key_Backspace : Qt::Key_X;
            t.restart();
            QTest::keyClick(&checking, key);
            QApplication::processEvents();
            with.push_back(ms(t.nsecsElapsed()));
            t.restart();
            QTest::keyClick(&plain, key);
            QApplication::processEvents();
            without.push_back(ms(t.nsecsElapsed()));
            const QString block = checking.textCursor().block().text();
            t.restart();
            replay.misspelledWords(checker, block);
            own.push_back(ms(t.nsecsElapsed()));
            t.restart();
            checker.misspelledWords(block);
            whole.push_back(ms(t.nsecsElapsed()));
            t.restart();
            for (const QString& w : block.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                hunspell.spell(w.toStdString());
            bare.push_back(ms(t.nsecsElapsed()));
        }
        for (auto* v : {&with, &without, &own, &whole, &bare})
            std::sort(v->begin(), v->end());
        std::printf("key stroke in a 100,000-character note (%s): with underlining median %.1f ms (max %.1f), "
                    "without %.1f ms (max %.1f), ratio %.2f; the checker's own work median %.3f ms, max %.3f ms "
                    "(the whole paragraph checked again %.2f ms; Hunspell alone on the paragraph %.2f ms, ratio %.3f)\n",
                    perParagraph > 100000 ? "one paragraph" : "paragraphs of 60 words", with[50], with.back(),
                    without[50], without.back(), with[50] / std::max(0.001, without[50]), own[50], own.back(),
                    whole[50], bare[50], own[50] / std::max(0.001, bare[50]));
    }

    // Loading and saving a 100,000-character note through the editor.
    {
        crix::RichEdit source;
        source.setPlainText(note(words, 20000, 60).left(100000));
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
