-- Version 1: the text sizes of the schema as a table, so the program reads how long a text may be
-- without taking the table definitions apart. The length checks of the tables stay as they are and
-- keep refusing an over-long text; each row here names one of them, with the same size.
--
-- A migration runs inside the program's one transaction for the whole upgrade (it must never start or
-- end a transaction here) and ends by setting user_version to its own number.

CREATE TABLE ColumnSizes (
    TableName TEXT NOT NULL COLLATE NOCASE,
    ColumnName TEXT NOT NULL COLLATE NOCASE,
    Size INTEGER NOT NULL CHECK (Size > 0),
    PRIMARY KEY (TableName, ColumnName)
);

-- Organization
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Organization', 'IndustryOther', 150),
    ('Organization', 'Address1', 100),
    ('Organization', 'Address2', 100),
    ('Organization', 'Address3', 100),
    ('Organization', 'City', 100),
    ('Organization', 'State', 100),
    ('Organization', 'Zipcode', 20),
    ('Organization', 'Document', 250),
    ('Organization', 'MainTel', 25),
    ('Organization', 'MainFax', 25),
    ('Organization', 'HelpTel', 25),
    ('Organization', 'OtherTel', 25),
    ('Organization', 'WebSite', 150),
    ('Organization', 'SupportEmail', 150);
-- KeyStaff
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('KeyStaff', 'FirstName', 25),
    ('KeyStaff', 'Initials', 10),
    ('KeyStaff', 'LastName', 25),
    ('KeyStaff', 'Title', 100),
    ('KeyStaff', 'Email1', 100),
    ('KeyStaff', 'Email2', 100),
    ('KeyStaff', 'Other', 100),
    ('KeyStaff', 'OtherTitle', 150),
    ('KeyStaff', 'BizTel1', 25),
    ('KeyStaff', 'BizTel2', 25),
    ('KeyStaff', 'HomeTel', 25),
    ('KeyStaff', 'Mobile', 25),
    ('KeyStaff', 'Pager', 25),
    ('KeyStaff', 'Address1', 100),
    ('KeyStaff', 'Address2', 100),
    ('KeyStaff', 'Address3', 100),
    ('KeyStaff', 'City', 100),
    ('KeyStaff', 'State', 100),
    ('KeyStaff', 'Zipcode', 20);
-- KeyTechSupport
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('KeyTechSupport', 'Vendor', 100),
    ('KeyTechSupport', 'ProductDescription', 150),
    ('KeyTechSupport', 'Address1', 100),
    ('KeyTechSupport', 'Address2', 100),
    ('KeyTechSupport', 'Address3', 100),
    ('KeyTechSupport', 'City', 100),
    ('KeyTechSupport', 'State', 100),
    ('KeyTechSupport', 'Zipcode', 20),
    ('KeyTechSupport', 'FirstName', 25),
    ('KeyTechSupport', 'Initials', 10),
    ('KeyTechSupport', 'LastName', 25),
    ('KeyTechSupport', 'Title', 100),
    ('KeyTechSupport', 'Email1', 100),
    ('KeyTechSupport', 'Email2', 100),
    ('KeyTechSupport', 'Other', 100),
    ('KeyTechSupport', 'OtherTitle', 150),
    ('KeyTechSupport', 'BizTel1', 25),
    ('KeyTechSupport', 'BizTel2', 25),
    ('KeyTechSupport', 'HomeTel', 25),
    ('KeyTechSupport', 'Mobile', 25),
    ('KeyTechSupport', 'Pager', 25),
    ('KeyTechSupport', 'FirstName2', 25),
    ('KeyTechSupport', 'Initials2', 10),
    ('KeyTechSupport', 'LastName2', 25),
    ('KeyTechSupport', 'Title2', 100),
    ('KeyTechSupport', 'Email12', 100),
    ('KeyTechSupport', 'Email22', 100),
    ('KeyTechSupport', 'Other2', 100),
    ('KeyTechSupport', 'OtherTitle2', 150),
    ('KeyTechSupport', 'BizTel12', 25),
    ('KeyTechSupport', 'BizTel22', 25),
    ('KeyTechSupport', 'HomeTel2', 25),
    ('KeyTechSupport', 'Mobile2', 25),
    ('KeyTechSupport', 'Pager2', 25),
    ('KeyTechSupport', 'Document', 250);
-- EServices
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('EServices', 'EService', 150),
    ('EServices', 'Provider', 150),
    ('EServices', 'Contact', 100),
    ('EServices', 'BizTel1', 25);
