#pragma once
// "Document Settings": what the merged plan PDF is called and carries. The
// five document fields (Creator fixed), the file chosen with the Save As
// button (the box only shows it: typed text is never used) and whether the
// document opens once written. OK needs a chosen file whose folder exists.

#include "pdfkit/PdfToolkit.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmDocSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDocSettings(QWidget* owner);

    // The folder the Save As dialog opens at.
    void setInitialDir(const QString& folder) { m_initialDir = folder; }
    // The file chosen with Save As ("" until one was chosen).
    QString fileName() const { return m_fileName; }
    crix::pdf::PdfInformation information() const;
    bool openAfterCreation() const;

    void eOutputBtnClick();
    void btnOKClick();

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* eTitle = nullptr;
    QLineEdit* eSubject = nullptr;
    QLineEdit* eAuthor = nullptr;
    QLineEdit* eKeywords = nullptr;
    QLineEdit* eCreator = nullptr;
    QLineEdit* eOutput = nullptr;
    QCheckBox* cbxOpen = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QString m_initialDir;
    QString m_fileName;
};

extern TfrmDocSettings* frmDocSettings;
