#pragma once
// The plan data module of the guided analysis: the one connection to the plan
// database, a dataset for every table or query a Part 2 page shows or writes,
// a data source for every dataset controls are bound to, and the statements
// of the link savers and add dialogs. The Part 2 window owns it and reaches
// it through the global CRIXDataModule.
//
// Every dataset reads in a fixed order (the key is the last tie-breaker), and
// the lookup lists of a page open before its records (datasetsOfPage), so a
// bound list already holds its texts when the record is shown.

#include "data/DataSource.h"
#include "database/PlanDatabase.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// What the module needs of the window that owns it.
class ICRIXDataModuleHost {
public:
    virtual ~ICRIXDataModuleHost() = default;
    // The window's FAutoEdit: whether typing into a bound control starts editing.
    virtual bool autoEdit() const = 0;
    // Shows or hides lblOther3 and eOther3 of page 3 (the alternative industry).
    virtual void setOtherIndustryVisible(bool visible) = 0;
    // The parent of the module's message dialogs.
    virtual QWidget* dialogParent() const { return nullptr; }
};

class TCRIXDataModule : public QObject {
    Q_OBJECT
public:
    // Builds every dataset, data source and statement, then runs
    // DataModuleCreate (settings, connection, edit-on-typing flags).
    TCRIXDataModule(QObject* owner, ICRIXDataModuleHost* host);
    ~TCRIXDataModule() override;

    static QString connectionName() { return QStringLiteral("part2"); }
    bool isConnected() const;
    // The plan database can be read but not written (write-protected file or
    // folder): the pages show their records read-only. openPage connects
    // read-write again once the file can be written.
    bool isReadOnly() const;

    // --- datasets, by page ---
    crix::Dataset* tblOrganisation3, *tblIndustries3;
    crix::Dataset* tblOrganisation4, *tblCountries4;
    crix::Dataset* tblOrganisation5;
    crix::Dataset* tblOrganisation7, *tblNumEmployees7, *tblNumRemotes7;
    crix::Dataset* tblKeyStaff8, *tblCountries8, *qryKeyStaffFunctions8;
    crix::Dataset* qryKeyStaff9;
    crix::Dataset* qryKeyStaff10;
    crix::Dataset* tblKeyTechSupport11, *tblCountries11;
    crix::Dataset* tblEServices12, *qryKeyStaff12;
    crix::Dataset* tblReserveSites13, *tblCountries13;
    crix::Dataset* qryBizFunctions15, *tblFunctionCats15;
    crix::Dataset* qryBizFunctions16, *tblTimings16, *tblImpact16;
    crix::Dataset* tblIndIssues17, *qryKeyStaff17;
    crix::Dataset* tblKeyClients18, *tblCountries18;
    crix::Dataset* tblKeyVendors19, *tblCountries19;
    crix::Dataset* tblCriticalRecords20, *qryKeyStaff20, *qryBizFunctions20;
    crix::Dataset* tblSoftware22;
    crix::Dataset* tblLANServers23, *tblServerTypes23, *tblPlatforms23, *qrySoftware23, *qryBizFunctions23;
    crix::Dataset* tblWorkstations24, *tblPlatforms24, *qrySoftware24, *qryBizFunctions24;
    crix::Dataset* qryPCSummary1, *qryPCSummary2;
    crix::Dataset* tblOutsourcedResources26, *tblConnectionTypes26, *tblDeliveryTypes26, *tblCountries26, *qryBizFunctions26;
    crix::Dataset* tblCommTechnologies27, *tblCommTechTypes27, *qryBizFunctions27;
    crix::Dataset* tblInternetResources28, *tblCountries28, *tblConnectionTypes28, *tblDeliveryTypes28, *qryBizFunctions28;
    crix::Dataset* tblBackups29, *tblContentTypes29, *tblBackupTypes29, *tblSoftware29, *tblMediaTypes29, *tblLocationTypes29, *tblFrequencies29, *qryServers29, *qryWorkstations29;

