#pragma once
// The tools and preferences part's window.

#include "uPartWindow.h"

class TfrmPart5 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart5(QWidget* parent = nullptr);
    ~TfrmPart5() override;
};

extern TfrmPart5* frmPart5;
