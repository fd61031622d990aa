#pragma once
// Makes the panel of a data page from its description (Part2Panels.h) and
// its row of the page table (Part2Pages.h): the tool bar, the inner page
// control with its tab sheets, and every item with its component name, help
// context and caption. The data-aware controls are bound to the data
// module's sources by name once there is a module (bind()).

#include "NamedControls.h"
#include "Part2Pages.h"
#include "Part2Panels.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QTabWidget;
class QToolBar;
class RecordToolbar;
class TCRIXDataModule;

namespace crix {
class DbRichEdit;
}

struct Part2Panel {
    int page = 0;
    QPointer<QWidget> panel;            // pnl<page>
    RecordToolbar* toolbar = nullptr;   // ToolBar<page>; null on page 25
    QTabWidget* pageControl = nullptr;  // PageControl<page>; null where the page has a single sheet
    // Each tab sheet by name, and the plain data-aware editors placed
    // directly on it (not those inside a panel of the sheet): the group
    // EnableControls switches.
    QHash<QString, QWidget*> sheets;
    QHash<QString, QList<QWidget*>> editors;
    QList<crix::DbRichEdit*> notesEditors;
    QList<std::function<void(TCRIXDataModule&)>> bindings;
    bool bound = false;
    NamedControls controls; // what control() has found

    // Binds every data-aware control to its source of the module (once).
    void bind(TCRIXDataModule& dm);
    // The control of that name on this panel (null when none).
    QWidget* control(const QString& name) const;
};

// The format bar over a notes editor; the default makes the named bar of the
// editor's suffix. A page host may install another maker (the full format
// bar with its commands).
using FormatBarMaker = std::function<QToolBar*(crix::DbRichEdit* editor, const QString& suffix, QWidget* parent)>;
void setFormatBarMaker(FormatBarMaker maker);
// "FormatToolBar" + suffix; the software page's bar is "FormatToolbar22".
QString formatBarName(const QString& suffix);

std::unique_ptr<Part2Panel> buildPart2Panel(int page, QWidget* parent = nullptr);
