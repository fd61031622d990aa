#include "uPart5.h"

TfrmPart5* frmPart5 = nullptr;

namespace {
TPartConstants part5Constants()
{
    TPartConstants c;
    c.part = 5;
    c.module = QStringLiteral(CRIX_MODULE);
    c.windowName = QStringLiteral("frmPart5");
    c.pageViewName = QStringLiteral("rvPart5");
    c.lastPage = 19;
    c.textPages = {0, 1, 7, 8, 19};
    c.hasIntro = true;
    // A page move would drop a pending pick-list edit without a word.
    c.refuseButtonsInEditMode = true;
    return c;
}
} // namespace

TfrmPart5::TfrmPart5(QWidget* parent) : TfrmPart(part5Constants(), parent) {}

TfrmPart5::~TfrmPart5()
{
    if (frmPart5 == this)
        frmPart5 = nullptr;
}
