#include "uPart2.h"

TfrmPart2* frmPart2 = nullptr;

namespace {
TPartConstants part2Constants()
{
    TPartConstants c;
    c.part = 2;
    c.module = QStringLiteral(CRIX_MODULE);
    c.windowName = QStringLiteral("frmPart2");
    c.pageViewName = QStringLiteral("rvPart2");
    c.lastPage = 30;
    c.textPages = {0, 1, 2, 6, 14, 21, 30};
    c.hasIntro = true;
    c.refuseButtonsInEditMode = true;
    return c;
}
} // namespace

TfrmPart2::TfrmPart2(QWidget* parent) : TfrmPart(part2Constants(), parent) {}

TfrmPart2::~TfrmPart2()
{
    if (frmPart2 == this)
        frmPart2 = nullptr;
}
