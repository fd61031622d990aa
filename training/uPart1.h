#pragma once
// The training part's window.

#include "uPartWindow.h"

class TfrmPart1 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart1(QWidget* parent = nullptr);
    ~TfrmPart1() override;
};

extern TfrmPart1* frmPart1;
