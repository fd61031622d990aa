#pragma once
// The appendices part's window: text pages (introduction, what is new,
// contact, links, glossary) and the appendix documents, shown in the built-in
// PDF viewer.

#include "uPartWindow.h"

#include <QtGlobal>

namespace crix {
class PdfViewer;
}

class TfrmPart4 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart4(QWidget* parent = nullptr);
    ~TfrmPart4() override;

    // The text pages, by the pattern's loader.
    bool LoadPart4(int pageId);
    // A document page: page label, help and status text, then the document.
    // Returns whether the status text was loaded.
    bool LoadPDFResource(int pageId);
    // Shows the document page again behind "Reloading Document" after the
    // window was docked back; other pages are left alone.
    void EndDock() override;
    // The text pages and a page for each document named in the string table.
    bool hasPage(int pageNo) const override;
    // Shows the page; a glossary entry a link asked for is scrolled to the top.
    void LoadPage(int pageId) override;

    QString FProgramLocation;
    crix::PdfViewer* WebBrowser = nullptr;

protected:
    void loadOtherPage(int pageId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A glossary reference goes to its entry, on this page or another one.
    void pageLinkClicked(const QString& target) override;

private:
    void showDocumentWarning(const QString& text, int helpContext);
    // Selects the entry's term and scrolls it to the top; false when the
    // page does not hold it.
    bool showGlossaryEntry(const QString& term);

    QString m_pendingTerm; // the entry to show once its page is loaded
};

extern TfrmPart4* frmPart4;

// Entry points by plain name. Execute docks a Part A window (the existing
// one, or a new one) into the given control and returns 0; ExecuteButton
// clicks a page button of that window: 10 first, 11 previous, 13 next,
// 14 last; any other index does nothing.
extern "C" Q_DECL_EXPORT int Execute(QWidget* dockInto);
extern "C" Q_DECL_EXPORT void ExecuteButton(int index);
