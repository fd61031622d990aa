#include "uPart5.h"

TfrmPart5* frmPart5 = nullptr;

TfrmPart5::TfrmPart5(QWidget* parent) : TfrmPart(TPartConstants::forPart(5, QStringLiteral(CRIX_MODULE)), parent) {}

TfrmPart5::~TfrmPart5()
{
    if (frmPart5 == this)
        frmPart5 = nullptr;
}
