#pragma once
// Storing the ticks of an allocation tree as the link rows of its record:
// every link row of the record goes, then one row per ticked item is written.
// The save runs inside a transaction the caller holds (the record's post), so
// the record and all its links are stored together or not at all.
//
// Each row is written by key: the owner's key and the item's key are bound
// values, and an item is linked only while it still exists, so a save never
// leaves a link to a row that is gone. Categories and groups are never
// written, whatever their state.

#include "AllocationTrees.h"
#include "core/CrixError.h"

#include <QStringList>
#include <QVariant>

class CheckTree;

namespace crix {
class SqlStatement;
class Transaction;
} // namespace crix

// A save that must not run: no transaction, or no stored record to own the links.
CRIX_ERROR_CLASS(LinkSaveError)

struct LinkSaveResult {
    int written = 0;          // link rows written
    QStringList missing;      // ticked items no longer in the database (not linked)
    bool complete() const { return missing.isEmpty(); }
};

// Rewrites the record's link rows from the ticked item nodes of the selection
// tree, on the connection of the data module's save statement (its name
// goes into the error messages). The key staff page's saver also marks
// every ticked function critical (unticking never clears it). Throws
// LinkSaveError when no transaction is open on the connection or the key is
// not a stored record's key, and the database's error when a statement
// fails; the caller's transaction then rolls everything back, the record
// with its links. The record's post calls it inside its own transaction.
LinkSaveResult SaveLinks(const AllocationTreeDef& def, crix::SqlStatement& statement, const QVariant& ownerKey,
                         const CheckTree& selection);
// The same inside a transaction the caller holds: throws LinkSaveError when
// it is no longer open.
LinkSaveResult SaveLinks(const AllocationTreeDef& def, crix::SqlStatement& statement, crix::Transaction& transaction,
                         const QVariant& ownerKey, const CheckTree& selection);