-- ReserveSites
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('ReserveSites', 'ReserveSite', 150),
    ('ReserveSites', 'MobilePhone1', 25),
    ('ReserveSites', 'MobilePhone2', 25),
    ('ReserveSites', 'MobilePhone3', 25),
    ('ReserveSites', 'Address1', 100),
    ('ReserveSites', 'Address2', 100),
    ('ReserveSites', 'Address3', 100),
    ('ReserveSites', 'City', 100),
    ('ReserveSites', 'State', 100),
    ('ReserveSites', 'Zipcode', 20),
    ('ReserveSites', 'GeoArea', 100),
    ('ReserveSites', 'PrimaryTel', 25),
    ('ReserveSites', 'BackupTel', 25),
    ('ReserveSites', 'AltTel', 25),
    ('ReserveSites', 'PrimaryFax', 25),
    ('ReserveSites', 'BackupFax', 25),
    ('ReserveSites', 'AltFax', 25),
    ('ReserveSites', 'Document', 250);
-- IndIssues
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('IndIssues', 'Issue', 150),
    ('IndIssues', 'Document', 250);
-- KeyClients
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('KeyClients', 'Customer', 100),
    ('KeyClients', 'ProductDescription', 150),
    ('KeyClients', 'Address1', 100),
    ('KeyClients', 'Address2', 100),
    ('KeyClients', 'Address3', 100),
    ('KeyClients', 'City', 100),
    ('KeyClients', 'State', 100),
    ('KeyClients', 'Zipcode', 20),
    ('KeyClients', 'FirstName', 25),
    ('KeyClients', 'Initials', 10),
    ('KeyClients', 'LastName', 25),
    ('KeyClients', 'Title', 100),
    ('KeyClients', 'Email1', 100),
    ('KeyClients', 'Email2', 100),
    ('KeyClients', 'Other', 100),
    ('KeyClients', 'OtherTitle', 150),
    ('KeyClients', 'BizTel1', 25),
    ('KeyClients', 'BizTel2', 25),
    ('KeyClients', 'HomeTel', 25),
    ('KeyClients', 'Mobile', 25),
    ('KeyClients', 'Pager', 25),
    ('KeyClients', 'FirstName2', 25),
    ('KeyClients', 'Initials2', 10),
    ('KeyClients', 'LastName2', 25),
    ('KeyClients', 'Title2', 100),
    ('KeyClients', 'Email12', 100),
    ('KeyClients', 'Email22', 100),
    ('KeyClients', 'Other2', 100),
    ('KeyClients', 'OtherTitle2', 150),
    ('KeyClients', 'BizTel12', 25),
    ('KeyClients', 'BizTel22', 25),
    ('KeyClients', 'HomeTel2', 25),
    ('KeyClients', 'Mobile2', 25),
    ('KeyClients', 'Pager2', 25);
-- KeyVendors
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('KeyVendors', 'Vendor', 100),
    ('KeyVendors', 'ProductDescription', 150),
    ('KeyVendors', 'Address1', 100),
    ('KeyVendors', 'Address2', 100),
    ('KeyVendors', 'Address3', 100),
    ('KeyVendors', 'City', 100),
    ('KeyVendors', 'State', 100),
    ('KeyVendors', 'Zipcode', 20),
    ('KeyVendors', 'FirstName', 25),
    ('KeyVendors', 'Initials', 10),
    ('KeyVendors', 'LastName', 25),
    ('KeyVendors', 'Title', 100),
    ('KeyVendors', 'Email1', 100),
    ('KeyVendors', 'Email2', 100),
    ('KeyVendors', 'Other', 100),
    ('KeyVendors', 'OtherTitle', 150),
    ('KeyVendors', 'BizTel1', 25),
    ('KeyVendors', 'BizTel2', 25),
    ('KeyVendors', 'HomeTel', 25),
    ('KeyVendors', 'Mobile', 25),
    ('KeyVendors', 'Pager', 25),
    ('KeyVendors', 'FirstName2', 25),
    ('KeyVendors', 'Initials2', 10),
    ('KeyVendors', 'LastName2', 25),
    ('KeyVendors', 'Title2', 100),
    ('KeyVendors', 'Email12', 100),
    ('KeyVendors', 'Email22', 100),
    ('KeyVendors', 'Other2', 100),
    ('KeyVendors', 'OtherTitle2', 150),
    ('KeyVendors', 'BizTel12', 25),
    ('KeyVendors', 'BizTel22', 25),
    ('KeyVendors', 'HomeTel2', 25),
    ('KeyVendors', 'Mobile2', 25),
    ('KeyVendors', 'Pager2', 25);
