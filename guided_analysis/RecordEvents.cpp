/*
 * Ties the data events of record pages to handlers that keep each page's toolbar, record label,
 * caption, allocation trees and messages in step with the dataset's state. It also offers the page
 * commands: new, save, undo, delete, duplicate, choosing a document and stepping a spinner. A
 * table built once describes what differs from page to page: dataset, texts, ListView terms,
 * defaults, savers and the order of messages after a post. A RecordEvents installs its handlers
 * when constructed and clears them when destroyed. beforePost runs the page's rule set and can
 * stop the post with a SilentAbort, which save() swallows. Duplicating inserts a copy and, through
 * a link writer swapped in only for that post, copies the source's link rows; text indexes on the
 * dataset back the same-name check and the marking of ListView texts that several records share.
 */
#include "RecordEvents.h"

#include "AllocationTrees.h"
#include "PageAllocations.h"
#include "PageCommands.h"
#include "PageRows.h"
#include "StaffNames.h"
#include "ToolbarStates.h"
#include "udCRIXData.h"

#include "core/CrixError.h"
#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

using crix::Dataset;
using crix::DatasetEvent;
using crix::DatasetState;

namespace recordevents {

namespace {

using I = InsertTrees;
using P = PostOutcome;
using D = DefaultKind;
using S = uCommon2::ToolbarState;

// The primary and secondary reserve sites stay: every plan needs them.
QString protectedReserveSite(const QVariant& key)
{
    // Used as the delete refusal of the reserve site row: an empty text lets deleteRecord go
    // ahead, and any other text is shown as the warning instead.
    return pagecommands::isProtectedReserveSite(key) ? pagecommands::protectedReserveSiteWarning() : QString();
}

// Each row uses designated initializers, so its members must appear in declaration order. The page
// number is what recordEventTable looks a row up by, and every saver named here must match an
// allocation tree's saver or saverFailureText throws.
QList<RecordEventTable> buildTables()
{
    // A default that puts the data module's default country into CountryID and into the named
    // combo box.
    auto country = [](const char* control) { return RecordDefault{control, "CountryID", D::Country}; };
    auto hours = [](int page, const char* close) {
        // RecordDefault keeps only const char pointers, so the names must outlive this call. hours
        // runs three times, which leaves six names in the list, and each call reads back the two
        // it just appended.
        static QList<QByteArray> names; // the control names live as long as the table
        names << "dtpStartHours" + QByteArray::number(page) << "dtpCloseHours" + QByteArray::number(page);
        // For example, hours(11, "18:30") appends dtpStartHours11 and dtpCloseHours11, which give
        // a start of 08:30 and a close of 18:30.
        return QList<RecordDefault>{{names[names.size() - 2].constData(), "StartHours", D::Time, "08:30"},
                                    {names.last().constData(), "CloseHours", D::Time, close}};
    };
    // Page 11 closes at 18:30 and pages 18 and 19 at 17:30; each of them then adds its own country
    // combo.
    QList<RecordDefault> d11 = hours(11, "18:30");
    d11 << country("cboCountries11");
    QList<RecordDefault> d18 = hours(18, "17:30");
    d18 << country("cboCountries18");
    QList<RecordDefault> d19 = hours(19, "17:30");
    d19 << country("cboCountries19");
    return {
        // Organisation views: one row, four pages.
        {.page = 3, .dataset = "tblOrganisation3", .organisation = true, .firstField = "cboIndustry3"},
        {.page = 4, .dataset = "tblOrganisation4", .organisation = true,
         .postOutcome = P::StoreCountry, .firstField = "eAddress41"},
        {.page = 5, .dataset = "tblOrganisation5", .organisation = true,
         .postOutcome = P::StoreMainTel, .firstField = "eMainTel5"},
        {.page = 7, .dataset = "tblOrganisation7", .organisation = true, .firstField = "cboNumEmployees7"},
        {.page = 8, .dataset = "tblKeyStaff8",
         .newLabel = "New Key Staff Record", .kind = "key staff member", .captionField = "ListView",
         .questionField = "ListView", .captionPrefix = " Key Personnel: ",
         .listView = {"LastName", ", ", "FirstName", " ", "Initials"}, .insertTrees = I::AfterLabel, .hasTrees = true,
         .savers = {{"SaveBizFunctions"}},
         .postOutcome = P::SaversFirst, .defaults = {country("cboCountries8"), {.control = "eBizTel81", .field = "BizTel1", .kind = D::MainTel}},
         .cancelHelpContext = recordrules::kCheckHelpContext, .scrollFormatEditor = "eNotes8",
         .firstField = "eFirstName8", .distinguishBy = "Title"},
        {.page = 11, .dataset = "tblKeyTechSupport11",
         .newLabel = "New Key Provider Record", .kind = "key tech support", .captionField = "ListView",
         .questionField = "ListView", .captionPrefix = " Key Technology Provider: ",
         .listView = {"Vendor", " - ", "City"}, .defaults = d11, .firstField = "eProviderName11"},
        {.page = 12, .dataset = "tblEServices12",
         .newLabel = "New Emergency Service Record", .kind = "emergency service", .captionField = "EService",
         .questionField = "EService", .captionPrefix = " Emergency Service: ", .insertTrees = I::AfterLabel,
         .hasTrees = true, .savers = {{"SaveKeyStaff12"}},
         .postOutcome = P::SaversFirst, .firstField = "eServiceName12"},
        {.page = 13, .dataset = "tblReserveSites13",
         .newLabel = "New Reserve Site", .kind = "emergency operating site", .captionField = "ListView",
         .questionField = "ListView", .captionPrefix = " Reserve Site: ",
         .listView = {"ReserveSite", " - ", "City"}, .firstField = "eReserveSite13",
         .unsetCountryControl = "cboCountries13", .spinners = &pagecommands::reserveSiteSpinners(),
         .deleteRefusal = protectedReserveSite},
        {.page = 17, .dataset = "tblIndIssues17",
         .newLabel = "New Industry Issue Record", .kind = "industry issue", .captionField = "Issue",
         .questionField = "Issue", .captionPrefix = " Industry Issue: ", .insertTrees = I::BeforeState,
         .hasTrees = true, .savers = {{"SaveKeyStaff17"}},
         .postOutcome = P::SaversFirst, .firstField = "eIndIssue17"},
        {.page = 18, .dataset = "tblKeyClients18",
         .newLabel = "New Customer Record", .kind = "key customer", .captionField = "ListView",
         .questionField = "ListView", .captionPrefix = " Key Customer: ",
         .listView = {"Customer", " - ", "City"}, .defaults = d18, .firstField = "eClientName18"},
        {.page = 19, .dataset = "tblKeyVendors19",
         .newLabel = "New Vendor Record", .kind = "key vendor", .captionField = "ListView", .questionField = "ListView",
         .captionPrefix = " Key Vendor: ",
         .listView = {"Vendor", " - ", "City"}, .defaults = d19, .firstField = "eVendorName19"},
        {.page = 20, .dataset = "tblCriticalRecords20",
         .newLabel = "New Critical Record", .kind = "critical", .captionField = "Record", .questionField = "Record",
         .captionPrefix = " Critical Record: ", .insertTrees = I::BeforeState, .hasTrees = true,
         .savers = {{"SaveKeyStaff20"}, {"SaveBizFunctions20"}},
         .postOutcome = P::StateFirst, .firstField = "eRecord20"},
        {.page = 22, .dataset = "tblSoftware22",
         .newLabel = "New Software Record", .kind = "software", .captionField = "ListView", .questionField = "Software",
         .captionPrefix = " Software: ",
         .listView = {"Vendor", " - ", "Software"}, .firstField = "eSoftware22"},
        {.page = 23, .dataset = "tblLANServers23",
         .newLabel = "New Network Record", .kind = "network equipment", .captionField = "LanServer",
         .questionField = "LanServer", .captionPrefix = " Network Equipment: ", .insertTrees = I::BeforeState,
         .hasTrees = true, .savers = {{"SaveSoftware23"}, {"SaveBizFunctions23"}},
         .postOutcome = P::StateFirst, .idleWhileDuplicating = true, .firstField = "eLANServer23"},
        {.page = 24, .dataset = "tblWorkstations24",
         .newLabel = "New Workstation Record", .kind = "workstation", .captionField = "Workstation",
         .questionField = "Workstation", .captionPrefix = " Workstation: ", .insertTrees = I::BeforeState,
         .hasTrees = true, .savers = {{"SaveSoftware24"}, {"SaveBizFunctions24"}},
         .postOutcome = P::StateFirst, .idleWhileDuplicating = true, .firstField = "eWorkstation24"},
        {.page = 26, .dataset = "tblOutsourcedResources26",
         .newLabel = "New Resource Record", .kind = "outsourced resource", .captionField = "OutsourcedResource",
         .questionField = "OutsourcedResource", .captionPrefix = " Outsourced Resource: ",
         .insertTrees = I::BeforeState, .hasTrees = true, .savers = {{"SaveBizFunctions26"}},
         .postOutcome = P::StateFirst, .defaults = {country("cboCountries26")}, .firstField = "eOutsourcedResource26"},
        {.page = 27, .dataset = "tblCommTechnologies27",
         .newLabel = "New Comms Technology Record", .kind = "communications technology",
         .captionField = "CommTechnology", .questionField = "CommTechnology",
         .captionPrefix = " Communications Technology: ", .insertTrees = I::BeforeState, .hasTrees = true,
         .savers = {{"SaveBizFunctions27"}},
         .postOutcome = P::StateFirst, .firstField = "eCommTechnology27"},
        {.page = 28, .dataset = "tblInternetResources28",
         .newLabel = "New Internet Resource Record", .kind = "internet resource", .captionField = "InternetResource",
         .questionField = "InternetResource", .captionPrefix = " Internet Resource: ", .insertTrees = I::BeforeState,
         .hasTrees = true, .savers = {{"SaveBizFunctions28"}},
         .postOutcome = P::StateFirst, .defaults = {country("cboCountries28")}, .firstField = "eInternetRes28"},
        {.page = 29, .dataset = "tblBackups29",
         .newLabel = "New Backup Record", .kind = "backup", .captionField = "Backup", .questionField = "Backup",
         .captionPrefix = " Backup: ", .insertTrees = I::BeforeState, .hasTrees = true, .savers = {{"SaveComputers29"}},
         .postOutcome = P::StateFirst, .firstField = "eBackup29"},
    };
}

// The warning of a saver that could not store every tick.
QString saverFailureText(const RecordSaver& saver)
{
    // Exact, case-sensitive match on the saver name. A row naming an unknown saver only fails
    // here, when that saver has reported a failure.
    for (const AllocationTreeDef& def : allocationTrees())
        if (qstrcmp(def.saver, saver.saver) == 0)
            return QString::fromUtf8(def.failureText);
    throw crix::Error(QStringLiteral("No allocation tree has the saver %1.").arg(QLatin1String(saver.saver)));
}

// A field's text; also while the dataset opens and calculates its rows.
QString fieldText(const Dataset& ds, const QString& field)
{
    // While the dataset is still opening it has no fields, so the text is empty instead of a
    // failed lookup; an unknown field gives an empty text too.
    if (field.isEmpty() || ds.fieldCount() == 0)
        return {};
    const crix::Field* f = ds.findField(field);
    return f ? f->asString() : QString();
}

QString fieldText(const Dataset& ds, const char* field)
{
    // Rows that set no caption or question field pass null here and get an empty text.
    return field && *field ? fieldText(ds, QLatin1String(field)) : QString();
}

// The ListView terms of a row as texts: field, separator, field, ...
QStringList listViewTerms(const RecordEventTable& row)
{
    // Converted once per handler into m_listTerms, so calcFields does not rebuild the list for
    // every row.
    QStringList terms;
    for (const char* t : row.listView)
        terms << QString::fromUtf8(t);
    return terms;
}

// The ListView text from its terms.
QString listViewText(const QStringList& terms, const Dataset& ds)
{
    QString out;
    for (int i = 0; i < terms.size(); ++i)
        out += (i % 2) ? terms[i] : fieldText(ds, terms[i]);
    return out;
}

// Sets a flag for a scope and clears it again however the scope is left.
class DuplicatingScope {
public:
    // afterInsert reads this flag through duplicating(), so the copy's insert can be told apart
    // from a user's New.
    explicit DuplicatingScope(TCRIXDataModule& dm) : m_dm(dm) { m_dm.setDuplicating(true); }
    // Runs on every way out of the scope in duplicate(), including an early return after a failed
    // insert.
    ~DuplicatingScope() { m_dm.setDuplicating(false); }
    DuplicatingScope(const DuplicatingScope&) = delete;
    DuplicatingScope& operator=(const DuplicatingScope&) = delete;

private:
    TCRIXDataModule& m_dm;
};

// Why a save failed, in words a user can act on where the cause is known.
QString reasonOf(const std::exception& e, const QString& connection)
{
    // The false argument fetches the connection without opening it; databaseName is the file the
    // connection uses.
    QString file = QSqlDatabase::database(connection, false).databaseName();
    // A name given as a URI is turned into a local path so that the file checks below work.
    if (file.startsWith(QLatin1String("file:"))) // opened by URI
        file = QUrl(file).toLocalFile();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        // A write-protected file or folder is reported ahead of the exception's own text, with the
        // path in the platform's separators.
        if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
            return QStringLiteral("the plan database cannot be written just now (the file, or the folder that holds it, "
                                  "is write-protected or on a read-only disk):\r%1")
                .arg(QDir::toNativeSeparators(file));
    }
    // crix::Error carries a prepared message; any other exception falls back to what(), read in
    // the local 8-bit encoding.
    if (const auto* err = dynamic_cast<const crix::Error*>(&e))
        return err->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

QString RecordEventTable::cancelText() const
{
    // For example, kind "key vendor" gives "Changes to this key vendor record have been
    // cancelled."
    return organisation ? organisationCancelText()
                        : QStringLiteral("Changes to this %1 record have been cancelled.").arg(QString::fromUtf8(kind));
}

QString RecordEventTable::deletedText() const
{
    return QStringLiteral("The %1 record has been deleted").arg(QString::fromUtf8(kind));
}

QString RecordEventTable::deleteQuestion(const QString& name) const
{
    // The \r puts the record's name on its own line; the name is empty when the question field has
    // no text.
    return QStringLiteral("Are you sure you want to delete this %1 record\r%2?").arg(QString::fromUtf8(kind), name);
}

const QString& organisationCancelText()
{
    // A function-local static, built on the first call and shared by every organisation row.
    static const QString text = QStringLiteral("Changes to this organization have been cancelled.");
    return text;
}

const QList<RecordEventTable>& recordEventTables()
{
    // Built on the first call and kept for the program's lifetime, so the table's char pointers
    // and references into it stay valid.
    static const QList<RecordEventTable> rows = buildTables();
    return rows;
}

const RecordEventTable* recordEventTable(int page) { return rowOfPage(recordEventTables(), page); }

QString listViewText(const RecordEventTable& row, const Dataset& ds)
{
    return listViewText(listViewTerms(row), ds);
}

QString captionText(const RecordEventTable& row, const Dataset& ds)
{
    // For example " Key Vendor: " followed by the record's ListView text.
    return QString::fromUtf8(row.captionPrefix) + fieldText(ds, row.captionField);
}

QString editingLabel(const RecordEventTable& row, const Dataset& ds)
{
    // The organisation table has a single row, so its label carries no record number.
    return row.organisation ? QStringLiteral("Editing Record") : QStringLiteral("Editing Record %1").arg(ds.recNo());
}

QList<SaverOutcome> saverOutcomes(const PageAllocations& allocations)
{
    QList<SaverOutcome> out;
    // Outcomes without a tree definition are skipped. A saver that did not run counts as
    // succeeded; one that ran counts as succeeded only when its result is complete.
    for (const PageAllocations::Outcome& o : allocations.lastSave())
        if (o.def)
            out << SaverOutcome{QString::fromLatin1(o.def->saver), !o.saved || o.result.complete()};
    return out;
}

QString saveFailedText(const RecordEventTable& row, const QString& reason)
{
    // Organisation pages speak of "this information", other pages of the record's kind.
    const QString what = row.organisation ? QStringLiteral("This information") : QStringLiteral("This %1 record").arg(QString::fromUtf8(row.kind));
    QString linked;
    // Rows with savers also say that the ticked allocations were not stored.
    if (!row.savers.isEmpty())
        linked = QStringLiteral(" and what is ticked for it");
    return QStringLiteral("%1%2 could not be saved: %3\rNothing has been stored. Your changes are still on the page: "
                          "correct them and save again, or press Undo.")
        .arg(what, linked, reason);
}

// --- the handler family ---

RecordEvents::RecordEvents(const RecordEventTable& row, Dataset& dataset, TCRIXDataModule& dm, IRecordPage& page)
    : m_row(row), m_rules(recordrules::recordRuleSet(row.page)), m_ds(dataset), m_dm(dm), m_page(page),
      m_listTerms(listViewTerms(row)), m_distinguishBy(QString::fromUtf8(row.distinguishBy ? row.distinguishBy : ""))
{
    // The handlers are live from construction, so the dataset calls back into this object from
    // here on.
    install();
}

// Clearing the handlers keeps the dataset from calling into a destroyed object.
RecordEvents::~RecordEvents() { uninstall(); }

void RecordEvents::install()
{
    // Wraps a member function in a callback that captures this; the dataset's argument is ignored
    // because m_ds is the same dataset.
    auto bind = [this](DatasetEvent e, void (RecordEvents::*handler)()) {
        m_ds.setHandler(e, [this, handler](Dataset&) { (this->*handler)(); });
    };
    bind(DatasetEvent::AfterEdit, &RecordEvents::afterEdit);
    bind(DatasetEvent::BeforePost, &RecordEvents::beforePost);
    bind(DatasetEvent::AfterPost, &RecordEvents::afterPost);
    bind(DatasetEvent::AfterCancel, &RecordEvents::afterCancel);
    bind(DatasetEvent::AfterScroll, &RecordEvents::afterScroll);
    // Organisation pages hold one row and can neither add nor remove it, so they get no insert,
    // delete or calculated-field handlers.
    if (m_row.organisation)
        return;
    bind(DatasetEvent::AfterInsert, &RecordEvents::afterInsert);
    bind(DatasetEvent::BeforeDelete, &RecordEvents::beforeDelete);
    bind(DatasetEvent::AfterDelete, &RecordEvents::afterDelete);
    // Without ListView terms there is no text to calculate.
    if (!m_row.listView.isEmpty())
        bind(DatasetEvent::OnCalcFields, &RecordEvents::calcFields);
}

void RecordEvents::uninstall()
{
    // All nine events are cleared, including those never bound on organisation pages; an empty
    // handler removes the binding.
    for (DatasetEvent e : {DatasetEvent::AfterInsert, DatasetEvent::AfterEdit, DatasetEvent::BeforePost, DatasetEvent::AfterPost,
                           DatasetEvent::AfterCancel, DatasetEvent::BeforeDelete, DatasetEvent::AfterDelete, DatasetEvent::AfterScroll,
                           DatasetEvent::OnCalcFields})
        m_ds.setHandler(e, {});
}

void RecordEvents::info(const QString& text, int helpContext) const
{
    // The Help button is added only when there is a help context to open.
    crix::messageDlg(text, crix::MsgType::Information, crix::mbOK | (helpContext ? crix::mbHelp : 0), helpContext, m_page.dialogParent());
}

void RecordEvents::warning(const QString& text, int buttons, int helpContext) const
{
    crix::messageDlg(text, crix::MsgType::Warning, buttons, helpContext, m_page.dialogParent());
}

void RecordEvents::afterInsert()
{
    // Remembered for confirmSameName, which lets a copy's name match its source without asking.
    m_insertedCopy = m_dm.duplicating();
    // Rows flagged to stay idle leave the page untouched while a copy is inserted; duplicate()
    // sets the page state itself afterwards.
    if (m_row.idleWhileDuplicating && m_dm.duplicating())
        return;
    // The tree reload comes before the toolbar change on BeforeState rows and after the label on
    // AfterLabel rows.
    if (m_row.insertTrees == InsertTrees::BeforeState)
        m_page.reloadTrees();
    m_page.setToolbarState(S::Inserted);
    m_page.setRecordLabel(QString::fromUtf8(m_row.newLabel));
    if (m_row.insertTrees == InsertTrees::AfterLabel)
        m_page.reloadTrees();
    // Each default is shown in its control and also written to its field; when the field is
    // missing, the value is only shown.
    for (const RecordDefault& d : m_row.defaults) {
        QVariant value;
        switch (d.kind) {
        case DefaultKind::Country: value = m_dm.defaultCountryID(); break;
        case DefaultKind::MainTel: value = m_dm.defaultMainTel(); break;
        // The time text, such as "08:30", is parsed into the value the time control and field
        // take.
        case DefaultKind::Time: value = recordrules::parseTime(QLatin1String(d.time)); break;
        }
        m_page.showControlValue(QLatin1String(d.control), value);
        if (crix::Field* f = m_ds.findField(QLatin1String(d.field)))
            f->setValue(value);
    }
    // Runs after the table's defaults so that a reserve site gets the default country as well.
    adoptDefaultCountry();
}

// A reserve site delivered without a country (-1) shows the default country;
// once it is edited, that country is what gets stored, so what the user sees
// is what is saved.
void RecordEvents::adoptDefaultCountry()
{
    // Only the reserve site row names an unset-country control, and only an edited or inserted
    // record may be written to.
    if (!m_row.unsetCountryControl || !m_ds.isEditing())
        return;
    crix::Field* f = m_ds.findField(QStringLiteral("CountryID"));
    const QVariant country = m_dm.defaultCountryID();
    // For example, CountryID -1 with a default of 44 stores 44 and shows 44; a stored real
    // country, or no default country at all, is left as it is.
    if (f && !country.isNull() && (f->isNull() || f->asInteger() == -1)) {
        f->setValue(country);
        m_page.showControlValue(QLatin1String(m_row.unsetCountryControl), country);
    }
}

void RecordEvents::showDefaultCountry()
{
    // Only shows the default country while browsing a non-empty table; the stored -1 stays until
    // the record is edited.
    if (!m_row.unsetCountryControl || m_ds.state() != DatasetState::Browse || m_ds.isEmpty())
        return;
    const crix::Field* f = m_ds.findField(QStringLiteral("CountryID"));
    if (f && !f->isNull() && f->asInteger() == -1)
        m_page.showControlValue(QLatin1String(m_row.unsetCountryControl), m_dm.defaultCountryID());
}

void RecordEvents::afterEdit()
{
    m_page.setToolbarState(S::Editing);
    m_page.setRecordLabel(editingLabel(m_row, m_ds));
    m_page.setEditMode(true);
    // Edit was just entered, so the shown default country now becomes the stored one.
    adoptDefaultCountry();
}

void RecordEvents::beforePost()
{
    // Pages without a rule set skip the checks, the same-name question and the post message alike.
    if (m_rules) {
        // fullCheck decides how many of the page's checks are evaluated.
        const recordrules::CheckResult result = recordrules::evaluate(*m_rules, m_page.form(), m_page.fullCheck());
        if (!result.passed()) {
            crix::messageDlg(result.message, result.type, result.buttons, result.helpContext, m_page.dialogParent());
            if (result.tab >= 0)
                m_page.showTab(result.tab);
            if (!result.focus.isEmpty())
                m_page.focusControl(result.focus);
            // Stops the post with the record still in edit; save() and duplicate() swallow this
            // without a further message.
            throw crix::SilentAbort();
        }
        // Advice is informational: each piece is shown and the post goes on.
        for (const QString& advice : result.advice)
            crix::messageDlg(advice, crix::MsgType::Information, crix::mbOK, 0, m_page.dialogParent());
        confirmSameName();
        // The stored text of an edited record is taken before the post overwrites it, so afterPost
        // can relist records that shared the old name. An insert has no stored text and gets a
        // null string.
        m_listedBefore = m_row.distinguishBy && m_ds.state() == DatasetState::Edit ? storedListViewText() : QString();
        // Chosen now, because after the post the state is Browse and an edit could no longer be
        // told from an insert.
        m_dm.setPostMessage(m_ds.state() == DatasetState::Edit ? m_rules->updatedText : m_rules->savedText);
    }
}

void RecordEvents::confirmSameName()
{
    // Two computers of one name are allowed (two alike PCs at one desk),
    // but more often one was typed twice.
    const pagecommands::RecordPageDef* def = pagecommands::recordPage(m_row.page);
    // Skipped on pages without a record definition or duplicate settings, and for a copy being
    // inserted, whose name matches its source on purpose.
    if (!def || !duplicateItems(m_row.page) || (m_insertedCopy && m_ds.state() == DatasetState::Insert))
        return;
    // The name typed in the form is checked, not the field, and a blank name is not checked.
    const QString name = m_page.form().text(QLatin1String(def->firstField)).trimmed();
    if (name.isEmpty())
        return;
    // When editing, the record's own key is excluded so that an unchanged name does not count as
    // taken.
    const QVariant own = m_ds.state() == DatasetState::Edit ? m_ds.keyValue() : QVariant();
    // The page holds every row of the table: looked up in its index of
    // names, which its posts keep up to date, instead of reading the table.
    const crix::Field* nameField = m_ds.findField(QLatin1String(def->gridColumn));
    const crix::Field* keyField = m_ds.findField(m_ds.keyField());
    if (!nameField || !keyField)
        throw crix::DatasetError(QStringLiteral("%1 cannot be checked: the page lists no %2.").arg(name, QLatin1String(def->gridColumn)));
    bool taken = false;
    // Taken when any key holding the name is not this record's own. Editing record 7 named "PC1"
    // with keys {7} is not taken; keys {7, 9} are. While inserting, own is null and any match
    // counts.
    for (const QVariant& key : m_ds.keysWithText(nameIndex(nameField->name()), name))
        taken = taken || own.isNull() || key != own;
    if (!taken)
        return;
    const QString question = QStringLiteral("There is already a %1 named '%2'.\rDo you want to save this one under the same name as well?")
                                 .arg(QString::fromUtf8(m_row.kind), name);
    // Any answer but Yes goes back to the first tab and field and stops the post.
    if (crix::messageDlg(question, crix::MsgType::Warning, crix::mbYes | crix::mbNo, 0, m_page.dialogParent()) != crix::MsgResult::Yes) {
        m_page.showTab(0);
        m_page.focusControl(QLatin1String(def->firstField));
        throw crix::SilentAbort();
    }
}

void RecordEvents::afterPost()
{
    // The closing steps shared by every post outcome; where they run relative to the saver
    // warnings depends on the row.
    auto stored = [this] {
        // The saved name may now be shared with another record, or no longer.
        if (m_row.distinguishBy)
            relistAlike(m_listedBefore);
        if (!m_row.organisation)
            m_page.setCaption(captionText(m_row, m_ds)); // the name may have changed
        m_page.setToolbarState(S::Saved);
        m_page.setRecordLabel(QString());
    };
    // Only rows with savers ask the page how its link trees were saved.
    const QList<SaverOutcome> outcomes = m_row.savers.isEmpty() ? QList<SaverOutcome>() : m_page.lastLinkSave();
    // A saver missing from the outcomes counts as succeeded; names are compared
    // case-insensitively.
    auto succeeded = [&](const RecordSaver& saver) {
        for (const SaverOutcome& o : outcomes)
            if (o.saver.compare(QLatin1String(saver.saver), Qt::CaseInsensitive) == 0)
                return o.ok;
        return true;
    };
    switch (m_row.postOutcome) {
    // Saver warnings come first, and the post message is always shown after them.
    case PostOutcome::SaversFirst:
        for (const RecordSaver& saver : m_row.savers)
            if (!succeeded(saver))
                warning(saverFailureText(saver), crix::mbOK, 0);
        stored();
        info(m_dm.postMessage());
        return;
    // The page state is updated first. The post message shows only when the last saver in the row
    // succeeded: for savers A then B, a failing A with a successful B still shows it.
    case PostOutcome::StateFirst: {
        stored();
        bool lastOk = true;
        for (const RecordSaver& saver : m_row.savers) {
            lastOk = succeeded(saver);
            if (!lastOk)
                warning(saverFailureText(saver), crix::mbOK, 0);
        }
        if (lastOk)
            info(m_dm.postMessage());
        return;
    }
    case PostOutcome::StoreCountry:
    case PostOutcome::StoreMainTel: {
        // The setting is a convenience for new records: failing to write it
        // must not hide that the organisation's data was stored, and is told
        // after that. New records still take the value until CRIX closes.
        const bool country = m_row.postOutcome == PostOutcome::StoreCountry;
        bool written = false;
        try {
            crix::Settings settings;
            if (country) {
                const QVariant key = m_page.form().key(QStringLiteral("cboCountries4"));
                // The data module's default changes at once, so new records take it even when the
                // settings file cannot be written.
                m_dm.setDefaultCountryID(key.isNull() ? QVariant() : QVariant(key.toInt()));
                settings.setValue(crix::setting::DVCountry, key.toInt());
            } else {
                const QString tel = m_page.form().text(QStringLiteral("eMainTel5"));
                m_dm.setDefaultMainTel(tel);
                settings.setValue(crix::setting::MainTel5, tel);
            }
            // flush reports whether the file was written; a crix::Error from the settings also
            // leaves written false.
            written = settings.flush();
        } catch (const crix::Error&) {
        }
        // The stored data is confirmed before the warning, so a settings failure never reads as a
        // failed save.
        stored();
        info(m_dm.postMessage());
        if (!written)
            warning(QStringLiteral("CRIX could not save %1 to your settings file:\r%2\r"
                                   "New records take it until CRIX is closed. To keep it for the next time, make sure "
                                   "the file and its folder can be written, then edit and save this page again.")
                        .arg(country ? QStringLiteral("the organization's country as the country of new records")
                                     : QStringLiteral("the main telephone number as the number of new records"),
                             crix::Settings::fileName()),
                    crix::mbOK, 0);
        return;
    }
    case PostOutcome::Plain:
        stored();
        info(m_dm.postMessage());
        return;
    }
}

void RecordEvents::afterCancel()
{
    // Clearing the pending source keeps a later Save from copying the source's links.
    m_duplicateSource = QVariant(); // an undone copy needs no link rows
    // Every cancel shows the stored ticks again, so a later Save cannot
    // write ticks that were undone.
    if (m_row.hasTrees)
        m_page.reloadTrees();
    // Back to the opened state, with the record label emptied before the cancel message is shown.
    m_page.setToolbarState(S::Opened);
    m_page.setRecordLabel(QString());
    info(m_row.cancelText(), m_row.cancelHelpContext);
}

void RecordEvents::beforeDelete()
{
    // The name in the question comes from the row's question field.
    const QString name = fieldText(m_ds, m_row.questionField);
    // No is the default button; any answer but Yes throws, which stops the delete.
    if (crix::messageDlg(m_row.deleteQuestion(name), crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0, m_page.dialogParent(),
                         crix::mbNo)
        != crix::MsgResult::Yes)
        throw crix::SilentAbort();
    // Read while the record still exists, for afterDelete.
    m_listedBefore = m_row.distinguishBy ? storedListViewText() : QString();
}

void RecordEvents::afterDelete()
{
    // A name the deleted record shared with one other record stands alone
    // again; one that three or more shared stays shared.
    if (m_row.distinguishBy && !m_listedBefore.isNull()) {
        // For example, three records listed "Alpha - Leeds" and one is deleted: two remain and
        // keep their marking. If only one remains, it is recalculated and its text stands alone
        // again.
        const QList<QVariant> keys = m_ds.keysWithText(listIndex(), m_listedBefore);
        if (keys.size() == 1)
            m_ds.recalculate(keys);
    }
    m_page.setToolbarState(S::Deleted);
    m_page.setRecordLabel(QString());
    info(m_row.deletedText());
}

void RecordEvents::afterScroll()
{
    // Scrolling an organisation page only resets the toolbar, and only while browsing.
    if (m_row.organisation) {
        if (m_ds.state() == DatasetState::Browse) {
            m_page.setToolbarState(S::Browsing);
            m_page.setRecordLabel(QString());
        }
        return;
    }
    // The caption and shown country follow the current record in every state; the steps below run
    // only while browsing.
    m_page.setCaption(captionText(m_row, m_ds));
    showDefaultCountry();
    if (m_ds.state() != DatasetState::Browse)
        return;
    // Reloads the trees so that they show the ticks of the record just reached.
    if (m_row.hasTrees)
        m_page.reloadTrees();
    m_page.setToolbarState(S::Browsing);
    m_page.setRecordLabel(QString());
    // Only the key staff row names an editor whose format bar follows the record.
    if (m_row.scrollFormatEditor)
        m_page.refreshFormatBar(QLatin1String(m_row.scrollFormatEditor));
}

void RecordEvents::calcFields()
{
    // A dataset without a ListView field has nothing to fill.
    crix::Field* f = m_ds.findField(QStringLiteral("ListView"));
    if (!f)
        return;
    const QString text = listViewText(m_listTerms, m_ds);
    if (!m_row.distinguishBy) {
        f->setValue(text);
        return;
    }
    // staffnames::listedName is given the plain text, the distinguishing field's text (Title for
    // key staff) and whether another stored record lists the same text.
    f->setValue(staffnames::listedName(text, fieldText(m_ds, m_distinguishBy), listedAlike(text)));
}

// The dataset keeps its text indexes, each under the number it first gave
// it, for as long as it lives: asked for once.
int RecordEvents::listIndex()
{
    // Created on first use; a negative number means none has been asked for yet.
    if (m_listIndex < 0) {
        crix::TextIndexDef def;
        for (int i = 0; i < m_listTerms.size(); ++i)
            (i % 2 ? def.separators : def.fields) << m_listTerms[i];
        m_listIndex = m_ds.addTextIndex(def);
    }
    return m_listIndex;
}

int RecordEvents::nameIndex(const QString& column)
{
    // A new index is asked for when the column changes; the earlier one stays with the dataset.
    if (m_nameIndex < 0 || m_nameColumn != column) {
        m_nameIndex = m_ds.addTextIndex({{column}, {}, true});
        m_nameColumn = column;
    }
    return m_nameIndex;
}

bool RecordEvents::listedAlike(const QString& text)
{
    // Alike when another stored record has the text: the record itself
    // counts with what is stored of it, so an edit not yet saved, or a row
    // being read, is never alike only with itself.
    const QVariant own = m_ds.keyValue();
    // When the record has no key yet (a new row), any match counts.
    for (const QVariant& key : m_ds.keysWithText(listIndex(), text))
        if (own.isNull() || key != own)
            return true;
    return false;
}

QString RecordEvents::storedListViewText() const
{
    // recNo counts from 1 and rowValue from 0. A term whose field is missing adds nothing, but its
    // separators are still added.
    const int row = m_ds.recNo() - 1;
    QString out;
    for (int i = 0; i < m_listTerms.size(); ++i) {
        if (i % 2) {
            out += m_listTerms[i];
        } else if (const crix::Field* f = m_ds.findField(m_listTerms[i])) {
            out += m_ds.rowValue(row, f->index()).toString();
        }
    }
    return out;
}

void RecordEvents::relistAlike(const QString& before)
{
    // Only a name now held by two records (it became shared) or by one (it
    // no longer is) changes the texts of the others; a name three or more
    // records hold was shared already and stays so.
    const QVariant own = m_ds.keyValue();
    QList<QVariant> others;
    // The current text, plus the old text when an edit changed it.
    QStringList names{listViewText(m_listTerms, m_ds)};
    if (!before.isNull() && before != names.first())
        names << before;
    for (const QString& name : names) {
        const QList<QVariant> keys = m_ds.keysWithText(listIndex(), name);
        // Three or more holders means the name was shared before and stays shared, so their texts
        // do not change.
        if (keys.size() > 2)
            continue;
        // For example, renaming to a text now held by two records recalculates the other one so it
        // gains its distinction; the old text left with one holder recalculates that one so it
        // loses it.
        for (const QVariant& key : keys)
            if (key != own)
                others << key;
    }
    if (!others.isEmpty())
        m_ds.recalculate(others);
}

// --- commands ---

void RecordEvents::showEditState(bool inserting)
{
    // Restores the page state of an edit or insert after a failed save has left the record being
    // edited.
    m_page.setToolbarState(inserting ? S::Inserted : S::Editing);
    m_page.setRecordLabel(inserting ? QString::fromUtf8(m_row.newLabel) : editingLabel(m_row, m_ds));
    m_page.setEditMode(true);
}

bool RecordEvents::undo()
{
    if (!m_ds.isActive() || !m_ds.isEditing())
        return false;
    // Cancel fires afterCancel, which reloads trees and tells the user.
    return m_ds.cancel();
}

bool RecordEvents::newRecord()
{
    // Organisation pages have no New, and an edit in progress must be saved or undone first.
    if (m_row.organisation || !m_ds.isActive() || m_ds.isEditing())
        return false;
    // The first tab is shown before the insert so that its first field can take focus.
    m_page.showTab(0);
    if (!m_ds.insert())
        return false;
    m_page.focusControl(QLatin1String(m_row.firstField));
    return true;
}

bool RecordEvents::deleteRecord()
{
    if (m_row.organisation || !m_ds.isActive() || m_ds.isEmpty() || m_ds.isEditing())
        return false;
    // A refusal text, such as the reserve site warning, replaces the delete; the record is never
    // asked about.
    if (m_row.deleteRefusal) {
        if (const QString refusal = m_row.deleteRefusal(m_ds.keyValue()); !refusal.isEmpty()) {
            warning(refusal, crix::mbOK, 0);
            return false;
        }
    }
    // beforeDelete still asks for confirmation and can stop the delete.
    return m_ds.deleteRecord();
}

bool RecordEvents::save()
{
    if (!m_ds.isActive() || !m_ds.isEditing())
        return false;
    // Taken now, because the post changes the state; it decides which edit state to restore after
    // a failure.
    const bool inserting = m_ds.state() == DatasetState::Insert;
    try {
        // A copy left unsaved by duplicate() still owes the source's link rows.
        if (!m_duplicateSource.isNull())
            return postWithDuplicateLinks();
        return m_ds.post();
    } catch (const crix::SilentAbort&) {
        return false;
    } catch (const std::exception& e) {
        // The post's transaction took back the record and its link rows.
        if (!m_ds.isEditing())
            throw;
        warning(saveFailedText(m_row, reasonOf(e, m_ds.connectionName())), crix::mbOK, 0);
        showEditState(inserting);
        return false;
    }
}

bool RecordEvents::postWithDuplicateLinks()
{
    // The copied link rows go into the post's own transaction, before the
    // trees' writer: a tree that shows the copy's own ticks then replaces
    // them, one that still shows the source's leaves them. A post that fails
    // (another program holding the file, a refused check) is then handled as
    // every other save is: nothing stored, the copy still being edited with
    // everything typed into it.
    const QVariant source = m_duplicateSource;
    const int page = m_row.page;
    // The trees' writer is kept so it can be restored after this single post.
    const Dataset::LinkWriter trees = m_ds.linkWriter();
    // For the new key: the source's link rows are copied first, then the trees' writer runs.
    m_ds.setLinkWriter([source, page, trees](Dataset& d, const QVariant& key) {
        copyLinkRows(page, source, key);
        if (trees)
            trees(d, key);
    });
    bool posted = false;
    try {
        posted = m_ds.post();
    } catch (...) {
        m_ds.setLinkWriter(trees);
        throw;
    }
    m_ds.setLinkWriter(trees);
    // Only a stored copy drops its source; after a failure the next Save copies the links again.
    if (posted)
        m_duplicateSource = QVariant();
    return posted;
}

bool RecordEvents::duplicate()
{
    // Pages without duplicate columns cannot be duplicated.
    const QStringList columns = duplicateColumns(m_row.page);
    if (columns.isEmpty() || !m_ds.isActive() || m_ds.isEmpty() || m_ds.isEditing())
        return false;
    QVariantList values;
    // Read before the insert, which moves the dataset to the new empty row.
    for (const QString& c : columns)
        values << m_ds.value(c);
    m_duplicateSource = m_ds.keyValue();
    // The trees show the source's stored ticks, owned by the source: the
    // copy's links are then the copied rows alone, written once. (Trees left
    // owned by a record just inserted would otherwise be written for the copy
    // as well.)
    m_page.reloadTrees();
    bool stored = false;
    {
        // The flag lasts through the insert and the post, so afterInsert and confirmSameName both
        // see the copy.
        DuplicatingScope flag(m_dm);
        if (!m_ds.insert()) {
            // No copy exists, so there are no links to carry over.
            m_duplicateSource = QVariant();
            return false;
        }
        for (int i = 0; i < columns.size(); ++i)
            m_ds.setValue(columns[i], values[i]);
        try {
            // A refused check ends quietly here; any other failure is told, and the copy may stay
            // in edit.
            stored = postWithDuplicateLinks();
        } catch (const crix::SilentAbort&) {
        } catch (const std::exception& e) {
            warning(saveFailedText(m_row, reasonOf(e, m_ds.connectionName())), crix::mbOK, 0);
        }
    }
    if (stored) {
        m_page.reloadTrees(); // the copy's own ticks
    } else if (m_ds.isEditing()) {
        // The copy stays to be corrected and saved, or undone. Its trees
        // still show the source's ticks: they become the copy's, so a tick
        // changed before Save is stored rather than replaced by the
        // source's links.
        if (m_page.adoptTreesForCopy(m_duplicateSource))
            m_duplicateSource = QVariant();
        showEditState(true);
    }
    return stored;
}

// What a chosen document is refused with, and the help of the warning; an
// empty text when it may go into the box.
std::pair<QString, int> RecordEvents::documentRefusal(const QString& editor, const QString& path) const
{
    using recordrules::DocumentProblem;
    // Not a PDF and missing file are refused with their own texts; otherwise the length check
    // below applies.
    switch (recordrules::documentProblem(path, m_page.form())) {
    case DocumentProblem::NotPdf: {
        // What was chosen, then the box's own check.
        const QString notPdf = QStringLiteral("\"%1\" is not a PDF document.\r").arg(QFileInfo(path).fileName());
        // A NoPdf check of the rule set for this editor (compared case-insensitively) supplies the
        // box's own text after the file's name.
        if (m_rules)
            for (const recordrules::RecordCheck& c : m_rules->checks)
                if (c.kind == recordrules::CheckKind::NoPdf && c.a.compare(editor, Qt::CaseInsensitive) == 0)
                    return {notPdf + c.message, recordrules::kCheckHelpContext};
        return {notPdf + QStringLiteral("You can only associate a PDF document with this record."), recordrules::kCheckHelpContext};
    }
    case DocumentProblem::Missing:
        return {recordrules::missingDocumentMessage(path), recordrules::kCheckHelpContext};
    case DocumentProblem::None:
        break;
    }
    // The box would cut a longer path short without a word.
    const crix::Field* f = m_ds.findField(QStringLiteral("Document"));
    // Only a positive field size is enforced: a 300-character path in a 255-character field is
    // refused with help context 0.
    if (f && f->size() > 0 && path.size() > f->size())
        return {documentPathTooLongText(int(path.size()), f->size()), 0};
    return {};
}

bool RecordEvents::chooseDocument(const QString& editor, const QString& path)
{
    // A document needs a record: either one being edited or at least one row to edit.
    if (path.isEmpty() || !m_ds.isActive() || (!m_ds.isEditing() && m_ds.isEmpty()))
        return false;
    crix::Field* f = m_ds.findField(QStringLiteral("Document"));
    if (!f)
        return false;
    // A non-zero help context adds a Help button to the warning.
    const auto [refusal, help] = documentRefusal(editor, path);
    if (!refusal.isEmpty()) {
        warning(refusal, help ? crix::mbOK | crix::mbHelp : crix::mbOK, help);
        return false;
    }
    // A browsed record is put into edit first; if edit fails, the field is not touched.
    if (!m_ds.isEditing() && !m_ds.edit())
        return false;
    f->setValue(path);
    return true;
}

bool RecordEvents::stepSpinner(const QString& spinner, bool up)
{
    const pagecommands::SpinnerDef* def = nullptr;
    // Names match case-insensitively and the loop does not stop, so the last matching spinner is
    // used.
    if (m_row.spinners)
        for (const pagecommands::SpinnerDef& s : *m_row.spinners)
            if (spinner.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
                def = &s;
    if (!def || !m_ds.isActive() || (!m_ds.isEditing() && m_ds.isEmpty()))
        return false;
    crix::Field* f = m_ds.findField(QLatin1String(def->field));
    if (!f)
        return false;
    // What the editor shows now: a count typed but not yet written counts.
    const QString count = pagecommands::spinnerClick(*def, m_page.form().text(QLatin1String(def->editor)), up);
    if (!m_ds.isEditing() && !m_ds.edit())
        return false;
    f->setValue(count);
    // The spinner control shows the new count as a number.
    m_page.showControlValue(QLatin1String(def->name), count.toInt());
    return true;
}

QString documentPathTooLongText(int length, int maximum)
{
    return QStringLiteral("The path of this document is %1 characters long; the box can hold at most %2.\r"
                          "Please move the document into a folder with a shorter path and choose it again.")
        .arg(length)
        .arg(maximum);
}

QStringList duplicateColumns(int page)
{
    // Pages without duplicate settings give an empty list, which makes duplicate() refuse.
    if (const DuplicateItems* d = duplicateItems(page))
        return d->columns;
    return {};
}

int copyLinkRows(int page, const QVariant& fromKey, const QVariant& toKey)
{
    // Runs on the data module's connection, where it joins the open transaction when called from
    // within a post's link writer.
    QSqlDatabase db = QSqlDatabase::database(TCRIXDataModule::connectionName());
    int written = 0;
    // Every item set of every allocation tree on the page gets its link rows copied.
    for (const AllocationTreeDef* def : allocationTreesOfPage(page)) {
        for (int i = 0; i < def->itemSetCount(); ++i) {
            const AllocationItems& items = def->items[i];
            // Table and column names come from the allocation table, never from input.
            QSqlQuery q(db);
            // A row the copy has already is not written twice.
            const QString sql = QStringLiteral("INSERT INTO \"%1\" (\"%2\", \"%3\") SELECT ?, s.\"%3\" FROM \"%1\" s WHERE s.\"%2\" = ? "
                                               "AND NOT EXISTS (SELECT 1 FROM \"%1\" t WHERE t.\"%2\" = ? AND t.\"%3\" = s.\"%3\")")
                                    .arg(QLatin1String(items.linkTable), QLatin1String(def->ownerColumn), QLatin1String(items.linkColumn));
            // A failed prepare or execute throws, which fails the post that called it and leaves
            // the copy in edit.
            if (!q.prepare(sql))
                throw crix::DatasetError(q.lastError().text());
            q.addBindValue(toKey);
            q.addBindValue(fromKey);
            q.addBindValue(toKey);
            if (!q.exec())
                throw crix::DatasetError(q.lastError().text());
            // The counts of every item set are added up and returned.
            written += q.numRowsAffected();
        }
    }
    return written;
}

} // namespace recordevents
