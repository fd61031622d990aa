#pragma once
// The nine pick lists of the plan database that the tools window edits, as
// one table: what differs between the editors is only these texts.

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QVariant;

namespace tools {

struct PickListDef {
    int page;             // 9..17
    QString name;         // component stem: "Countries" names tblCountries12, dbgCountries12, ...
    QString table;
    QString key;
    QString column;       // the one text column
    QString gridTitle;
    QString pageCaption;  // window caption when the page is loaded
    QString scrollPrefix; // window caption before the current row's text
    QString newLabel;     // record label while a new row is being added
    QString item;         // the item word of the messages, lower case
    QString hintTitle;    // the item in the buttons' hints, title case
    int helpContext;
    QString consequence;  // the sentence of the delete question; "" for none
    bool canDelete;
};

const QList<PickListDef>& pickLists();
// The list of a page, or nullptr.
const PickListDef* pickListOfPage(int page);

// The texts of the editors' messages.
QString postedText(const PickListDef& d, bool inserted);
QString cancelledText(const PickListDef& d);
// records: the lines of recordsUsing(); the question names them under the
// consequence sentence (for a list without one they are not asked for).
QString deleteQuestion(const PickListDef& d, const QString& text, const QStringList& records = {});
// The Part 2 records that the database deletes with the entry of this key,
// one line each with its page ("Doe, John (page 8)"), in name order.
QStringList recordsUsing(const PickListDef& d, const QSqlDatabase& db, const QVariant& key);
QString deletedText(const PickListDef& d);
// Why a text cannot be stored ("" when it can): empty, too long, or already
// in the list (others: the texts of the other rows).
QString refusedText(const PickListDef& d, const QString& text, const QStringList& others);
// The hints of the nine buttons, in the order New, Edit, Undo, Save, Delete,
// First, Previous, Next, Last.
QStringList buttonHints(const PickListDef& d);

constexpr int kPickListTextSize = 100;

} // namespace tools
