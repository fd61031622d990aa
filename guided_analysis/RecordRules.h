#pragma once
// The checks a record must pass before it is stored, as data: for every
// record table and organisation view an ordered list of checks, each with the
// controls it reads (by component name), whether it runs only with the full
// checks on, its message, the tab it switches to and the control it focuses.
// One evaluator runs a list over a form; it needs no widgets, so the pages
// and the tests drive it alike.
//
// What a check reads, by the control's name:
//   cbo...  a lookup list: "empty" is no key selected; "shows Other" its text
//   dtp...  a time of day
//   tv...   a selection tree: the number of items ticked in it
//   other   an edit or a rich editor: "empty" is a text of nothing but
//           blanks (a rich editor gives its plain text)
//
// A document box passes when empty; otherwise its name must end in ".pdf"
// (any case) and the file must exist.

#include "core/MessageDlg.h"

#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace recordrules {

// The help context of the record checks' warnings.
constexpr int kCheckHelpContext = 109;

enum class CheckKind {
    Empty,               // a is empty
    NotEmptyAndEmpty,    // a holds something and b is empty (a title for an "other" address)
    NoCountry,           // list a has no entry selected
    NoCountryOrBelow1,   // ... or its key is below 1
    NoPdf,               // document box a is not empty and not an existing PDF file
    OpeningAfterClosing, // time a is later than time b
    NoTickedItem,        // tree a has no item ticked
    EmptyAndNoTickedItem,// a is empty and tree b has no item ticked
    EmptyAndEmpty,       // a and b are both empty
    EmptyAndNoCountry,   // a is empty and list b has no entry selected
    ShowsOtherAndEmpty,  // list a shows "Other" and b is empty
    Advice,              // a is empty: an information only, the post goes on
};

struct RecordCheck {
    CheckKind kind;
    QString a;
    QString b;
    bool full;       // runs only with the full checks on
    QString message;
    int tab;         // the tab to show; -1: the page has no tab control
    QString focus;   // the control to focus; empty: the tab's own first control
};

struct RecordRuleSet {
    int page;
    QString dataset;
    QString pageControl; // empty on the pages without a tab control
    QList<RecordCheck> checks;
    QString savedText;   // left for the post message after an insert
    QString updatedText; // ... after an edit
};

// Every rule set: the organisation views (3, 4, 5, 7), then the record
// tables in page order.
const QList<RecordRuleSet>& recordRuleSets();
const RecordRuleSet* recordRuleSet(int page);
const RecordRuleSet* recordRuleSet(const QString& dataset); // any case

// What a check reads of the page.
class IRecordForm {
public:
    virtual ~IRecordForm() = default;
    // An edit's text, a rich editor's plain text, the text a list shows.
    virtual QString text(const QString& control) const = 0;
    // A list's selected key; null when none is selected.
    virtual QVariant key(const QString& control) const = 0;
    // A time picker's time of day.
    virtual QTime time(const QString& control) const = 0;
    // The items ticked in a selection tree (categories and groups not counted).
    virtual int tickedItems(const QString& tree) const = 0;
    virtual bool fileExists(const QString& path) const;
};

struct CheckResult {
    const RecordCheck* failed = nullptr; // the first check that stops the post; null: the post goes on
    QString message;
    crix::MsgType type = crix::MsgType::Warning;
    int buttons = crix::mbOK;
    int helpContext = 0;
    int tab = -1;
    QString focus;
    QStringList advice; // information to show while the post goes on
    bool passed() const { return failed == nullptr; }
};

// Runs the checks in their order (the full ones only when fullCheck is set)
// and stops at the first failure.
CheckResult evaluate(const RecordRuleSet& rules, const IRecordForm& form, bool fullCheck);
// Whether one check fails on the form (an advice "fails" when it is to be shown).
bool fails(const RecordCheck& check, const IRecordForm& form);

// What a document box's text is wrong with: NotPdf when it is not empty and
// its name does not end in ".pdf" (any case), Missing when it names no
// existing file, None otherwise (an empty box included).
enum class DocumentProblem { None, NotPdf, Missing };
DocumentProblem documentProblem(const QString& path, const IRecordForm& form);
// The extension of a document name: from the last "." that stands after the
// last "\", "/" or ":"; empty when there is none.
QString documentExtension(const QString& path);
// The message for a document that does not exist.
QString missingDocumentMessage(const QString& path);

// "hh:nn" (or "h:nn") as a time of day whatever the locale; invalid otherwise.
QTime parseTime(const QString& text);

} // namespace recordrules
