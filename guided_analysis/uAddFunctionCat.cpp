/*
 * Two modal add dialogs share one base: a tool bar with Save, captioned fields stacked in order,
 * and an Enter key that cycles the focus through those fields. Each subclass creates its editors,
 * registers them with addField in walk order, wires its own updateSave to turn Save on, and calls
 * finishLayout last. Save calls the subclass's save(), which stores through the FunctionReview
 * inserts and accepts only when a function ID came back. FunctionCategories supplies the list
 * shown by the second dialog.
 */
#include "uAddFunctionCat.h"

#include "data/Dataset.h"
#include "help/Help.h"
#include "KeyboardDispatcher.h"
#include "udCRIXData.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 106;
}

// Subclasses add their fields after this constructor returns, so the fields are not ready here.
AddCatalogueDialog::AddCatalogueDialog(QWidget* parent, const QString& title) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    crix::setHelpContext(this, kHelpContext);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto* newButton = new QToolButton(bar);
    newButton->setObjectName(QStringLiteral("btnNew"));
    newButton->setText(QStringLiteral("New"));
    // Nothing in this file enables New, so it stays a disabled button.
    newButton->setEnabled(false);
    bar->addWidget(newButton);
    bar->addSeparator();
    m_save = new QToolButton(bar);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setText(QStringLiteral("Save"));
    m_save->setEnabled(false);
    bar->addWidget(m_save);
    // The lambda resolves the virtual save() at click time, when the derived dialog is complete,
    // rather than during this base constructor.
    connect(m_save, &QToolButton::clicked, this, [this] { save(); });
    layout->addWidget(bar);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
}

// The order of the calls sets both the layout and the Enter walk. The buddy lets the caption's "&"
// mnemonic focus the field.
void AddCatalogueDialog::addField(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    m_body->addWidget(label);
    m_body->addWidget(field);
    field->installEventFilter(this);
    m_fields << field;
}

// This must follow the last addField, so that the footer sits below every field and the first
// registered field gets the starting focus.
void AddCatalogueDialog::finishLayout()
{
    m_body->addSpacing(8);
    auto* footer = new QLabel(QStringLiteral("Once you have completed this form, click the Save button above."), this);
    footer->setObjectName(QStringLiteral("lblFooter"));
    m_body->addWidget(footer);
    setMinimumWidth(460);
    // A fixed dialog border: the dialog keeps the size its contents need.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (!m_fields.isEmpty())
        m_fields.first()->setFocus();
}

