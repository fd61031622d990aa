-- The plan database: every table the guided analysis, plan generation and the tools read or write.
-- The build runs this file and the row files after it, in name order, through sqlite3 into the
-- delivered crix2.mdb; the program itself never creates a table.
--
-- Conventions (the names are those the program's SQL has always used, misspellings included):
--   * Every key is INTEGER PRIMARY KEY AUTOINCREMENT, so a deleted record's key is never handed out
--     again (a new record must not inherit the old one's link rows or generation history).
--   * Long -> INTEGER; the assessment and count columns default to 0, which means "none".
--   * Text(n) -> TEXT with a length check, so an over-long value is refused, never cut.
--   * Memo -> TEXT. The notes and descriptions edited in rich-text boxes hold RTF.
--   * Yes/No -> INTEGER, -1 yes and 0 no. Rows written through the driver may hold 1 for yes, so
--     every statement tests a Yes/No column with "<> 0", never with "= -1" or "= TRUE".
--   * Times of day (StartHours, CloseHours) -> TEXT 'hh:nn'; dates -> TEXT 'YYYY-MM-DD'.
--   * "Order" is a reserved word and is always written quoted.


-- ---------------------------------------------------------------- record tables

-- The organisation itself: exactly one row, delivered with the file and never inserted or deleted by
-- the program. OrganizationID is a key of our own so the row can be updated by key; no page shows it.
CREATE TABLE Organization (
    OrganizationID INTEGER PRIMARY KEY AUTOINCREMENT,
    IndustryID INTEGER,
    IndustryOther TEXT CHECK (length(IndustryOther) <= 150),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    Document TEXT CHECK (length(Document) <= 250),
    Notes TEXT,
    MainTel TEXT CHECK (length(MainTel) <= 25),
    MainFax TEXT CHECK (length(MainFax) <= 25),
    HelpTel TEXT CHECK (length(HelpTel) <= 25),
    OtherTel TEXT CHECK (length(OtherTel) <= 25),
    WebSite TEXT CHECK (length(WebSite) <= 150),
    SupportEmail TEXT CHECK (length(SupportEmail) <= 150),
    NumEmployeesID INTEGER,
    NumRemotesID INTEGER
);

-- Key staff (page 8). DRResponsibility: 0 none, 1 responsible for the plan, 2 supports the plan.
CREATE TABLE KeyStaff (
    KeyStaffID INTEGER PRIMARY KEY AUTOINCREMENT,
    FirstName TEXT CHECK (length(FirstName) <= 25),
    Initials TEXT CHECK (length(Initials) <= 10),
    LastName TEXT CHECK (length(LastName) <= 25),
    Title TEXT CHECK (length(Title) <= 100),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Other TEXT CHECK (length(Other) <= 100),
    OtherTitle TEXT CHECK (length(OtherTitle) <= 150),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    HomeTel TEXT CHECK (length(HomeTel) <= 25),
    Mobile TEXT CHECK (length(Mobile) <= 25),
    Pager TEXT CHECK (length(Pager) <= 25),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    Notes TEXT,
    CEO INTEGER NOT NULL DEFAULT 0 CHECK (CEO IN (-1, 0, 1)),
    DRResponsibility INTEGER DEFAULT 0,
    TimingID INTEGER DEFAULT 0
);

-- Key technology providers (page 11).
CREATE TABLE KeyTechSupport (
    KeyTechSupportID INTEGER PRIMARY KEY AUTOINCREMENT,
    Vendor TEXT CHECK (length(Vendor) <= 100),
    ProductDescription TEXT CHECK (length(ProductDescription) <= 150),
    StartHours TEXT CHECK (StartHours IS NULL OR strftime('%H:%M', StartHours) IS StartHours),
    CloseHours TEXT CHECK (CloseHours IS NULL OR strftime('%H:%M', CloseHours) IS CloseHours),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    FirstName TEXT CHECK (length(FirstName) <= 25),
    Initials TEXT CHECK (length(Initials) <= 10),
    LastName TEXT CHECK (length(LastName) <= 25),
    Title TEXT CHECK (length(Title) <= 100),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Other TEXT CHECK (length(Other) <= 100),
    OtherTitle TEXT CHECK (length(OtherTitle) <= 150),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    HomeTel TEXT CHECK (length(HomeTel) <= 25),
    Mobile TEXT CHECK (length(Mobile) <= 25),
    Pager TEXT CHECK (length(Pager) <= 25),
    FirstName2 TEXT CHECK (length(FirstName2) <= 25),
    Initials2 TEXT CHECK (length(Initials2) <= 10),
    LastName2 TEXT CHECK (length(LastName2) <= 25),
    Title2 TEXT CHECK (length(Title2) <= 100),
    Email12 TEXT CHECK (length(Email12) <= 100),
    Email22 TEXT CHECK (length(Email22) <= 100),
    Other2 TEXT CHECK (length(Other2) <= 100),
    OtherTitle2 TEXT CHECK (length(OtherTitle2) <= 150),
    BizTel12 TEXT CHECK (length(BizTel12) <= 25),
    BizTel22 TEXT CHECK (length(BizTel22) <= 25),
    HomeTel2 TEXT CHECK (length(HomeTel2) <= 25),
    Mobile2 TEXT CHECK (length(Mobile2) <= 25),
    Pager2 TEXT CHECK (length(Pager2) <= 25),
    Notes TEXT,
    Document TEXT CHECK (length(Document) <= 250)
);

-- Emergency services (page 12).
CREATE TABLE EServices (
    EServiceID INTEGER PRIMARY KEY AUTOINCREMENT,
    EService TEXT CHECK (length(EService) <= 150),
    Provider TEXT CHECK (length(Provider) <= 150),
    Contact TEXT CHECK (length(Contact) <= 100),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25)
);

-- Emergency operating sites (page 13). CountryID -1 means no country chosen yet (the page then shows
-- the default country), so this column carries no reference check.
CREATE TABLE ReserveSites (
    ReserveSiteID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReserveSite TEXT CHECK (length(ReserveSite) <= 150),
    NumWorkstations INTEGER DEFAULT 0,
    NumServers INTEGER DEFAULT 0,
    MobilePhone1 TEXT CHECK (length(MobilePhone1) <= 25),
    MobilePhone2 TEXT CHECK (length(MobilePhone2) <= 25),
    MobilePhone3 TEXT CHECK (length(MobilePhone3) <= 25),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER DEFAULT -1,
    GeoArea TEXT CHECK (length(GeoArea) <= 100),
    PrimaryTel TEXT CHECK (length(PrimaryTel) <= 25),
    BackupTel TEXT CHECK (length(BackupTel) <= 25),
    AltTel TEXT CHECK (length(AltTel) <= 25),
    PrimaryFax TEXT CHECK (length(PrimaryFax) <= 25),
    BackupFax TEXT CHECK (length(BackupFax) <= 25),
    AltFax TEXT CHECK (length(AltFax) <= 25),
    Description TEXT,
    Document TEXT CHECK (length(Document) <= 250),
    Directions TEXT,
    ActivationProcess TEXT
);

-- Industry issues / general topics (page 17).
CREATE TABLE IndIssues (
    IndIssuesID INTEGER PRIMARY KEY AUTOINCREMENT,
    Issue TEXT CHECK (length(Issue) <= 150),
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT
);

-- Key customers (page 18). Opening and closing hours are required.
CREATE TABLE KeyClients (
    KeyClientID INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer TEXT CHECK (length(Customer) <= 100),
    ProductDescription TEXT CHECK (length(ProductDescription) <= 150),
    StartHours TEXT NOT NULL CHECK (strftime('%H:%M', StartHours) IS StartHours),
    CloseHours TEXT NOT NULL CHECK (strftime('%H:%M', CloseHours) IS CloseHours),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    FirstName TEXT CHECK (length(FirstName) <= 25),
    Initials TEXT CHECK (length(Initials) <= 10),
    LastName TEXT CHECK (length(LastName) <= 25),
    Title TEXT CHECK (length(Title) <= 100),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Other TEXT CHECK (length(Other) <= 100),
    OtherTitle TEXT CHECK (length(OtherTitle) <= 150),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    HomeTel TEXT CHECK (length(HomeTel) <= 25),
    Mobile TEXT CHECK (length(Mobile) <= 25),
    Pager TEXT CHECK (length(Pager) <= 25),
    FirstName2 TEXT CHECK (length(FirstName2) <= 25),
    Initials2 TEXT CHECK (length(Initials2) <= 10),
    LastName2 TEXT CHECK (length(LastName2) <= 25),
    Title2 TEXT CHECK (length(Title2) <= 100),
    Email12 TEXT CHECK (length(Email12) <= 100),
    Email22 TEXT CHECK (length(Email22) <= 100),
    Other2 TEXT CHECK (length(Other2) <= 100),
    OtherTitle2 TEXT CHECK (length(OtherTitle2) <= 150),
    BizTel12 TEXT CHECK (length(BizTel12) <= 25),
    BizTel22 TEXT CHECK (length(BizTel22) <= 25),
    HomeTel2 TEXT CHECK (length(HomeTel2) <= 25),
    Mobile2 TEXT CHECK (length(Mobile2) <= 25),
    Pager2 TEXT CHECK (length(Pager2) <= 25),
    Notes TEXT
);

-- Key vendors (page 19).
CREATE TABLE KeyVendors (
    KeyVendorID INTEGER PRIMARY KEY AUTOINCREMENT,
    Vendor TEXT CHECK (length(Vendor) <= 100),
    ProductDescription TEXT CHECK (length(ProductDescription) <= 150),
    StartHours TEXT CHECK (StartHours IS NULL OR strftime('%H:%M', StartHours) IS StartHours),
    CloseHours TEXT CHECK (CloseHours IS NULL OR strftime('%H:%M', CloseHours) IS CloseHours),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    FirstName TEXT CHECK (length(FirstName) <= 25),
    Initials TEXT CHECK (length(Initials) <= 10),
    LastName TEXT CHECK (length(LastName) <= 25),
    Title TEXT CHECK (length(Title) <= 100),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Other TEXT CHECK (length(Other) <= 100),
    OtherTitle TEXT CHECK (length(OtherTitle) <= 150),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    HomeTel TEXT CHECK (length(HomeTel) <= 25),
    Mobile TEXT CHECK (length(Mobile) <= 25),
    Pager TEXT CHECK (length(Pager) <= 25),
    FirstName2 TEXT CHECK (length(FirstName2) <= 25),
    Initials2 TEXT CHECK (length(Initials2) <= 10),
    LastName2 TEXT CHECK (length(LastName2) <= 25),
    Title2 TEXT CHECK (length(Title2) <= 100),
    Email12 TEXT CHECK (length(Email12) <= 100),
    Email22 TEXT CHECK (length(Email22) <= 100),
    Other2 TEXT CHECK (length(Other2) <= 100),
    OtherTitle2 TEXT CHECK (length(OtherTitle2) <= 150),
    BizTel12 TEXT CHECK (length(BizTel12) <= 25),
    BizTel22 TEXT CHECK (length(BizTel22) <= 25),
    HomeTel2 TEXT CHECK (length(HomeTel2) <= 25),
    Mobile2 TEXT CHECK (length(Mobile2) <= 25),
    Pager2 TEXT CHECK (length(Pager2) <= 25),
    Notes TEXT
);

-- Critical records and materials (page 20).
CREATE TABLE CriticalRecords (
    RecordID INTEGER PRIMARY KEY AUTOINCREMENT,
    Record TEXT CHECK (length(Record) <= 50),
    Media TEXT CHECK (length(Media) <= 150),
    Identifier TEXT CHECK (length(Identifier) <= 150),
    Location TEXT CHECK (length(Location) <= 150),
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT
);

-- Software (page 22). Platform is the operating system as free text, unrelated to the Platforms list.
CREATE TABLE Software (
    SoftwareID INTEGER PRIMARY KEY AUTOINCREMENT,
    Software TEXT CHECK (length(Software) <= 150),
    Vendor TEXT CHECK (length(Vendor) <= 150),
    Version TEXT CHECK (length(Version) <= 50),
    Build TEXT CHECK (length(Build) <= 50),
    Platform TEXT CHECK (length(Platform) <= 100),
    License TEXT CHECK (length(License) <= 100),
    Key TEXT CHECK (length(Key) <= 100),
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    TimingID INTEGER DEFAULT 0
);

-- Network equipment (page 23). PlatformID refers to Platforms.PlarformID.
CREATE TABLE LANServers (
    LanServerID INTEGER PRIMARY KEY AUTOINCREMENT,
    LanServer TEXT CHECK (length(LanServer) <= 150),
    ServerTypeID INTEGER,
    PlatformID INTEGER,
    Vendor TEXT CHECK (length(Vendor) <= 150),
    OrderNo TEXT CHECK (length(OrderNo) <= 100),
    CPU TEXT CHECK (length(CPU) <= 50),
    RAM TEXT CHECK (length(RAM) <= 50),
    HD TEXT CHECK (length(HD) <= 50),
    CDROM INTEGER NOT NULL DEFAULT 0 CHECK (CDROM IN (-1, 0, 1)),
    Network INTEGER NOT NULL DEFAULT 0 CHECK (Network IN (-1, 0, 1)),
    Modem INTEGER NOT NULL DEFAULT 0 CHECK (Modem IN (-1, 0, 1)),
    WiFi INTEGER NOT NULL DEFAULT 0 CHECK (WiFi IN (-1, 0, 1)),
    Other TEXT,
    OS TEXT CHECK (length(OS) <= 100),
    Description TEXT,
    Document TEXT CHECK (length(Document) <= 250),
    TimingID INTEGER DEFAULT 0
);

-- Workstations (page 24). PlatformID refers to Platforms.PlarformID.
CREATE TABLE Workstations (
    WorkstationID INTEGER PRIMARY KEY AUTOINCREMENT,
    Workstation TEXT CHECK (length(Workstation) <= 150),
    Vendor TEXT CHECK (length(Vendor) <= 150),
    OrderNo TEXT CHECK (length(OrderNo) <= 100),
    CPU TEXT CHECK (length(CPU) <= 50),
    RAM TEXT CHECK (length(RAM) <= 50),
    HD TEXT CHECK (length(HD) <= 50),
    CDROM INTEGER NOT NULL DEFAULT 0 CHECK (CDROM IN (-1, 0, 1)),
    Network INTEGER NOT NULL DEFAULT 0 CHECK (Network IN (-1, 0, 1)),
    Modem INTEGER NOT NULL DEFAULT 0 CHECK (Modem IN (-1, 0, 1)),
    WiFi INTEGER NOT NULL DEFAULT 0 CHECK (WiFi IN (-1, 0, 1)),
    Other TEXT,
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    OS TEXT CHECK (length(OS) <= 100),
    PlatformID INTEGER,
    TimingID INTEGER DEFAULT 0
);

-- Outsourced resources (page 26).
CREATE TABLE OutsourcedResources (
    OutsourcedResourceID INTEGER PRIMARY KEY AUTOINCREMENT,
    OutsourcedResource TEXT CHECK (length(OutsourcedResource) <= 150),
    ConnectionTypeID INTEGER,
    DeliveryID INTEGER,
    Company TEXT CHECK (length(Company) <= 100),
    ContactName TEXT CHECK (length(ContactName) <= 60),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    Fax TEXT CHECK (length(Fax) <= 25),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    TimingID INTEGER DEFAULT 0
);

-- Communications technologies (page 27).
CREATE TABLE CommTechnologies (
    CommTechnologyID INTEGER PRIMARY KEY AUTOINCREMENT,
    CommTechnology TEXT CHECK (length(CommTechnology) <= 150),
    CommTechTypeID INTEGER,
    Provider TEXT CHECK (length(Provider) <= 150),
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    TimingID INTEGER DEFAULT 0
);

-- Internet resources (page 28).
CREATE TABLE InternetResources (
    InternetResourceID INTEGER PRIMARY KEY AUTOINCREMENT,
    InternetResource TEXT CHECK (length(InternetResource) <= 150),
    ConnectionTypeID INTEGER,
    DeliveryID INTEGER,
    Company TEXT CHECK (length(Company) <= 100),
    ContactName TEXT CHECK (length(ContactName) <= 60),
    BizTel1 TEXT CHECK (length(BizTel1) <= 25),
    BizTel2 TEXT CHECK (length(BizTel2) <= 25),
    Fax TEXT CHECK (length(Fax) <= 25),
    Email1 TEXT CHECK (length(Email1) <= 100),
    Email2 TEXT CHECK (length(Email2) <= 100),
    Address1 TEXT CHECK (length(Address1) <= 100),
    Address2 TEXT CHECK (length(Address2) <= 100),
    Address3 TEXT CHECK (length(Address3) <= 100),
    City TEXT CHECK (length(City) <= 100),
    State TEXT CHECK (length(State) <= 100),
    Zipcode TEXT CHECK (length(Zipcode) <= 20),
    CountryID INTEGER,
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    IPAddresses TEXT,
    TimingID INTEGER DEFAULT 0
);

-- Backup sets (page 29).
CREATE TABLE Backups (
    BackupID INTEGER PRIMARY KEY AUTOINCREMENT,
    Backup TEXT CHECK (length(Backup) <= 150),
    FrequencyID INTEGER,
    SoftwareID INTEGER,
    BackupTypeID INTEGER,
    MediaTypeID INTEGER,
    LocationTypeID INTEGER,
    ContentTypeID INTEGER,
    Document TEXT CHECK (length(Document) <= 250),
    Description TEXT,
    BackupProcess TEXT,
    RestoreProcess TEXT,
    TimingID INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------- business-function catalogue

-- Categories of business functions.
CREATE TABLE FunctionCats (
    FunctionCatID INTEGER PRIMARY KEY AUTOINCREMENT,
    FunctionCat TEXT CHECK (length(FunctionCat) <= 100)
);

-- Business functions. TimingID 0 = no recovery window assessed; 10000 in TimingID, ImpactID and
-- OperationalImpact = not critical (written by plan generation); ImpactID 10 and above = not assessed;
-- OperationalImpact = recovery hours x impact weight.
CREATE TABLE BizFunctions (
    BizFunctionID INTEGER PRIMARY KEY AUTOINCREMENT,
    FunctionCatID INTEGER,
    BizFunction TEXT CHECK (length(BizFunction) <= 100),
    Critical INTEGER NOT NULL DEFAULT 0 CHECK (Critical IN (-1, 0, 1)),
    TimingID INTEGER DEFAULT 0,
    ImpactID INTEGER DEFAULT 0,
    OperationalImpact INTEGER DEFAULT 0
);

-- ---------------------------------------------------------------- fixed lookups

-- Recovery windows 1 to 7 in order of urgency (1, 12, 24, 48, 72, 96, 192 hours).
CREATE TABLE Timings (
    TimingID INTEGER PRIMARY KEY AUTOINCREMENT,
    Timing TEXT CHECK (length(Timing) <= 50)
);

-- The key is the impact weight; keys 10 and above count as not assessed.
CREATE TABLE Impact (
    ImpactID INTEGER PRIMARY KEY AUTOINCREMENT,
    Impact TEXT CHECK (length(Impact) <= 50)
);

CREATE TABLE NumEmployees (
    NumEmployeesID INTEGER PRIMARY KEY AUTOINCREMENT,
    NumEmployees TEXT CHECK (length(NumEmployees) <= 50)
);

CREATE TABLE NumRemotes (
    NumRemotesID INTEGER PRIMARY KEY AUTOINCREMENT,
    NumRemotes TEXT CHECK (length(NumRemotes) <= 50)
);

CREATE TABLE BackupTypes (
    BackupTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    BackupType TEXT CHECK (length(BackupType) <= 50)
);

-- FrequencyID 1 is the most frequent (daily); DisplayOrder orders the maintenance report.
CREATE TABLE Frequencies (
    FrequencyID INTEGER PRIMARY KEY AUTOINCREMENT,
    Frequency TEXT CHECK (length(Frequency) <= 50),
    DisplayOrder INTEGER
);

-- LocationTypeID 2 is storage at the main site.
CREATE TABLE LocationTypes (
    LocationTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    LocationType TEXT CHECK (length(LocationType) <= 50)
);

-- ---------------------------------------------------------------- pick lists (edited in Part T's grids)

CREATE TABLE CommTechTypes (
    CommTechTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    CommTechType TEXT CHECK (length(CommTechType) <= 100)
);

CREATE TABLE ConnectionTypes (
    ConnectionTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ConnectionType TEXT CHECK (length(ConnectionType) <= 100)
);

CREATE TABLE ContentTypes (
    ContentTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ContentType TEXT CHECK (length(ContentType) <= 100)
);

CREATE TABLE Countries (
    CountryID INTEGER PRIMARY KEY AUTOINCREMENT,
    Country TEXT CHECK (length(Country) <= 100)
);

CREATE TABLE DeliveryTypes (
    DeliveryID INTEGER PRIMARY KEY AUTOINCREMENT,
    Delivery TEXT CHECK (length(Delivery) <= 100)
);

-- SortOrder orders the page-3 list; rows added without one are listed after the delivered rows and
-- before "Other".
CREATE TABLE Industries (
    IndustryID INTEGER PRIMARY KEY AUTOINCREMENT,
    Industry TEXT CHECK (length(Industry) <= 100),
    SortOrder INTEGER DEFAULT 9000
);

CREATE TABLE MediaTypes (
    MediaTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    MediaType TEXT CHECK (length(MediaType) <= 100)
);

-- The key really is spelt PlarformID; the referencing columns are PlatformID.
CREATE TABLE Platforms (
    PlarformID INTEGER PRIMARY KEY AUTOINCREMENT,
    Platform TEXT CHECK (length(Platform) <= 100)
);

CREATE TABLE ServerTypes (
    ServerTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ServerType TEXT CHECK (length(ServerType) <= 100)
);

-- ---------------------------------------------------------------- report catalogue

-- Groups of the report tree. "Order" is a reserved word: always quote it.
CREATE TABLE ReportGroups (
    ReportGroupID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportGroup TEXT CHECK (length(ReportGroup) <= 100),
    "Order" INTEGER
);

-- The 28 reports keep the fixed IDs 1-9, 11-20 and 22-30 by which plan generation picks each layout.
-- GenerationDate is the date of the last generation as 'YYYY-MM-DD', NULL until first generated.
CREATE TABLE Reports (
    ReportID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportGroupID INTEGER,
    Report TEXT CHECK (length(Report) <= 100),
    "Order" INTEGER,
    GenerationDate TEXT CHECK (GenerationDate IS NULL OR date(GenerationDate) IS GenerationDate)
);

-- ---------------------------------------------------------------- link tables
-- One row per ticked item of an owner's allocation tree. The foreign keys delete a link row with its
-- owner and with its item (and refuse a row whose owner or item does not exist) on connections that
-- switch foreign keys on, as the program's do; the triggers further down do the same deletes on any
-- other connection, so no orphan ever reaches a summary or attaches itself to a later record.

CREATE TABLE KeyStaffBizFunction (
    KeyStaffID INTEGER NOT NULL REFERENCES KeyStaff (KeyStaffID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (KeyStaffID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_KeyStaffBizFunction_BizFunctionID ON KeyStaffBizFunction (BizFunctionID);

CREATE TABLE EServiceKeyStaff (
    EServiceID INTEGER NOT NULL REFERENCES EServices (EServiceID) ON DELETE CASCADE,
    KeyStaffID INTEGER NOT NULL REFERENCES KeyStaff (KeyStaffID) ON DELETE CASCADE,
    PRIMARY KEY (EServiceID, KeyStaffID)
) WITHOUT ROWID;
CREATE INDEX ix_EServiceKeyStaff_KeyStaffID ON EServiceKeyStaff (KeyStaffID);

CREATE TABLE IndIssueKeyStaff (
    IndIssuesID INTEGER NOT NULL REFERENCES IndIssues (IndIssuesID) ON DELETE CASCADE,
    KeyStaffID INTEGER NOT NULL REFERENCES KeyStaff (KeyStaffID) ON DELETE CASCADE,
    PRIMARY KEY (IndIssuesID, KeyStaffID)
) WITHOUT ROWID;
CREATE INDEX ix_IndIssueKeyStaff_KeyStaffID ON IndIssueKeyStaff (KeyStaffID);

CREATE TABLE CriticalRecordKeyStaff (
    RecordID INTEGER NOT NULL REFERENCES CriticalRecords (RecordID) ON DELETE CASCADE,
    KeyStaffID INTEGER NOT NULL REFERENCES KeyStaff (KeyStaffID) ON DELETE CASCADE,
    PRIMARY KEY (RecordID, KeyStaffID)
) WITHOUT ROWID;
CREATE INDEX ix_CriticalRecordKeyStaff_KeyStaffID ON CriticalRecordKeyStaff (KeyStaffID);

CREATE TABLE CriticalRecordBizFunction (
    RecordID INTEGER NOT NULL REFERENCES CriticalRecords (RecordID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (RecordID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_CriticalRecordBizFunction_BizFunctionID ON CriticalRecordBizFunction (BizFunctionID);

CREATE TABLE LANServerSoftware (
    LANServerID INTEGER NOT NULL REFERENCES LANServers (LanServerID) ON DELETE CASCADE,
    SoftwareID INTEGER NOT NULL REFERENCES Software (SoftwareID) ON DELETE CASCADE,
    PRIMARY KEY (LANServerID, SoftwareID)
) WITHOUT ROWID;
CREATE INDEX ix_LANServerSoftware_SoftwareID ON LANServerSoftware (SoftwareID);

CREATE TABLE LANServerBizFunction (
    LANServerID INTEGER NOT NULL REFERENCES LANServers (LanServerID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (LANServerID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_LANServerBizFunction_BizFunctionID ON LANServerBizFunction (BizFunctionID);

CREATE TABLE WorkstationSoftware (
    WorkstationID INTEGER NOT NULL REFERENCES Workstations (WorkstationID) ON DELETE CASCADE,
    SoftwareID INTEGER NOT NULL REFERENCES Software (SoftwareID) ON DELETE CASCADE,
    PRIMARY KEY (WorkstationID, SoftwareID)
) WITHOUT ROWID;
CREATE INDEX ix_WorkstationSoftware_SoftwareID ON WorkstationSoftware (SoftwareID);

CREATE TABLE WorkstationBizFunction (
    WorkstationID INTEGER NOT NULL REFERENCES Workstations (WorkstationID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (WorkstationID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_WorkstationBizFunction_BizFunctionID ON WorkstationBizFunction (BizFunctionID);

CREATE TABLE OutsourcedResBizFunction (
    OutsourcedResourceID INTEGER NOT NULL REFERENCES OutsourcedResources (OutsourcedResourceID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (OutsourcedResourceID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_OutsourcedResBizFunction_BizFunctionID ON OutsourcedResBizFunction (BizFunctionID);

CREATE TABLE CommTechnologyBizFunction (
    CommTechnologyID INTEGER NOT NULL REFERENCES CommTechnologies (CommTechnologyID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (CommTechnologyID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_CommTechnologyBizFunction_BizFunctionID ON CommTechnologyBizFunction (BizFunctionID);

CREATE TABLE InternetResourceBizFunction (
    InternetResourceID INTEGER NOT NULL REFERENCES InternetResources (InternetResourceID) ON DELETE CASCADE,
    BizFunctionID INTEGER NOT NULL REFERENCES BizFunctions (BizFunctionID) ON DELETE CASCADE,
    PRIMARY KEY (InternetResourceID, BizFunctionID)
) WITHOUT ROWID;
CREATE INDEX ix_InternetResourceBizFunction_BizFunctionID ON InternetResourceBizFunction (BizFunctionID);

CREATE TABLE BackupWorkstation (
    BackupID INTEGER NOT NULL REFERENCES Backups (BackupID) ON DELETE CASCADE,
    WorkstationID INTEGER NOT NULL REFERENCES Workstations (WorkstationID) ON DELETE CASCADE,
    PRIMARY KEY (BackupID, WorkstationID)
) WITHOUT ROWID;
CREATE INDEX ix_BackupWorkstation_WorkstationID ON BackupWorkstation (WorkstationID);

CREATE TABLE BackupLANServer (
    BackupID INTEGER NOT NULL REFERENCES Backups (BackupID) ON DELETE CASCADE,
    LANServerID INTEGER NOT NULL REFERENCES LANServers (LanServerID) ON DELETE CASCADE,
    PRIMARY KEY (BackupID, LANServerID)
) WITHOUT ROWID;
CREATE INDEX ix_BackupLANServer_LANServerID ON BackupLANServer (LANServerID);

-- ---------------------------------------------------------------- named orders
-- The pages read some tables in the order of a named index ("Country", "EService", ...). SQLite
-- needs the order in each statement anyway (ORDER BY ... COLLATE NOCASE, key last); these indexes
-- serve those statements. "Timing", "Impact" and "NumEmployeesID" are key order, which the primary
-- key already gives: the criticality page maps list position p to key p + 1.

CREATE INDEX ix_Countries_Country ON Countries (Country COLLATE NOCASE);
CREATE INDEX ix_EServices_EService ON EServices (EService COLLATE NOCASE);
CREATE INDEX ix_ReserveSites_ReserveSite_City ON ReserveSites (ReserveSite COLLATE NOCASE, City COLLATE NOCASE);
CREATE INDEX ix_CommTechnologies_CommTechnology ON CommTechnologies (CommTechnology COLLATE NOCASE);
CREATE INDEX ix_CommTechTypes_CommTechType ON CommTechTypes (CommTechType COLLATE NOCASE);
CREATE INDEX ix_ConnectionTypes_ConnectionType ON ConnectionTypes (ConnectionType COLLATE NOCASE);
CREATE INDEX ix_DeliveryTypes_Delivery ON DeliveryTypes (Delivery COLLATE NOCASE);
CREATE INDEX ix_ServerTypes_ServerType ON ServerTypes (ServerType COLLATE NOCASE);
CREATE INDEX ix_Industries_SortOrder ON Industries (SortOrder, Industry COLLATE NOCASE);
CREATE INDEX ix_KeyStaff_Name ON KeyStaff (LastName COLLATE NOCASE, FirstName COLLATE NOCASE, Initials COLLATE NOCASE);
CREATE INDEX ix_BizFunctions_FunctionCatID ON BizFunctions (FunctionCatID);
CREATE INDEX ix_Reports_Group ON Reports (ReportGroupID, "Order");
-- ---------------------------------------------------------------- relationships
-- Deleting a pick-list row deletes the records that use it (Part T's delete questions announce
-- this); the program itself issues only the delete of the pick-list row. Triggers rather than
-- foreign keys, because the record tables hold values no pick list has: CountryID -1 on reserve
-- sites, 0 or NULL for "none chosen".

CREATE TRIGGER CommTechTypes_delete AFTER DELETE ON CommTechTypes
BEGIN
    DELETE FROM CommTechnologies WHERE CommTechTypeID = OLD.CommTechTypeID;
END;

CREATE TRIGGER ConnectionTypes_delete AFTER DELETE ON ConnectionTypes
BEGIN
    DELETE FROM OutsourcedResources WHERE ConnectionTypeID = OLD.ConnectionTypeID;
    DELETE FROM InternetResources WHERE ConnectionTypeID = OLD.ConnectionTypeID;
END;

CREATE TRIGGER DeliveryTypes_delete AFTER DELETE ON DeliveryTypes
BEGIN
    DELETE FROM OutsourcedResources WHERE DeliveryID = OLD.DeliveryID;
    DELETE FROM InternetResources WHERE DeliveryID = OLD.DeliveryID;
END;

CREATE TRIGGER ContentTypes_delete AFTER DELETE ON ContentTypes
BEGIN
    DELETE FROM Backups WHERE ContentTypeID = OLD.ContentTypeID;
END;

CREATE TRIGGER MediaTypes_delete AFTER DELETE ON MediaTypes
BEGIN
    DELETE FROM Backups WHERE MediaTypeID = OLD.MediaTypeID;
END;

CREATE TRIGGER Platforms_delete AFTER DELETE ON Platforms
BEGIN
    DELETE FROM LANServers WHERE PlatformID = OLD.PlarformID;
    DELETE FROM Workstations WHERE PlatformID = OLD.PlarformID;
END;

CREATE TRIGGER ServerTypes_delete AFTER DELETE ON ServerTypes
BEGIN
    DELETE FROM LANServers WHERE ServerTypeID = OLD.ServerTypeID;
END;
-- Deleting a country deletes the records of pages 8 to 28 that carry it. The organisation row is
-- never deleted (nothing could put it back): it only loses its country. The primary and secondary
-- emergency operating sites stay too, with "no country chosen yet".
CREATE TRIGGER Countries_delete AFTER DELETE ON Countries
BEGIN
    DELETE FROM KeyStaff WHERE CountryID = OLD.CountryID;
    DELETE FROM KeyTechSupport WHERE CountryID = OLD.CountryID;
    UPDATE ReserveSites SET CountryID = -1 WHERE CountryID = OLD.CountryID AND ReserveSiteID IN (4, 5);
    DELETE FROM ReserveSites WHERE CountryID = OLD.CountryID;
    DELETE FROM KeyClients WHERE CountryID = OLD.CountryID;
    DELETE FROM KeyVendors WHERE CountryID = OLD.CountryID;
    DELETE FROM OutsourcedResources WHERE CountryID = OLD.CountryID;
    DELETE FROM InternetResources WHERE CountryID = OLD.CountryID;
    UPDATE Organization SET CountryID = NULL WHERE CountryID = OLD.CountryID;
END;

-- Deleting an industry leaves the organisation without one (page 3 then asks for it again).
CREATE TRIGGER Industries_delete AFTER DELETE ON Industries
BEGIN
    UPDATE Organization SET IndustryID = NULL WHERE IndustryID = OLD.IndustryID;
END;

-- An industry added without a sort order goes after the delivered ones and before "Other".
CREATE TRIGGER Industries_default_order AFTER INSERT ON Industries WHEN NEW.SortOrder IS NULL
BEGIN
    UPDATE Industries SET SortOrder = 9000 WHERE IndustryID = NEW.IndustryID;
END;

-- The organisation row is the only one there will ever be.
CREATE TRIGGER Organization_keep BEFORE DELETE ON Organization
BEGIN
    SELECT RAISE(ABORT, 'The organisation''s record cannot be deleted.');
END;

-- The primary (4) and secondary (5) emergency operating sites are delivered with the file and kept
-- by key: the gap analysis reads site 4, and a site the user adds must never take their place just
-- because its name sorts first.
CREATE TRIGGER ReserveSites_keep_leading BEFORE DELETE ON ReserveSites WHEN OLD.ReserveSiteID IN (4, 5)
BEGIN
    SELECT RAISE(ABORT, 'You cannot delete the primary or secondary reserve sites.');
END;
-- Link rows go with their owner record and with their item.
CREATE TRIGGER KeyStaff_delete_links AFTER DELETE ON KeyStaff
BEGIN
    DELETE FROM KeyStaffBizFunction WHERE KeyStaffID = OLD.KeyStaffID;
    DELETE FROM EServiceKeyStaff WHERE KeyStaffID = OLD.KeyStaffID;
    DELETE FROM IndIssueKeyStaff WHERE KeyStaffID = OLD.KeyStaffID;
    DELETE FROM CriticalRecordKeyStaff WHERE KeyStaffID = OLD.KeyStaffID;
END;

CREATE TRIGGER BizFunctions_delete_links AFTER DELETE ON BizFunctions
BEGIN
    DELETE FROM KeyStaffBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM CriticalRecordBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM LANServerBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM WorkstationBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM OutsourcedResBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM CommTechnologyBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
    DELETE FROM InternetResourceBizFunction WHERE BizFunctionID = OLD.BizFunctionID;
END;

CREATE TRIGGER EServices_delete_links AFTER DELETE ON EServices
BEGIN
    DELETE FROM EServiceKeyStaff WHERE EServiceID = OLD.EServiceID;
END;

CREATE TRIGGER IndIssues_delete_links AFTER DELETE ON IndIssues
BEGIN
    DELETE FROM IndIssueKeyStaff WHERE IndIssuesID = OLD.IndIssuesID;
END;

CREATE TRIGGER CriticalRecords_delete_links AFTER DELETE ON CriticalRecords
BEGIN
    DELETE FROM CriticalRecordKeyStaff WHERE RecordID = OLD.RecordID;
    DELETE FROM CriticalRecordBizFunction WHERE RecordID = OLD.RecordID;
END;

CREATE TRIGGER LANServers_delete_links AFTER DELETE ON LANServers
BEGIN
    DELETE FROM LANServerSoftware WHERE LANServerID = OLD.LanServerID;
    DELETE FROM LANServerBizFunction WHERE LANServerID = OLD.LanServerID;
    DELETE FROM BackupLANServer WHERE LANServerID = OLD.LanServerID;
END;

CREATE TRIGGER Software_delete_links AFTER DELETE ON Software
BEGIN
    DELETE FROM LANServerSoftware WHERE SoftwareID = OLD.SoftwareID;
    DELETE FROM WorkstationSoftware WHERE SoftwareID = OLD.SoftwareID;
END;

CREATE TRIGGER Workstations_delete_links AFTER DELETE ON Workstations
BEGIN
    DELETE FROM WorkstationSoftware WHERE WorkstationID = OLD.WorkstationID;
    DELETE FROM WorkstationBizFunction WHERE WorkstationID = OLD.WorkstationID;
    DELETE FROM BackupWorkstation WHERE WorkstationID = OLD.WorkstationID;
END;

CREATE TRIGGER OutsourcedResources_delete_links AFTER DELETE ON OutsourcedResources
BEGIN
    DELETE FROM OutsourcedResBizFunction WHERE OutsourcedResourceID = OLD.OutsourcedResourceID;
END;

CREATE TRIGGER CommTechnologies_delete_links AFTER DELETE ON CommTechnologies
BEGIN
    DELETE FROM CommTechnologyBizFunction WHERE CommTechnologyID = OLD.CommTechnologyID;
END;

CREATE TRIGGER InternetResources_delete_links AFTER DELETE ON InternetResources
BEGIN
    DELETE FROM InternetResourceBizFunction WHERE InternetResourceID = OLD.InternetResourceID;
END;

CREATE TRIGGER Backups_delete_links AFTER DELETE ON Backups
BEGIN
    DELETE FROM BackupWorkstation WHERE BackupID = OLD.BackupID;
    DELETE FROM BackupLANServer WHERE BackupID = OLD.BackupID;
END;
