#pragma once
// The constants of the five parts, in one table that the main window and the
// part windows both read: names, captions, colours, page range, text pages,
// help contexts and first controls of the pages.

#include <QColor>
#include <QString>

#include <initializer_list>

// A set of page numbers (0..63) as bits.
constexpr quint64 pageSet(std::initializer_list<int> pages)
{
    quint64 bits = 0;
    for (int p : pages)
        bits |= quint64(1) << p;
    return bits;
}
constexpr quint64 pageRange(int first, int last)
{
    quint64 bits = 0;
    for (int p = first; p <= last; ++p)
        bits |= quint64(1) << p;
    return bits;
}

namespace partpages {
// The help context of a page of a part; the part's default on a miss, -1 for
// a part outside 1..5 (the navigation tree and the page show the same topic).
int helpContext(int part, int pageId);
// The control that takes the focus when the focus enters the part window's
// page (by page number); "" keeps the focus where it is.
QString firstControl(int part, int pageNo);
// The window caption a page sets, "" where the page leaves the caption alone.
QString caption(int part, int pageNo);
} // namespace partpages

struct TPartInfo {
    int part;                   // 1..5 (TPartNo)
    const char* label;          // "1", "2", "3", "A", "T"
    const char* buttonName;     // "btnPart1" ...
    QColor mainFontColor;       // the part button's colours
    QColor fontColor;
    QColor mouseOverColor;
    int buttonHelpContext;
    const char* buttonHint;
    const char* titleHint;      // hint of the title picture
    const char* windowName;     // "frmPart1" ...
    const char* pageViewName;   // "rvPart1" ...
    const char* caption;        // the window's caption at creation
    int lastPage;               // pages 0..lastPage
    int defaultHelpContext;     // of the navigation tree and of pages without one
    quint64 textPages;          // pages shown by the text-page loader (pageSet)
    bool hasIntro;              // an intro strip above the data pages
    bool refuseButtonsInEditMode;
    bool treeFocusRequest;      // leaving the page's controls focuses the tree
    // Focus routing into the page: "" never; otherwise the name of the
    // control from which the focus is moved on ("*" from any control).
    const char* routeFocusFrom;

    int firstMenuStringId() const { return part * 1000; }
    int frontPageId() const { return part * 1000 + 400; }
    int idlePage() const { return part * 1000 + 399; }
    int lastPageId() const { return frontPageId() + lastPage; }
    QString treeName() const { return QStringLiteral("tvMenu%1").arg(part); }
    QString titlePictureName() const { return QStringLiteral("iPart%1").arg(part); }
    bool isTextPage(int pageNo) const;
    // The page id of a page number, kept inside the part's pages.
    int pageIdOf(int pageNo) const;
};

// The row of a part; a part outside 1..5 gets part 1's.
const TPartInfo& partInfo(int part);
