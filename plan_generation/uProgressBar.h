#pragma once
// The progress window of a generation run: modeless and on top while the run
// works, with the run's caption and label, a bar from 0 to 100 that starts at
// 2, and Cancel. Cancel (or Esc) asks the run to stop before its next report:
// it sets Tag to 1, clears the caption and says "Cancelling reports . . .";
// the window stays open until the run releases it.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgressBar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgressBar(QWidget* owner);

    // 1 once Cancel was pressed.
    int Tag = 0;
    bool cancelRequested() const { return Tag == 1; }

    void btnCancelClick();

    QLabel* lblReport = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    // Esc and the window's close box press Cancel: the window never closes
    // under the run.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TfrmProgressBar* frmProgressBar;
