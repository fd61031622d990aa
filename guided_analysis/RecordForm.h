#pragma once
// The record checks' view of a page's widgets: each control is found by its
// component name under the page's panel.
//
//   edit box      its text            rich editor   its plain text
//   lookup list   its key (null: no entry), the text it shows
//   time picker   its time of day     selection or summary tree   the items ticked in the selection tree

#include "NamedControls.h"
#include "RecordRules.h"

#include <QPointer>

class QWidget;

class WidgetRecordForm : public recordrules::IRecordForm {
public:
    explicit WidgetRecordForm(QWidget* panel) : m_panel(panel) {}

    QString text(const QString& control) const override;
    QVariant key(const QString& control) const override;
    QTime time(const QString& control) const override;
    int tickedItems(const QString& tree) const override;

private:
    QWidget* find(const QString& name) const;
    QPointer<QWidget> m_panel;
    NamedControls m_controls;
};
