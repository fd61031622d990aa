#include "uPart4.h"

TfrmPart4* frmPart4 = nullptr;

namespace {
TPartConstants part4Constants()
{
    TPartConstants c;
    c.part = 4;
    c.module = QStringLiteral(CRIX_MODULE);
    c.windowName = QStringLiteral("frmPart4");
    c.pageViewName = QStringLiteral("rvPart4");
    c.lastPage = 19;
    c.textPages = {0, 1, 2, 3, 4, 14, 15, 16, 17, 18, 19};
    return c;
}
} // namespace

TfrmPart4::TfrmPart4(QWidget* parent) : TfrmPart(part4Constants(), parent) {}

TfrmPart4::~TfrmPart4()
{
    if (frmPart4 == this)
        frmPart4 = nullptr;
}

void TfrmPart4::EndDock() {}
