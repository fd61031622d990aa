/*
 * Builds the progress window a generation run reports through: the report label and Cancel share
 * the top row, and the bar sits below them. Cancel, Esc and a close the user starts all end in
 * btnCancelClick. That call only sets Tag and changes the texts, so the run decides when to stop.
 * Only a close the program asks for itself gets past closeEvent, and each show centres the window
 * again.
 */
#include "uProgressBar.h"

#include "uProgressBar3.h"

#include "hints/Hints.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProgressBar* frmProgressBar = nullptr;

TfrmProgressBar::TfrmProgressBar(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgressBar"));
    // Modeless, so the code that showed the window keeps running and can poll cancelRequested
    // between reports.
    setModal(false);
    TfrmProgressBar3::applyProgressLook(this);

    lblReport = new QLabel(this);
    lblReport->setObjectName(QStringLiteral("lblReport"));
    lblReport->setTextFormat(Qt::PlainText); // "&" shown as typed
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(2);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setCursor(Qt::WaitCursor);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setCursor(Qt::ArrowCursor);
    // Without this, Enter in the dialog would press Cancel, because a QDialog's push buttons
    // default to auto-default.
    btnCancel->setAutoDefault(false);
    crix::setHint(btnCancel, QStringLiteral("Cancel|Cancel current report task."));
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgressBar::btnCancelClick);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(lblReport, 1);
    top->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);
}

void TfrmProgressBar::btnCancelClick()
{
    // cancelRequested reads exactly this value, and pressing Cancel again only repeats the same
    // three steps.
    Tag = 1;
    setWindowTitle(QString());
    lblReport->setText(QStringLiteral("Cancelling reports . . ."));
}

void TfrmProgressBar::reject()
{
    // QDialog::reject is not called, so Esc never hides the window under the run.
    btnCancelClick();
}

void TfrmProgressBar::closeEvent(QCloseEvent* event)
{
    // Only the run releases the window; the user's close is a cancel.
    if (event->spontaneous()) {
        event->ignore();
        btnCancelClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmProgressBar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    TfrmProgressBar3::centreOnScreen(this);
}
