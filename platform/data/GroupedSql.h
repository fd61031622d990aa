#pragma once
// The form of a detail query that reads the rows of every master record at
// once. A detail list that follows its master ("... WHERE Link.MasterID =
// :MasterID ORDER BY ...") is otherwise run again for every master record;
// read once, ordered by the key first and by its own order within a key, it
// gives for each key exactly the rows the query gives for that key.
//
// Only a query whose rows for one key cannot depend on the other keys is
// rewritten: a single SELECT with an ORDER BY whose one parameter, used
// once, is compared by "=" with a column at the top level of a WHERE whose
// terms are joined by AND alone; no DISTINCT, GROUP BY, HAVING, LIMIT,
// compound SELECT, WITH, BETWEEN or comment. Anything else keeps the query
// per record. Rows that tie on every term of the order come in the order
// the database reads them, in either form: a list ends its order with a key.

#include <QString>

#include <optional>

namespace crix {

struct GroupedSql {
    // The query without the parameter: the comparison becomes "column IS NOT
    // NULL" (NULL equals nothing), the column is added as the last result
    // column, and the order starts with it.
    QString sql;
    QString parameter; // the name the query used, without ':'
    QString column;    // the column compared with it, as written
};

std::optional<GroupedSql> groupedForm(const QString& sql);

} // namespace crix
