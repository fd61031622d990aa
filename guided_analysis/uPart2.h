#pragma once
// The guided analysis part's window.

#include "uPartWindow.h"

class TfrmPart2 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart2(QWidget* parent = nullptr);
    ~TfrmPart2() override;
};

extern TfrmPart2* frmPart2;
