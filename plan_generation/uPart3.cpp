#include "uPart3.h"

#include <QPushButton>

TfrmPart3* frmPart3 = nullptr;

namespace {
TPartConstants part3Constants()
{
    TPartConstants c;
    c.part = 3;
    c.module = QStringLiteral(CRIX_MODULE);
    c.windowName = QStringLiteral("frmPart3");
    c.pageViewName = QStringLiteral("rvPart3");
    c.lastPage = 35;
    c.textPages = {0, 1, 3, 9, 12, 16, 18};
    c.hasIntro = true;
    return c;
}
} // namespace

TfrmPart3::TfrmPart3(QWidget* parent) : TfrmPart(part3Constants(), parent)
{
    btnPrint = new QPushButton(QStringLiteral("&Print"), tab1);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->hide();
    btnReport = new QPushButton(QStringLiteral("&Report"), tab1);
    btnReport->setObjectName(QStringLiteral("btnReport"));
    btnReport->hide();
}

TfrmPart3::~TfrmPart3()
{
    if (frmPart3 == this)
        frmPart3 = nullptr;
}

void TfrmPart3::EndDock() {}
