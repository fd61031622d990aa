/*
 * Builds the modal dialog that names and describes the merged PDF, and hands the choices back
 * through information(), fileName() and openAfterCreation(). makeEdit gives every edit the same
 * styling. The output box is read-only: only the browse action's save dialog fills it, storing the
 * chosen path in m_fileName. OK checks that path before it accepts, so a caller that gets Accepted
 * has a file name whose folder existed at that moment.
 */
#include "uDocSettings.h"

#include "urReportTable.h"

#include "app/Colours.h"
#include "app/Guard.h"
#include "core/MessageDlg.h"
#include "dialogs/FileDialogs.h"
#include "help/Help.h"
#include "hints/Hints.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Points at the dialog only while a caller has it open, and is null otherwise.
TfrmDocSettings* frmDocSettings = nullptr;

namespace {
// The help topic of both the dialog and its missing-file warning, so Help from either one opens
// the same page.
constexpr int kNoFileHelpContext = 111;

// Gives each edit the same font, text colour, minimum width and hint; text prefills the field, as
// it does for Author and Creator.
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& hint, const QString& text = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPointSize(9);
    e->setFont(f);
    // Navy on white, whatever the desktop's fields are.
    QPalette pal = crix::whitePalette();
    // Only the active and inactive groups are recoloured; the disabled group keeps the palette's
    // own text colour.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::Text, QColor(0x00, 0x00, 0x80));
    e->setPalette(pal);
    // With the layout's fixed size constraint, this minimum widens the whole dialog, which the
    // user cannot resize.
    e->setMinimumWidth(300);
    crix::setHint(e, hint);
    return e;
}
} // namespace

TfrmDocSettings::TfrmDocSettings(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDocSettings"));
    setWindowTitle(QStringLiteral(" Document Settings"));
    setModal(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);

    GroupBox1 = new QGroupBox(QStringLiteral("Document Information"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    eTitle = makeEdit(GroupBox1, QStringLiteral("eTitle"), QStringLiteral("Document Title"));
    eSubject = makeEdit(GroupBox1, QStringLiteral("eSubject"), QStringLiteral("Document Subject"));
    eAuthor = makeEdit(GroupBox1, QStringLiteral("eAuthor"), QStringLiteral("Document Author"),
                       QString::fromUtf8(kReportAuthor));
    eKeywords = makeEdit(GroupBox1, QStringLiteral("eKeywords"), QStringLiteral("Document Keywords"));
    eCreator = makeEdit(GroupBox1, QStringLiteral("eCreator"), QStringLiteral("Document Creator"),
                        QString::fromUtf8(kReportCreator));
    // Creator is shown but cannot be edited, so information() returns its preset text.
    eCreator->setEnabled(false);
    auto* form = new QFormLayout(GroupBox1);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Title:"), eTitle);
    form->addRow(QStringLiteral("Subject:"), eSubject);
    form->addRow(QStringLiteral("Author:"), eAuthor);
    form->addRow(QStringLiteral("Keywords:"), eKeywords);
    form->addRow(QStringLiteral("Creator:"), eCreator);

    eOutput = makeEdit(this, QStringLiteral("eOutput"), QStringLiteral("Folder and Document Name"));
    // The box shows the file chosen with its button; what is typed into it
    // would be ignored, so nothing can be typed.
    eOutput->setReadOnly(true);
    // The trailing icon inside the box is the only way to choose the file; crix::guard wraps its
    // slot the same way it wraps OK's.
    QAction* browse = eOutput->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actOutputButton"));
    browse->setToolTip(QStringLiteral("Save Document As"));
    connect(browse, &QAction::triggered, this, crix::guard(this, &TfrmDocSettings::eOutputBtnClick));
    auto* output = new QFormLayout;
    output->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    output->addRow(QStringLiteral("Save As:"), eOutput);

    cbxOpen = new QCheckBox(QStringLiteral("Open After Creation"), this);
    cbxOpen->setObjectName(QStringLiteral("cbxOpen"));
    crix::setHint(cbxOpen, QStringLiteral("Open with Adobe"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is what Enter in any field triggers, so Enter goes through the
    // same checks in btnOKClick.
    btnOK->setDefault(true);
    crix::setHint(btnOK, QStringLiteral("Create Document"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    crix::setHint(btnCancel, QStringLiteral("Cancel Document"));
    connect(btnOK, &QPushButton::clicked, this, crix::guard(this, &TfrmDocSettings::btnOKClick));
    // Cancel rejects at once: nothing is checked, and m_fileName keeps the last choice.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbxOpen);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(output);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    crix::setHelpContext(this, kNoFileHelpContext);
}

crix::pdf::PdfInformation TfrmDocSettings::information() const
{
    // The braces fill PdfInformation in member order, so the fields must stay in this order:
    // title, subject, author, keywords, creator.
    return {eTitle->text(), eSubject->text(), eAuthor->text(), eKeywords->text(), eCreator->text()};
}

bool TfrmDocSettings::openAfterCreation() const
{
    return cbxOpen->isChecked();
}

void TfrmDocSettings::eOutputBtnClick()
{
    // The save dialog starts at the file chosen last, or at the initial folder when no file has
    // been chosen yet.
    const QString file = crix::chooseSaveFile(
        this, {QStringLiteral("Save Document As"), QStringLiteral("Adobe PDF Files (*.pdf)"), QStringLiteral("pdf"),
               m_fileName.isEmpty() ? m_initialDir : m_fileName});
    // A cancelled save dialog returns an empty name, which leaves both the earlier choice and the
    // box as they were.
    if (file.isEmpty())
        return;
    // m_fileName keeps the cleaned path with forward slashes, which fileName() returns; the box
    // shows the same path with the platform's separators.
    m_fileName = QDir::cleanPath(file);
    eOutput->setText(QDir::toNativeSeparators(m_fileName));
}

void TfrmDocSettings::btnOKClick()
{
    const QFileInfo chosen(m_fileName);
    // Accepts only when a file was chosen, its folder exists and the path is not itself a folder;
    // an existing file passes too. Example: a file chosen in a folder that has been deleted since
    // then fails the folder test.
    if (!m_fileName.isEmpty() && chosen.absoluteDir().exists() && !chosen.isDir()) {
        accept();
        return;
    }
    // Every failed test gives this one warning, and the dialog stays open for another choice.
    crix::messageDlg(QStringLiteral("Please enter a file name for this document."), crix::MsgType::Warning,
                     crix::mbOK | crix::mbHelp, kNoFileHelpContext, this);
}
