#pragma once
// The plan generation and review part's window.

#include "uPartWindow.h"

class QPushButton;

class TfrmPart3 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart3(QWidget* parent = nullptr);
    ~TfrmPart3() override;
    void EndDock() override;

    // The report page's buttons; the main window enables Print only when a
    // PDF viewer is available.
    QPushButton* btnPrint = nullptr;
    QPushButton* btnReport = nullptr;
};

extern TfrmPart3* frmPart3;
