#pragma once
// The row of one page in a table of rows that each carry their page number.

#include <QList>

template <class Row>
const Row* rowOfPage(const QList<Row>& rows, int page)
{
    for (const Row& r : rows)
        if (r.page == page)
            return &r;
    return nullptr;
}
