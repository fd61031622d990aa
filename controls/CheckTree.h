#pragma once
// The tree of check boxes the program draws itself: the allocation trees of
// the guided analysis (a selection tree with a box at a fixed column beside
// every text, and beside it a summary tree listing the ticked items under
// their categories), the analysis trees of the review and ranking pages, and
// the report tree of plan generation.
//
// Input, the same on every selection tree:
// - a mouse click with any button acts when the button is released, unless
//   it lands within the first 20 pixels (the margin of the expand buttons),
//   which changes nothing, neither tick nor selection;
// - Space acts on the selected node as a click does, and is consumed (it
//   neither selects nor searches);
// - a category or group toggles only while Shift alone is held (the report
//   tree also toggles a group by Space without Shift); an item toggles on
//   any click; the root never toggles.
// A hit first asks the page to put its record into edit (setEditRequest),
// then toggles, then selects the node and sorts and expands the summary.
// Asking first matters: on a table without records the edit starts a new
// record and its handlers reload the trees, which would throw away a tick
// made before.
//
// The toggle rules and summary upkeep are the routines of CheckTreeActions.h;
// this class only routes input to them and paints (CheckTreeDelegate).

#include "CheckNode.h"

#include <QSet>
#include <QTreeWidget>
#include <functional>

class CheckTree : public QTreeWidget {
    Q_OBJECT
public:
    // The look: a selection tree (pale green, gray text, boxes), a summary
    // tree (white, navy, no boxes) or a plain read-only tree (white, black,
    // no boxes, the first two levels bold).
    enum class Role { Selection, Summary, Plain };
    // What a hit on a node does.
    enum class Kind {
        Flat,        // items under the root; an item toggles alone
        Categorised, // categories with items; an item updates its category
        Computers,   // fixed groups with items; an item toggles alone
        Review,      // categories with items that may be locked
        Report,      // groups with reports; Space toggles a group without Shift
        Custom,      // nothing toggles here; the page acts on nodeHit
    };
    // How the box of a node is drawn: from its tick, or from its
    // responsibility as the primary-person or the support-staff tree shows it.
    enum class BoxStyle { Standard, Primary, Support };

    // Extra text drawn at a fixed column after the node's text.
    struct ColumnText {
        QString text;
        bool bold = false;
    };
    using ColumnFunction = std::function<ColumnText(const CheckNode&)>;

    explicit CheckTree(QWidget* parent = nullptr, const QString& name = QString(), Role role = Role::Selection);
    ~CheckTree() override;

    Role role() const { return m_role; }
    void setRole(Role role);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; }
    BoxStyle boxStyle() const { return m_boxStyle; }
    void setBoxStyle(BoxStyle style);
    bool hasCheckBoxes() const { return m_role == Role::Selection; }

    // The summary tree beside a selection tree; null for none.
    CheckTree* summaryTree() const { return m_summary; }
    void setSummaryTree(CheckTree* summary) { m_summary = summary; }

    // Called on every hit before anything changes; willToggle says whether
    // the hit is about to change a tick. False stops the hit. The call may
    // rebuild this tree: the node is looked up again afterwards.
    void setEditRequest(std::function<bool(bool willToggle)> request) { m_editRequest = std::move(request); }
    // Whether the record whose ticks the tree shows is being edited: the
    // names then read as plain text, not greyed (off by default).
    void setEditing(bool on);
    bool editing() const { return m_editing; }
    // Whether Space acts (on by default).
    void setSpaceToggles(bool on) { m_spaceToggles = on; }
    bool spaceToggles() const { return m_spaceToggles; }

    // The x of the boxes in the viewport; below 0 (the default) they stand
    // at the right edge, all in one column whatever the level.
    void setCheckColumn(int x);
    int checkColumn() const;
    // A second text per node at column x of the viewport (below 0: none).
    void setSecondColumn(int x, ColumnFunction text);
    int secondColumn() const { return m_secondColumnX; }
    ColumnText secondColumnText(const CheckNode& node) const;

    // The key of the record whose ticks the tree shows, as its loader left
    // it (null: not loaded).
    QVariant ownerKey() const { return m_ownerKey; }
    void setOwnerKey(const QVariant& key) { m_ownerKey = key; }

    // --- nodes ---
    CheckNode* root() const; // node 0, or null when the tree is empty
    CheckNode* node(QTreeWidgetItem* item) const;
    CheckNode* nodeFromIndex(const QModelIndex& index) const;
    CheckNode* currentNode() const;
    // Every node in tree order (node 0 first).
    QList<CheckNode*> nodes() const;
    // The ticked nodes of a level, in tree order. Found among the nodes
    // ticked now, which the tree keeps as ticks change and nodes come and
    // go: what a save asks costs the same whatever the size of the tree.
    QList<CheckNode*> checkedNodes(int level) const;
    // How many nodes of a level are ticked, without putting them in order
    // (what the checks before a save ask).
    int checkedCount(int level) const;
    // Removes every node.
    void clearNodes();

    // Sorts the tree by text at every level and expands it all (what a
    // summary tree does after each change).
    void sortAndExpandAll();

    // Acts on a node as a click with the given modifiers does (byKeyboard:
    // as Space does).
    void hitNode(CheckNode* node, Qt::KeyboardModifiers modifiers, bool byKeyboard = false);

    // Where a node's box is drawn, in viewport coordinates; empty for the
    // root and on trees without boxes.
    QRect checkRect(const CheckNode* node) const;
    // The box state and whether it is active, after the box style.
    uCommon2::TCheckBoxState boxState(const CheckNode& node, bool* enabled) const;

    // The margin of the expand buttons: clicks at or left of it do nothing.
    static constexpr int ButtonMargin = 20;
    static constexpr int Indent = 19;

signals:
    // After a hit changed the tick of the node (and maybe its relatives).
    void nodeToggled(CheckNode* node);
    // After every hit, toggling or not (the node is selected by then).
    void nodeHit(CheckNode* node, bool shiftAlone, bool byKeyboard);
    // A locked item of a review tree was hit: nothing changed.
    void lockedNodeHit(CheckNode* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A text cut short before the box shows whole as a tool tip.
    bool viewportEvent(QEvent* event) override;

private:
    friend class CheckNode;
    // A node of this tree changed its tick.
    void tickChanged(CheckNode* node);
    // Nodes placed into or about to leave the tree, with all below them.
    void trackRows(const QModelIndex& parent, int first, int last, bool added);
    void trackSubtree(QTreeWidgetItem* item, bool added);

    enum class Action { None, Item, Function, Category, CategoryAnalysis, Locked };
    Action actionFor(const CheckNode* node, bool shiftAlone, bool byKeyboard) const;
    void applyLook();
    QList<int> pathOf(const CheckNode* node) const;
    CheckNode* nodeAtPath(const QList<int>& path) const;

    Role m_role;
    Kind m_kind = Kind::Flat;
    BoxStyle m_boxStyle = BoxStyle::Standard;
    CheckTree* m_summary = nullptr;
    std::function<bool(bool)> m_editRequest;
    bool m_spaceToggles = true;
    bool m_editing = false;
    int m_checkColumnX = -1;
    int m_secondColumnX = -1;
    ColumnFunction m_secondColumn;
    QVariant m_ownerKey;
    bool m_pressIgnored = false;
    // Every node of the tree whose tick is cbChecked (by item: a node being
    // deleted is no longer a CheckNode when it leaves).
    QSet<QTreeWidgetItem*> m_ticked;
};