    // --- data sources ---
    crix::DataSource* dsOrganisation3, *dsIndustries3, *dsOrganisation4, *dsCountries4, *dsOrganisation5, *dsOrganisation7, *dsNumEmployees7, *dsNumRemotes7;
    crix::DataSource* dsKeyStaff8, *dsCountries8, *dsKeyTechSupport11, *dsCountries11, *dsEServices12, *dsReserveSites13, *dsCountries13, *dsFunctionCats15;
    crix::DataSource* dsTimings16, *dsImpact16, *dsIndIssues17, *dsKeyClients18, *dsCountries18, *dsKeyVendors19, *dsCountries19, *dsCriticalRecords20;
    crix::DataSource* dsSoftware22, *dsLANServers23, *dsServerTypes23, *dsPlatforms23, *dsWorkstations24, *dsPlatforms24, *dsOutsourcedResources26;
    crix::DataSource* dsConnectionTypes26, *dsDeliveryTypes26, *dsCountries26, *dsCommTechnologies27, *dsCommTechTypes27, *dsInternetResources28;
    crix::DataSource* dsCountries28, *dsConnectionTypes28, *dsDeliveryTypes28, *dsBackups29, *dsContentTypes29, *dsBackupTypes29, *dsSoftware29;
    crix::DataSource* dsMediaTypes29, *dsLocationTypes29, *dsFrequencies29;

    // --- statements of the savers and add dialogs ---
    crix::SqlStatement* qryBizFunctionSave, *qrySave12, *qrySave, *qrySave17, *qrySave20, *qryBizFunctionSave20;
    crix::SqlStatement* qrySave23, *qrySave24, *qrySave26, *qrySave27, *qrySave28, *qrySave29;

    // By component name; null when there is none of that name.
    crix::Dataset* dataset(const QString& name) const;
    crix::DataSource* dataSource(const QString& name) const;
    crix::SqlStatement* statement(const QString& name) const;
    QList<crix::Dataset*> datasets() const;
    QList<crix::DataSource*> dataSources() const;
    // The datasets a page opens, lookup lists first; empty for a page without data.
    QList<crix::Dataset*> datasetsOfPage(int page) const;
    // Opens the page's datasets (after connecting read-write again when the
    // database was read-only and can be written now).
    void openPage(int page);
    // Connects again to the database the settings name now (the folder was
    // changed, or the file came back); true when connected.
    bool reconnect();
    // Connects read-write again when the database could only be read and can
    // be written now.
    void reconnectIfWritable();
    void closeAll();

    // The edit-on-typing sources: their autoEdit follows the window's FAutoEdit.
    QList<crix::DataSource*> autoEditSources() const;
    void setAutoEdit(bool on);

    // The private state of the module, read and written by the record events
    // and the duplicate action.
    QString postMessage() const { return FPostMessage; }
    void setPostMessage(const QString& text) { FPostMessage = text; }
    QVariant defaultCountryID() const { return FDefaultCountryID; } // null: no country
    void setDefaultCountryID(const QVariant& id) { FDefaultCountryID = id; }
    QString defaultMainTel() const { return FDefaultMainTel; }
    void setDefaultMainTel(const QString& tel) { FDefaultMainTel = tel; }
    bool duplicating() const { return FDuplicating; }
    void setDuplicating(bool on) { FDuplicating = on; }

    void DataModuleCreate();
    // Shows the alternative-industry edit while the organisation's industry
    // is the one whose list text reads "Other".
    void dsOrganisation3DataChange(crix::Field* field);

private:
    void build();
    void connectDatabase(const QString& path);

    ICRIXDataModuleHost* m_host;
    QString m_databasePath;
    crix::PlanDatabaseStatus m_status = crix::PlanDatabaseStatus::Missing;
    QString FPostMessage;
    QVariant FDefaultCountryID;
    QString FDefaultMainTel;
    bool FDuplicating = false;
};

extern TCRIXDataModule* CRIXDataModule;
