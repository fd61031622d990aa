#pragma once
// The two modal dialogs of the review page's New menu: a business function
// category with its first function (TfrmAddFunctionCat), and a function of
// an existing category (TfrmAddBizFunction). Their Save runs the checks,
// confirmation and inserts of FunctionReview.h; a dialog closes with OK only
// once its rows are stored.
//
// Enter moves the focus between the fields (Shift+Enter back) and never
// reaches anything outside the dialog: no button accepts on Enter, and the
// dialog consumes the key itself.

#include "FunctionReview.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class AddCatalogueDialog : public QDialog {
    Q_OBJECT
public:
    // What was added (zero until Save stored it).
    const CatalogueAddition& added() const { return m_added; }
    QToolButton* saveButton() const { return m_save; }

protected:
    AddCatalogueDialog(QWidget* parent, const QString& title);
    // The fields in order under their captions; a caption's "&" leads to its field.
    void addField(const QString& caption, QWidget* field);
    void finishLayout();
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void save() = 0;

    CatalogueAddition m_added;
    QToolButton* m_save;

private:
    QList<QWidget*> m_fields;
    class QVBoxLayout* m_body;
};

class TfrmAddFunctionCat : public AddCatalogueDialog {
    Q_OBJECT
public:
    explicit TfrmAddFunctionCat(QWidget* parent = nullptr);
    QLineEdit* eBizFunctionCat;
    QLineEdit* eBizFunction;

protected:
    void save() override;

private:
    void updateSave(const QString& text);
};

class TfrmAddBizFunction : public AddCatalogueDialog {
    Q_OBJECT
public:
    // The categories of the lookup list: key and name, in the order shown.
    TfrmAddBizFunction(const QList<QPair<qint64, QString>>& categories, QWidget* parent = nullptr);
    QComboBox* cboFunctionCat;
    QLineEdit* eBizFunction;

protected:
    void save() override;

private:
    void updateSave();
};

// The categories of tblFunctionCats15 by name, as the function dialog lists them.
QList<QPair<qint64, QString>> FunctionCategories(TCRIXDataModule& dm);
