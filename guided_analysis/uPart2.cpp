#include "uPart2.h"

TfrmPart2* frmPart2 = nullptr;

TfrmPart2::TfrmPart2(QWidget* parent) : TfrmPart(TPartConstants::forPart(2, QStringLiteral(CRIX_MODULE)), parent) {}

TfrmPart2::~TfrmPart2()
{
    if (frmPart2 == this)
        frmPart2 = nullptr;
}
