#pragma once
// A node of a navigation tree, made from one menu line of a part's string
// table: "Parent~ImageIndex~Title~Hint~PageId".

#include <QString>
#include <QTreeWidgetItem>

struct TMenuNodeRec {
    int Parent = -1;     // -1 for the root, else the absolute index of an earlier node
    int ImageIndex = 0;  // image in ImageList1; the selected image is ImageIndex + 1
    QString Title;
    QString Hint;
    QString PageId;      // decimal text; the rest of the line after the fourth "~"

    int pageId() const { return PageId.trimmed().toInt(); }
};

// Parses one menu line; throws crix::MenuError on a field that must be a whole
// number and is not.
TMenuNodeRec ParseMenuNode(const QString& line);

// The tree item that carries its node record and its absolute (pre-order)
// index in the tree.
class TMenuNode : public QTreeWidgetItem {
public:
    TMenuNode(const TMenuNodeRec& rec, int absoluteIndex) : rec(rec), absoluteIndex(absoluteIndex) {}
    TMenuNodeRec rec;
    int absoluteIndex;
};
