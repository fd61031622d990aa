// Fuzzes the RTF reader and the round trip through the writer. Whatever the
// bytes, reading must not crash, hang or grow without bound, and a document
// once read must write, read and write again to the same RTF.
//
// An input is one mode byte and the text. The mode's bit 0 takes the text as
// UTF-8 (else as Latin-1, one character a byte, as an RTF file is read); bit 1
// reads it as two fragments one after the other, cut at (mode >> 3) / 32 of
// its length, as a page text is cut at its figure, and bit 2 puts a paragraph
// between the two, where the page view puts the figure table.
#include "richtext/Rtf.h"
#include "richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The documents live as long as the process: making a document costs more
// than most inputs take to read, and loading one replaces all it held.
QTextDocument* document(int which)
{
    static QTextDocument* docs[2] = {};
    if (!docs[which]) {
        docs[which] = new QTextDocument;
        docs[which]->setUndoRedoEnabled(false);
    }
    return docs[which];
}

[[noreturn]] void fail(const char* what, const QString& first, const QString& second = QString())
{
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, first.toUtf8().constData(),
                 second.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned mode = data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    const QString text = (mode & 1) ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);

    QTextDocument* first = document(0);
    qsizetype figure = 0; // characters the figure paragraph adds
    if (mode & 2) {
        crix::rtf::load(first, QString());
        const qsizetype cut = text.size() * static_cast<qsizetype>(mode >> 3) / 32;
        QTextCursor c(first);
        crix::rtf::read(text.left(cut), c);
        if (mode & 4) {
            c.insertBlock();
            c.insertText(QStringLiteral("figure"));
            c.insertBlock();
            figure = 8;
            crix::rtf::detail::continueAfter(c);
        }
        crix::rtf::read(text.mid(cut), c);
    } else {
        crix::rtf::load(first, text);
    }
    if (first->characterCount() > text.size() + 2 + figure)
        fail("the document holds more characters than the input", text, first->toPlainText());

    const QString written = crix::rtf::write(first);
    QTextDocument* second = document(1);
    if (!crix::rtf::load(second, written))
        fail("the writer's own output did not load", written);
    const QString again = crix::rtf::write(second);
    if (again != written)
        fail("round trip not stable", written, again);
    return 0;
}
