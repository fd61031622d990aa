#pragma once
// The pop-up window of the training pages: a fixed-size dialog that shows one
// text of the part's string table. Links inside it do nothing.

#include <QDialog>

namespace crix {
class RichView;
}

class TfrmPopup : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 518;
    static constexpr int ClientHeight = 396;

    explicit TfrmPopup(QWidget* owner = nullptr);
    ~TfrmPopup() override;

    // Fills the viewer with the string and its figure; true when it loaded.
    bool LoadResource(int stringId);

    crix::RichView* rvPopup = nullptr;
};

extern TfrmPopup* frmPopup;
