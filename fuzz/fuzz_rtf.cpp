// Fuzzes the RTF reader and the round trip through the writer. Whatever the
// bytes, reading must not crash, hang or grow without bound, and a document
// once read must write, read and write again to the same RTF.
#include "richtext/Rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
    // The first byte picks how the bytes are taken and where a second
    // fragment starts (as a page text is cut at its figure).
    const unsigned mode = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = (mode & 1) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);

    QTextDocument first;
    if (mode & 2) {
        const qsizetype cut = text.size() * static_cast<qsizetype>(mode >> 2) / 64;
        QTextCursor c(&first);
        crix::rtf::read(text.left(cut), c);
        crix::rtf::read(text.mid(cut), c);
    } else {
        crix::rtf::load(&first, text);
    }
    if (first.characterCount() > text.size() + 2) {
        std::fprintf(stderr, "the document holds more characters than the input\n");
        std::abort();
    }

    const QString written = crix::rtf::write(&first);
    QTextDocument second;
    if (!crix::rtf::load(&second, written)) {
        std::fprintf(stderr, "the writer's own output did not load\n%s\n", written.toUtf8().constData());
        std::abort();
    }
    const QString again = crix::rtf::write(&second);
    if (again != written) {
        std::fprintf(stderr, "round trip not stable\n--- first\n%s\n--- second\n%s\n", written.toUtf8().constData(),
                     again.toUtf8().constData());
        std::abort();
    }
    return 0;
}
