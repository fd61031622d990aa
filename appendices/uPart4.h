#pragma once
// The appendices part's window.

#include "uPartWindow.h"

class TfrmPart4 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart4(QWidget* parent = nullptr);
    ~TfrmPart4() override;
    void EndDock() override;
};

extern TfrmPart4* frmPart4;
