#include "uPart1.h"

TfrmPart1* frmPart1 = nullptr;

namespace {
TPartConstants part1Constants()
{
    TPartConstants c;
    c.part = 1;
    c.module = QStringLiteral(CRIX_MODULE);
    c.windowName = QStringLiteral("frmPart1");
    c.pageViewName = QStringLiteral("rvPart1");
    c.lastPage = 57;
    for (int i = 0; i <= c.lastPage; ++i)
        c.textPages.insert(i);
    return c;
}
} // namespace

TfrmPart1::TfrmPart1(QWidget* parent) : TfrmPart(part1Constants(), parent) {}

TfrmPart1::~TfrmPart1()
{
    if (frmPart1 == this)
        frmPart1 = nullptr;
}
