#include "uPart3.h"

#include <QPushButton>

TfrmPart3* frmPart3 = nullptr;

TfrmPart3::TfrmPart3(QWidget* parent) : TfrmPart(TPartConstants::forPart(3, QStringLiteral(CRIX_MODULE)), parent)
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