-- CriticalRecords
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('CriticalRecords', 'Record', 50),
    ('CriticalRecords', 'Media', 150),
    ('CriticalRecords', 'Identifier', 150),
    ('CriticalRecords', 'Location', 150),
    ('CriticalRecords', 'Document', 250);
-- Software
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Software', 'Software', 150),
    ('Software', 'Vendor', 150),
    ('Software', 'Version', 50),
    ('Software', 'Build', 50),
    ('Software', 'Platform', 100),
    ('Software', 'License', 100),
    ('Software', 'Key', 100),
    ('Software', 'Document', 250);
-- LANServers
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('LANServers', 'LanServer', 150),
    ('LANServers', 'Vendor', 150),
    ('LANServers', 'OrderNo', 100),
    ('LANServers', 'CPU', 50),
    ('LANServers', 'RAM', 50),
    ('LANServers', 'HD', 50),
    ('LANServers', 'OS', 100),
    ('LANServers', 'Document', 250);
-- Workstations
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Workstations', 'Workstation', 150),
    ('Workstations', 'Vendor', 150),
    ('Workstations', 'OrderNo', 100),
    ('Workstations', 'CPU', 50),
    ('Workstations', 'RAM', 50),
    ('Workstations', 'HD', 50),
    ('Workstations', 'Document', 250),
    ('Workstations', 'OS', 100);
-- OutsourcedResources
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('OutsourcedResources', 'OutsourcedResource', 150),
    ('OutsourcedResources', 'Company', 100),
    ('OutsourcedResources', 'ContactName', 60),
    ('OutsourcedResources', 'BizTel1', 25),
    ('OutsourcedResources', 'BizTel2', 25),
    ('OutsourcedResources', 'Fax', 25),
    ('OutsourcedResources', 'Email1', 100),
    ('OutsourcedResources', 'Email2', 100),
    ('OutsourcedResources', 'Address1', 100),
    ('OutsourcedResources', 'Address2', 100),
    ('OutsourcedResources', 'Address3', 100),
    ('OutsourcedResources', 'City', 100),
    ('OutsourcedResources', 'State', 100),
    ('OutsourcedResources', 'Zipcode', 20),
    ('OutsourcedResources', 'Document', 250);
-- CommTechnologies
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('CommTechnologies', 'CommTechnology', 150),
    ('CommTechnologies', 'Provider', 150),
    ('CommTechnologies', 'Document', 250);
-- InternetResources
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('InternetResources', 'InternetResource', 150),
    ('InternetResources', 'Company', 100),
    ('InternetResources', 'ContactName', 60),
    ('InternetResources', 'BizTel1', 25),
    ('InternetResources', 'BizTel2', 25),
    ('InternetResources', 'Fax', 25),
    ('InternetResources', 'Email1', 100),
    ('InternetResources', 'Email2', 100),
    ('InternetResources', 'Address1', 100),
    ('InternetResources', 'Address2', 100),
    ('InternetResources', 'Address3', 100),
    ('InternetResources', 'City', 100),
    ('InternetResources', 'State', 100),
    ('InternetResources', 'Zipcode', 20),
    ('InternetResources', 'Document', 250);
-- Backups
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Backups', 'Backup', 150),
    ('Backups', 'Document', 250);
-- FunctionCats
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('FunctionCats', 'FunctionCat', 100);
-- BizFunctions
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('BizFunctions', 'BizFunction', 100);
-- Timings
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Timings', 'Timing', 50);
-- Impact
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Impact', 'Impact', 50);
-- NumEmployees
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('NumEmployees', 'NumEmployees', 50);
-- NumRemotes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('NumRemotes', 'NumRemotes', 50);
-- BackupTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('BackupTypes', 'BackupType', 50);
-- Frequencies
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Frequencies', 'Frequency', 50);
-- LocationTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('LocationTypes', 'LocationType', 50);
-- CommTechTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('CommTechTypes', 'CommTechType', 100);
-- ConnectionTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('ConnectionTypes', 'ConnectionType', 100);
-- ContentTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('ContentTypes', 'ContentType', 100);
-- Countries
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Countries', 'Country', 100);
-- DeliveryTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('DeliveryTypes', 'Delivery', 100);
-- Industries
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Industries', 'Industry', 100);
-- MediaTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('MediaTypes', 'MediaType', 100);
-- Platforms
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Platforms', 'Platform', 100);
-- ServerTypes
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('ServerTypes', 'ServerType', 100);
-- ReportGroups
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('ReportGroups', 'ReportGroup', 100);
-- Reports
INSERT INTO ColumnSizes (TableName, ColumnName, Size) VALUES
    ('Reports', 'Report', 100);

PRAGMA user_version = 1;
