#pragma once
// The two pages that choose people among the key staff: the organisation's
// chief executive (the key manager) and who is responsible for the incident
// management plan (one primary person, any number of supporters). The people
// are held here in the order of their list; the views show them in check
// trees and pass each click or Space on a person to choose / togglePrimary /
// toggleSupport by the person's place in that list.

#include "AnalysisPage.h"

struct KeyPerson {
    qint32 id = 0;
    QString name;
    bool ceo = false;
    qint32 responsibility = 0; // 0 none, 1 primary, 2 support
};

class KeyPersonnelPage : public AnalysisPage {
public:
    using AnalysisPage::AnalysisPage;
    const QList<KeyPerson>& people() const { return m_people; }
    int indexOf(qint32 id) const;
    // Forgets the people (the user left the page; its next visit reads them).
    void release() { m_people = {}; }

protected:
    // Reads the people from the page's list again.
    void loadPeople(crix::Dataset* query, bool withResponsibility);
    QList<KeyPerson> m_people;
};

// The key manager: exactly one person ticked after any choice.
class KeyManagerPage : public KeyPersonnelPage {
public:
    explicit KeyManagerPage(TCRIXDataModule* dm) : KeyPersonnelPage(dm) {}

    // LoadTreeView9 (opening the page, and Undo).
    void load();
    // A click or Space on the person at index: that person alone is ticked
    // (choosing the ticked one again keeps the tick), and the page enters edit.
    // An index outside the list (the root) changes nothing; returns false then.
    bool choose(int index);
    int chosen() const; // the first ticked person, or -1
    void undo();
    // Writes every person's tick by key; false when the save failed (the page
    // stays in edit, its ticks as they were).
    bool save();
};

// The incident management people.
class IMPersonnelPage : public KeyPersonnelPage {
public:
    enum Tab { PrimaryTab = 0, SecondaryTab = 1 };

    explicit IMPersonnelPage(TCRIXDataModule* dm) : KeyPersonnelPage(dm) {}

    // LoadTreeView10.
    void load();
    // A hit in the primary tree: none becomes primary (the former primary
    // person, if any, loses it), primary becomes none. A supporter is left
    // alone and false returned, as for an index outside the list.
    bool togglePrimary(int index);
    // A hit in the support tree: none becomes support and back; a primary
    // person is left alone.
    bool toggleSupport(int index);
    void undo();
    // Refuses without a primary person and asks before saving without
    // support; false when nothing was saved (the tab to show is handed to
    // the tab listener).
    bool save();

    void setTabListener(std::function<void(int)> listener) { m_tabListener = std::move(listener); }

private:
    void changed(const QString& label);
    std::function<void(int)> m_tabListener;
};
