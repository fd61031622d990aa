/*
 * Reads key staff into the shared people list and keeps each page's choices there until they are
 * written by key. Both pages load through loadPeople, change the list only while not read-only,
 * and enter edit on each accepted change. On save each page writes one value per person with
 * SaveByKey inside guardedSave, and undo reloads and leaves edit. The key manager page keeps a
 * single CEO flag per person; the incident management page keeps each person's responsibility as
 * 0, 1 or 2.
 */
#include "KeyPersonnelPages.h"

#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "udCRIXData.h"

using namespace crix;

// A linear search in list order; -1 when the key is not loaded, e.g. after release.
int KeyPersonnelPage::indexOf(qint32 id) const
{
    for (int i = 0; i < m_people.size(); ++i)
        if (m_people[i].id == id)
            return i;
    return -1;
}

void KeyPersonnelPage::loadPeople(Dataset* query, bool withResponsibility)
{
    // The list is emptied before reading, so a reread with no rows leaves no people.
    m_people.clear();
    const DatasetRows q(reread(query));
    for (int row = 0; row < q.count(); ++row) {
        KeyPerson p;
        p.id = q.value(row, QStringLiteral("KeyStaffID")).toInt();
        p.name = q.value(row, QStringLiteral("StaffName")).toString();
        p.ceo = q.value(row, QStringLiteral("CEO")).toInt() != 0;
        // Without withResponsibility every person keeps responsibility 0, since that column is not
        // read.
        if (withResponsibility) {
            // Anything but primary or support, as an old file may hold, reads as none.
            const int r = q.value(row, QStringLiteral("DRResponsibility")).toInt();
            p.responsibility = (r == 1 || r == 2) ? r : 0;
        }
        m_people << p;
    }
}

// --- key manager ---

void KeyManagerPage::load()
{
    loadPeople(dataModule() ? dataModule()->qryKeyStaff9 : nullptr, false);
}

bool KeyManagerPage::choose(int index)
{
    if (readOnly() || index < 0 || index >= m_people.size())
        return false;
    // Every flag is rewritten, so after a choice only the chosen person is ticked, even if the
    // loaded rows had several.
    for (int i = 0; i < m_people.size(); ++i)
        m_people[i].ceo = (i == index);
    edit();
    return true;
}

int KeyManagerPage::chosen() const
{
    for (int i = 0; i < m_people.size(); ++i)
        if (m_people[i].ceo)
            return i;
    return -1;
}

void KeyManagerPage::undo()
{
    // The reload comes before leaving edit; either way ticks not yet saved are lost.
    load();
    leaveEdit();
    inform(QStringLiteral("Changes to the selection of the organization's top executive have been cancelled."));
}

bool KeyManagerPage::save()
{
    QList<KeyedValues> rows;
    for (const KeyPerson& p : m_people)
        rows << KeyedValues{p.id, {p.ceo ? -1 : 0}};
    // On failure edit is not left and the flags stay as chosen.
    if (!guardedSave([&] { SaveByKey(QStringLiteral("KeyStaff"), {QStringLiteral("CEO")}, QStringLiteral("KeyStaffID"), rows); }))
        return false;
    inform(QStringLiteral("The selection of the organization's top executive has been saved and updated."));
    leaveEdit();
    return true;
}

// --- incident management people ---

void IMPersonnelPage::load()
{
    loadPeople(dataModule() ? dataModule()->qryKeyStaff10 : nullptr, true);
}

void IMPersonnelPage::changed(const QString& label)
{
    // The label is set before edit, so the page enters edit already showing which responsibility
    // was set; an empty label is shown when one was taken away.
    AnalysisPageState s = m_state;
    s.label = label;
    m_state = s;
    edit();
}

bool IMPersonnelPage::togglePrimary(int index)
{
    // A supporter is refused here, so nobody can hold both responsibilities through these toggles.
    if (readOnly() || index < 0 || index >= m_people.size() || m_people[index].responsibility == 2)
        return false;
    KeyPerson& p = m_people[index];
    // Any other primary person drops to none first: with A primary and B none, togglePrimary on B
    // leaves A none and B primary, while togglePrimary on A leaves nobody primary.
    for (int i = 0; i < m_people.size(); ++i)
        if (i != index && m_people[i].responsibility == 1)
            m_people[i].responsibility = 0;
    p.responsibility = p.responsibility == 1 ? 0 : 1;
    changed(p.responsibility == 1 ? QStringLiteral("Primary Responsibility Set") : QString());
    return true;
}

bool IMPersonnelPage::toggleSupport(int index)
{
    if (readOnly() || index < 0 || index >= m_people.size() || m_people[index].responsibility == 1)
        return false;
    KeyPerson& p = m_people[index];
    // Only 0 and 2 are toggled; a primary person was refused above.
    p.responsibility = p.responsibility == 2 ? 0 : 2;
    changed(p.responsibility == 2 ? QStringLiteral("Support Responsibility Set") : QString());
    return true;
}

void IMPersonnelPage::undo()
{
    leaveEdit();
    load();
    inform(QStringLiteral("Changes to the incident management responsibilities have been cancelled."));
}

bool IMPersonnelPage::save()
{
    // Whether any loaded person holds responsibility r.
    auto has = [this](int r) {
        for (const KeyPerson& p : m_people)
            if (p.responsibility == r)
                return true;
        return false;
    };
    // Without a primary person nothing is written, and the listener, if set, is told to show the
    // primary tab.
    if (!has(1)) {
        messageDlg(QStringLiteral("Please select a key person who is responsible for building and maintaining the Incident Management Plan."),
                   MsgType::Warning, mbOK | mbHelp, 109, dialogParent());
        if (m_tabListener)
            m_tabListener(PrimaryTab);
        return false;
    }
    // Having no supporters is accepted only after a Yes; any other answer shows the support tab
    // and saves nothing.
    if (!has(2)
        && messageDlg(QStringLiteral("Are you sure that you do not want to assign any support people?"), MsgType::Confirmation, mbYes | mbNo, 0,
                      dialogParent())
               != MsgResult::Yes) {
        if (m_tabListener)
            m_tabListener(SecondaryTab);
        return false;
    }
    QList<KeyedValues> rows;
    for (const KeyPerson& p : m_people)
        rows << KeyedValues{p.id, {p.responsibility}};
    if (!guardedSave([&] { SaveByKey(QStringLiteral("KeyStaff"), {QStringLiteral("DRResponsibility")}, QStringLiteral("KeyStaffID"), rows); }))
        return false;
    inform(QStringLiteral("The selection of incident management responsibilities has been saved and updated."));
    leaveEdit();
    return true;
}
