#pragma once
// The RTF reader behind crix::rtf::read. Internal to the rich-text layer.
//
// A page text with a figure is cut in two at the figure marker: the first part
// lacks its closing braces, the second may be nothing but closing braces (or a
// bare font table). So the reader leaves the state of an unfinished read on the
// document (fonts, colours, the open groups) and the next read at the same
// place goes on from there, as if the two parts had been one text.

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <vector>

class QTextCursor;
class QTextDocument;

namespace crix::rtf::detail {

enum class Dest : unsigned char { Text, FontTable, ColorTable, FieldInst, Pn, Skip };

struct CharState {
    int font = -1;          // font table number; -1: the default font
    QString family;         // used when no font number applies (fragments)
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    QColor fg, bg;          // invalid: automatic
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    bool bullet = false;
};

struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    int field = -1;         // index into the field list while inside a field
    int pnOwner = -1;       // the group a bullet definition applies to
    QString href;           // hyperlink target inside a HYPERLINK result
};

struct FontDef {
    QString name;
    int codepage = 0;       // 0: the document's code page
};

// Everything a read leaves for the read that goes on after it.
struct ReaderState {
    std::vector<Group> stack;   // the open groups (bottom: outside any group)
    int overflow = 0;           // groups opened beyond the nesting limit
    QHash<int, FontDef> fonts;
    QList<QColor> colors;
    QList<QString> fields;      // field instructions
    int deff = -1;
    int codepage = 1252;
    bool document = false;      // started as a whole RTF document
    bool pendingPar = false;    // a paragraph ended; the next one not begun yet
};

// Reads RTF at the cursor. fragment: the text does not start with "{\rtf".
bool readRtf(const QString& text, QTextCursor& cursor, bool fragment);

// True when an unfinished read left its state at the cursor.
bool hasContinuation(const QTextCursor& cursor);

// Tells a pending read that content was added at the cursor after it (the
// figure table between the two parts of a page text): the next read at the
// cursor still goes on from the pending state, in a new paragraph.
void continueAfter(QTextCursor& cursor);

// Drops any pending state of the document (it was cleared or replaced).
void dropContinuation(QTextDocument* document);

// The effective character format a run of a state gives (shared with tests).
QTextCharFormat charFormat(const CharState& ch, const QString& href, const QHash<int, FontDef>& fonts, int deff);

} // namespace crix::rtf::detail
