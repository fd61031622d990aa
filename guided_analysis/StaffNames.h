#pragma once
// How a key staff member is named in the lists and tick trees of the guided
// analysis: last name, first name and initials ("Smith, John "), an empty
// part giving an empty text and the separators kept. Two people of one name
// are told apart by their job title, added only where the name alone would
// be ambiguous: "Smith, John (Office Manager)". The key of each row stays
// what identifies the person; the text is for reading only.

#include <QString>

namespace staffnames {

// The plain name of the KeyStaff row aliased `table` ("KeyStaff", "k").
QString plainNameSql(const QString& table);

// The name as the lists show it, for a SELECT over the whole KeyStaff table:
// the plain name, with " (" + job title + ")" when another row has exactly
// the same plain name and this row has a job title. A window function, so
// the statement must read every staff row (no WHERE that leaves some out).
QString listedNameSql(const QString& table);

// The same rule for one record in hand: the plain name, with the job title
// added when `ambiguous`.
QString listedName(const QString& plainName, const QString& jobTitle, bool ambiguous);

} // namespace staffnames