bool AddCatalogueDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only registered fields take part in the walk; any other watched object yields -1 and
        // passes through.
        const int at = int(m_fields.indexOf(qobject_cast<QWidget*>(watched)));
        if (at >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            const bool back = key->modifiers() & Qt::ShiftModifier;
            const int n = int(m_fields.size());
            // Adding n-1 modulo n steps back one. With two fields, Shift+Enter on field 0 gives
            // (0+1)%2 = 1, and Enter on field 1 gives (1+1)%2 = 0, so the focus wraps both ways.
            m_fields[(at + (back ? n - 1 : 1)) % n]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true; // consumed: Enter neither accepts the dialog nor leaves it
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- a category with its first function ---

TfrmAddFunctionCat::TfrmAddFunctionCat(QWidget* parent) : AddCatalogueDialog(parent, QStringLiteral("Add Business Function Category"))
{
    setObjectName(QStringLiteral("frmAddFunctionCat"));
    eBizFunctionCat = new QLineEdit(this);
    eBizFunctionCat->setObjectName(QStringLiteral("eBizFunctionCat"));
    eBizFunctionCat->setMaxLength(kCatalogueNameLength);
    eBizFunction = new QLineEdit(this);
    eBizFunction->setObjectName(QStringLiteral("eBizFunction"));
    eBizFunction->setMaxLength(kCatalogueNameLength);
    // Tab walks between the two fields (the window's keyboard).
    crix::keys::setWalkTag(eBizFunctionCat, 1511);
    crix::keys::setWalkTag(eBizFunction, 1512);
    addField(QStringLiteral("Enter the name of the Business Function &Category:"), eBizFunctionCat);
    addField(QStringLiteral("Enter the name of the new Business &Function:"), eBizFunction);
    // Both editors feed the same slot with their own text, so the Save state follows whichever
    // field was edited last.
    connect(eBizFunctionCat, &QLineEdit::textEdited, this, &TfrmAddFunctionCat::updateSave);
    connect(eBizFunction, &QLineEdit::textEdited, this, &TfrmAddFunctionCat::updateSave);
    finishLayout();
}

void TfrmAddFunctionCat::updateSave(const QString& text)
{
    m_save->setEnabled(!text.isEmpty());
}

void TfrmAddFunctionCat::save()
{
    // When functionID is not positive the dialog stays open with its entries, so the user can
    // change them and save again.
    m_added = AddFunctionCategory(eBizFunctionCat->text(), eBizFunction->text(), this);
    if (m_added.functionID > 0)
        accept();
}

// --- a function of an existing category ---

TfrmAddBizFunction::TfrmAddBizFunction(const QList<QPair<qint64, QString>>& categories, QWidget* parent)
    : AddCatalogueDialog(parent, QStringLiteral("Add Business Function"))
{
    setObjectName(QStringLiteral("frmAddBizFunction"));
    cboFunctionCat = new QComboBox(this);
    cboFunctionCat->setObjectName(QStringLiteral("cboFunctionCat"));
    for (const auto& [key, name] : categories)
        cboFunctionCat->addItem(name, key);
    // No category is selected at first, so updateSave leaves Save off until one is picked.
    cboFunctionCat->setCurrentIndex(-1);
    eBizFunction = new QLineEdit(this);
    eBizFunction->setObjectName(QStringLiteral("eBizFunction"));
    eBizFunction->setMaxLength(kCatalogueNameLength);
    crix::keys::setWalkTag(cboFunctionCat, 1521);
    crix::keys::setWalkTag(eBizFunction, 1522);
    addField(QStringLiteral("Select the Business Function &Category for this new Business Function:"), cboFunctionCat);
    addField(QStringLiteral("Enter the name of the new Business &Function:"), eBizFunction);
    connect(cboFunctionCat, &QComboBox::activated, this, &TfrmAddBizFunction::updateSave);
    connect(eBizFunction, &QLineEdit::textEdited, this, &TfrmAddBizFunction::updateSave);
    finishLayout();
}

void TfrmAddBizFunction::updateSave()
{
    // Without a selected category the Save state is left as it was, which starts out disabled.
    if (cboFunctionCat->currentIndex() >= 0)
        m_save->setEnabled(!eBizFunction->text().isEmpty());
}

void TfrmAddBizFunction::save()
{
    const int at = cboFunctionCat->currentIndex();
    // The key travels in the item's data. Key 0 with the shown text is passed when nothing is
    // selected.
    m_added = AddBizFunction(at >= 0 ? cboFunctionCat->itemData(at).toLongLong() : 0, cboFunctionCat->currentText(), eBizFunction->text(), this);
    if (m_added.functionID > 0)
        accept();
}

// Returns an empty list when the module has no such table. Each pair is FunctionCatID and
// FunctionCat, in the order the rows are read.
QList<QPair<qint64, QString>> FunctionCategories(TCRIXDataModule& dm)
{
    crix::Dataset* table = dm.tblFunctionCats15;
    QList<QPair<qint64, QString>> out;
    if (!table)
        return out;
    // An open table is requeried to pick up new rows. A closed one is opened and then closed
    // again, so the table's open state is the same after the call.
    const bool wasOpen = table->isActive();
    if (wasOpen)
        table->requery();
    else
        table->open();
    const DatasetRows rows(*table);
    for (int r = 0; r < rows.count(); ++r)
        out << qMakePair(rows.value(r, QStringLiteral("FunctionCatID")).toLongLong(), rows.value(r, QStringLiteral("FunctionCat")).toString());
    if (!wasOpen)
        table->close();
    return out;
}
