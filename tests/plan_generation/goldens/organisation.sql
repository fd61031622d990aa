-- Greenway Print & Design Ltd: a print and design studio of 14 people in Leeds, with a second
-- site in Harrogate. Applied to a copy of the delivered plan database; every report of the plan
-- is generated from it and compared with the golden text beside this file. The rows are written
-- as the organisation would fill them in, and a few carry a case the sheets must get right (the
-- comments say which).

UPDATE Organization SET IndustryID = 20, Address1 = 'Unit 4, Canal Wharf', Address2 = 'Water Lane', City = 'Leeds',
    State = 'West Yorkshire', Zipcode = 'LS11 5PY', CountryID = 237, MainTel = '0113 496 0100',
    MainFax = '0113 496 0199', HelpTel = '0113 496 0150', OtherTel = '07700 900100',
    WebSite = 'https://www.greenwayprint.example', SupportEmail = 'studio@greenwayprint.example',
    NumEmployeesID = 2, NumRemotesID = 2,
    Notes = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Commercial printing, packaging proofs and design for local businesses.\par}'
    WHERE OrganizationID = 1;

-- Key staff. DRResponsibility 1: responsible for the plan, 2: supports it.
INSERT INTO KeyStaff (KeyStaffID, FirstName, Initials, LastName, Title, Email1, Email2, BizTel1, BizTel2, HomeTel,
    Mobile, Pager, OtherTitle, Other, Address1, Address2, Address3, City, State, Zipcode, CountryID, Notes, CEO,
    DRResponsibility, TimingID) VALUES
    (1, 'Helen', 'M', 'Marsh', 'Managing Director', 'helen.marsh@greenwayprint.example', NULL, '0113 496 0101', NULL,
     '0113 496 7781', '07700 900101', NULL, 'Partner', '07700 900181',
     '12 Hollin Lane', NULL, NULL, 'Leeds', 'West Yorkshire', 'LS16 5NQ', 237,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Leads the response to any incident and speaks for the company to customers, insurers and the press.\par '
     || 'Holds the {\b master key} to the building and the alarm code.\par}',
     -1, 1, 1),
    (2, 'David', NULL, 'Okoro', 'Operations Manager', 'david.okoro@greenwayprint.example', NULL, '0113 496 0102',
     '0113 496 0112', NULL, '07700 900102', NULL, NULL, NULL,
     'Flat 3, 40 Kirkstall Road', NULL, NULL, 'Leeds', NULL, 'LS3 1LH', 237,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Deputy to the managing director during an incident. Responsible for:\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 moving production to the Harrogate site\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 telling customers about late orders\par}',
     0, 1, 1),
    (3, 'Sarah', 'J', 'Whitfield', 'Office Manager', 'sarah.whitfield@greenwayprint.example', NULL, '0113 496 0103', NULL,
     '0113 496 2290', '07700 900103', NULL, NULL, NULL,
     '7 Station Road', 'Horsforth', NULL, 'Leeds', 'West Yorkshire', 'LS18 5PA', 237,
     'Keeps the staff contact list and the insurance documents up to date.', 0, 2, 2),
    (4, 'James', NULL, 'Patel', 'IT Coordinator', 'james.patel@greenwayprint.example', 'jpatel.home@example.net',
     '0113 496 0104', NULL, NULL, '07700 900104', NULL, 'Out of hours', '07700 900144',
     '55 Otley Road', NULL, NULL, 'Leeds', NULL, 'LS6 2AL', 237,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Restores the file server and the workstations from backup. Has the {\i administrator passwords} in the sealed envelope in the safe.\par}',
     0, 2, 1),
    (5, 'Emma', NULL, 'Clarke', 'Senior Designer', 'emma.clarke@greenwayprint.example', NULL, '0113 496 0105', NULL,
     NULL, '07700 900105', NULL, NULL, NULL,
     '21 Harehills Avenue', NULL, NULL, 'Leeds', NULL, 'LS8 4EX', 237, NULL, 0, 0, 3),
    (6, 'Tom', 'R', 'Berry', 'Print Room Supervisor', 'tom.berry@greenwayprint.example', NULL, '0113 496 0106', NULL,
     '0113 496 5512', '07700 900106', NULL, NULL, NULL,
     '3 Beeston Hill', NULL, NULL, 'Leeds', NULL, 'LS11 8ND', 237, NULL, 0, 0, 2),
    (7, 'Aisha', NULL, 'Rahman', 'Accounts Manager', 'aisha.rahman@greenwayprint.example', NULL, '0113 496 0107', NULL,
     NULL, '07700 900107', NULL, NULL, NULL,
     '88 Roundhay Road', NULL, NULL, 'Leeds', NULL, 'LS7 1AB', 237,
     'Can run payroll from home with the accounts laptop.', 0, 0, 3),
    (8, 'Liam', NULL, 'O''Connor', 'Customer Services Lead', 'liam.oconnor@greenwayprint.example', NULL,
     '0113 496 0108', NULL, NULL, '07700 900108', NULL, NULL, NULL,
     '14 Chapel Street', NULL, NULL, 'Pudsey', 'West Yorkshire', 'LS28 7BS', 237, NULL, 0, 0, 2),
    (9, 'Grace', NULL, 'Liu', 'Designer', 'grace.liu@greenwayprint.example', NULL, '0113 496 0109', NULL, NULL,
     '07700 900109', NULL, NULL, NULL,
     '5 Park View', NULL, NULL, 'Harrogate', 'North Yorkshire', 'HG1 5LT', 237, NULL, 0, 0, 4),
    -- No address recorded yet: the address lines print empty.
    (10, 'Mark', NULL, 'Ellis', 'Driver and Dispatch', 'dispatch@greenwayprint.example', NULL, '0113 496 0110', NULL,
     NULL, '07700 900110', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 3);

-- Fifteen critical business functions in six categories, assessed on the criticality page
-- (operational impact = recovery hours x impact weight).
UPDATE BizFunctions SET Critical = -1, TimingID = 2, ImpactID = 6, OperationalImpact = 72 WHERE BizFunctionID = 6;
UPDATE BizFunctions SET Critical = -1, TimingID = 2, ImpactID = 8, OperationalImpact = 96 WHERE BizFunctionID = 8;
UPDATE BizFunctions SET Critical = -1, TimingID = 5, ImpactID = 3, OperationalImpact = 216 WHERE BizFunctionID = 15;
UPDATE BizFunctions SET Critical = -1, TimingID = 4, ImpactID = 5, OperationalImpact = 240 WHERE BizFunctionID = 16;
UPDATE BizFunctions SET Critical = -1, TimingID = 5, ImpactID = 7, OperationalImpact = 504 WHERE BizFunctionID = 17;
UPDATE BizFunctions SET Critical = -1, TimingID = 1, ImpactID = 8, OperationalImpact = 8 WHERE BizFunctionID = 25;
UPDATE BizFunctions SET Critical = -1, TimingID = 2, ImpactID = 7, OperationalImpact = 84 WHERE BizFunctionID = 26;
UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 7, OperationalImpact = 168 WHERE BizFunctionID = 27;
UPDATE BizFunctions SET Critical = -1, TimingID = 1, ImpactID = 9, OperationalImpact = 9 WHERE BizFunctionID = 33;
UPDATE BizFunctions SET Critical = -1, TimingID = 2, ImpactID = 9, OperationalImpact = 108 WHERE BizFunctionID = 34;
UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 5, OperationalImpact = 120 WHERE BizFunctionID = 35;
UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 6, OperationalImpact = 144 WHERE BizFunctionID = 36;
UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 5, OperationalImpact = 120 WHERE BizFunctionID = 37;
UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 6, OperationalImpact = 144 WHERE BizFunctionID = 40;
UPDATE BizFunctions SET Critical = -1, TimingID = 4, ImpactID = 4, OperationalImpact = 192 WHERE BizFunctionID = 42;
-- The functions nobody marked critical are "not applicable" after the recalculation.
UPDATE BizFunctions SET TimingID = 10000, ImpactID = 10000, OperationalImpact = 10000 WHERE Critical = 0;

-- Quality Control (35) has nobody assigned: "No Staff Assigned".
INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES
    (1, 33), (1, 34), (2, 33), (2, 34), (2, 36), (2, 40), (3, 6), (3, 15), (4, 25), (4, 26), (4, 27),
    (5, 42), (6, 33), (6, 36), (7, 15), (7, 16), (7, 17), (8, 6), (8, 8), (9, 42), (10, 40), (10, 37);

-- Software.
INSERT INTO Software (SoftwareID, Software, Vendor, Version, Build, Platform, License, Key, Document, Description, TimingID) VALUES
    (1, 'Accounts Desktop', 'Ledgerline', '29', '29.4.1', 'Windows 11', 'LL-AD-55012', 'K7Q2-99XT-4M1P-ZZ30', NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Sales and purchase ledgers, VAT returns and the bank reconciliation. The company file is on the accounts laptop and copied to the file server every night.\par}', 3),
    (2, 'Design Studio', 'Pixelworks', '12.1', '12.1.3', 'macOS 14', 'PW-DS-7781-3', 'Subscription (two seats)',
     '/srv/plan/documents/pixelworks-licence.pdf',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Page layout, image editing and {\b colour-managed} proofs. Signing in on a new Mac moves a seat: sign out of the old one first.\par}', 1),
    (3, 'Office Suite', 'Northwind Software', '2024', '16.0.17', 'Windows 11 and macOS 14', 'NW-O365-GPD', 'Business plan, 14 users', NULL,
     'Word processing, spreadsheets and the shared calendar.', 2),
    (4, 'Backup Agent', 'Vaultline', '8', '8.2.0', 'Linux (NAS)', 'VL-BA-20931', 'VLBA-3M2Q-19TT', NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Runs the nightly backup of the file server to the external disks and keeps 30 days of versions.\par}', 1),
    (5, 'Payroll Manager', 'Ledgerline', '2025', '25.1', 'Windows 11', 'LL-PM-30119', 'PM25-88KQ-XV2B', NULL, NULL, 5),
    (6, 'Print RIP Server', 'Colorflow', '6.5', '6.5.12', 'Windows Server 2022', 'CF-RIP-4410', 'Dongle in the print server', NULL,
     'Colour management and queueing for the two digital presses.', 1);

-- Workstations.
INSERT INTO Workstations (WorkstationID, Workstation, Vendor, OrderNo, CPU, RAM, HD, PlatformID, OS, CDROM, Modem, Network,
    WiFi, Other, Description, Document, TimingID) VALUES
    -- Functions in two categories: "Business Functions Supported:" once, above the first.
    (1, 'RECEPTION-PC', 'Dell', 'DL-55120', 'Intel Core i5-13500', '16 GB', '512 GB SSD', 1, 'Windows 11 Pro', 0, 0, -1, -1,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Receipt printer and card reader on USB.\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The front-desk computer: takes orders and payments from walk-in customers and answers the main telephone queue.\par}',
     '/srv/plan/documents/reception-pc-warranty.pdf', 2),
    (2, 'STUDIO-MAC-1', 'Apple', 'AP-7731', 'Apple M2 Pro', '32 GB', '1 TB SSD', 3, 'macOS 14', 0, 0, -1, -1,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Calibrated 27-inch display and a {\b colorimeter} kept in the top drawer.\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Artwork, proofing and the preparation of print-ready files.\par}',
     NULL, 1),
    (3, 'ACCOUNTS-LAPTOP', 'Lenovo', 'LN-20931', 'Intel Core i7-1365U', '16 GB', '512 GB SSD', 2, 'Windows 11 Pro', 0, 0, -1, -1,
     NULL, 'Accounts, payroll and banking. Goes home with the accounts manager every evening.', NULL, 3);

INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (1, 1), (1, 3), (2, 2), (2, 3), (3, 1), (3, 3), (3, 5);
INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES
    (1, 6), (1, 8), (1, 16), (2, 33), (2, 42), (3, 15), (3, 16), (3, 17);

-- Network equipment.
INSERT INTO LANServers (LanServerID, LanServer, ServerTypeID, PlatformID, Vendor, OrderNo, CPU, RAM, HD, CDROM, Network, Modem,
    WiFi, Other, OS, Description, Document, TimingID) VALUES
    (1, 'GW-FILESRV-01', 10, 12, 'Synology', 'SY-DS923', 'AMD Ryzen R1600', '8 GB', '4 x 8 TB (RAID 5)', 0, -1, 0, 0,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Two external backup disks, swapped every Friday.\par}', 'DSM 7.2',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The shared drives: artwork, job folders, the accounts copy and the scanned contracts.\par}',
     '/srv/plan/documents/filesrv-support-contract.pdf', 1),
    -- Functions but no installed software: the functions print without the two captions.
    (2, 'GW-FIREWALL', 12, 12, 'Zyxel', 'ZX-USG40', NULL, NULL, NULL, 0, -1, 0, -1, NULL, 'Firmware 5.37',
     'Broadband router and firewall; the VPN for staff working at home.', NULL, 1),
    -- Backed up but supports no function of its own.
    (3, 'GW-PRINTSRV', 8, 8, 'HP', 'HP-ML30', 'Intel Xeon E-2314', '16 GB', '2 x 1 TB', -1, -1, 0, 0, NULL,
     'Windows Server 2022', 'Queues the jobs for the two digital presses.', NULL, 2);

INSERT INTO LANServerSoftware (LANServerID, SoftwareID) VALUES (1, 4), (3, 6);
INSERT INTO LANServerBizFunction (LANServerID, BizFunctionID) VALUES (1, 27), (1, 33), (1, 42), (2, 25), (2, 26);

-- Backups.
INSERT INTO Backups (BackupID, Backup, FrequencyID, SoftwareID, BackupTypeID, MediaTypeID, LocationTypeID, ContentTypeID,
    Document, Description, BackupProcess, RestoreProcess, TimingID) VALUES
    (1, 'File server nightly backup', 1, 4, 2, 1, 1, 3, '/srv/plan/documents/vaultline-restore-guide.pdf',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Every shared drive of the file server and the print server''s job queue.\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The backup agent starts at {\b 23:00} every night. Each morning:\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 check the e-mail from the agent says "completed"\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 on Fridays, swap the external disk and take the other one home\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Connect the latest disk to the new file server, open the agent''s restore page, choose the date and restore {\i Artwork} and {\i Jobs} first.\par}',
     1),
    (2, 'Accounts weekly backup', 2, 1, 1, 2, 4, 1, NULL,
     'The accounts and payroll company files.',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Every Friday after the payroll run: File, Backup, to the USB drive labelled ACCOUNTS. The accounts manager keeps it at home.\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Install Accounts Desktop, then File, Restore from the USB drive. Check the last bank reconciliation balances.\par}',
     3),
    -- Backs up no server and no workstation: neither caption prints.
    (3, 'Mail and calendar archive', 1, NULL, 6, 4, 3, 4, NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The hosting company keeps every mailbox and the shared calendar for 90 days.\par}',
     'Continuous: nothing to do in the office.',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Ask the hosting company''s support line to restore the mailbox; give the date and the address.\par}',
     2);

INSERT INTO BackupLANServer (BackupID, LANServerID) VALUES (1, 1), (1, 3);
INSERT INTO BackupWorkstation (BackupID, WorkstationID) VALUES (1, 2), (2, 3);

-- The two emergency operating sites delivered with the file, filled in.
UPDATE ReserveSites SET ReserveSite = 'Leeds Business Centre, Suite 12', NumWorkstations = 4, NumServers = 1,
    Address1 = 'Leeds Business Centre', Address2 = '27 Park Square', City = 'Leeds', State = 'West Yorkshire',
    Zipcode = 'LS1 2PL', CountryID = 237, GeoArea = 'Leeds city centre', PrimaryTel = '0113 496 0800',
    BackupTel = '0113 496 0801', PrimaryFax = '0113 496 0899', MobilePhone1 = '07700 900101',
    MobilePhone2 = '07700 900102', Document = '/srv/plan/documents/business-centre-agreement.pdf',
    Description = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 A serviced office we can use at four hours'' notice under our standby agreement. Room for the office and design staff; no printing.\par}',
    Directions = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Ten minutes on foot: along Water Lane, over the river at Victoria Bridge, up Park Row. Parking in the {\b Park Square} car park.\par}',
    ActivationProcess = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The managing director calls the centre manager on the primary phone and quotes agreement GPD-2291.\par '
        || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 the suite is ready within four hours\par '
        || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 the IT coordinator brings the spare laptops and the latest backup disk\par}'
    WHERE ReserveSiteID = 4;
UPDATE ReserveSites SET ReserveSite = 'Nidd Valley Press, Harrogate', NumWorkstations = 2, NumServers = 0,
    Address1 = 'Nidd Valley Press', Address2 = 'Hookstone Park', City = 'Harrogate', State = 'North Yorkshire',
    Zipcode = 'HG2 7DB', CountryID = 237, GeoArea = 'Harrogate, 16 miles north', PrimaryTel = '01423 555 200',
    AltTel = '01423 555 201', MobilePhone1 = '07700 900250',
    Description = 'A partner print shop that runs our urgent jobs on its presses when our print room cannot work.',
    Directions = 'A61 north from Leeds, then the A658; Hookstone Park is signed from the Knaresborough road.',
    ActivationProcess = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The operations manager calls the Nidd Valley works manager; jobs are sent as print-ready files through the shared transfer folder.\par}'
    WHERE ReserveSiteID = 5;

-- Key customers.
INSERT INTO KeyClients (KeyClientID, Customer, ProductDescription, StartHours, CloseHours, Address1, Address2, Address3, City,
    State, Zipcode, CountryID, FirstName, Initials, LastName, Title, Email1, Email2, BizTel1, BizTel2, HomeTel, Mobile,
    Pager, OtherTitle, Other, FirstName2, Initials2, LastName2, Title2, Email12, BizTel12, Mobile2, Notes) VALUES
    (1, 'Ashby & Cole Solicitors', 'Letterheads, legal forms and court bundles', '08:00', '17:30', '14 Market Street', NULL,
     NULL, 'Leeds', NULL, 'LS1 6DT', 237, 'Margaret', 'J', 'Ashby', 'Office Manager', 'm.ashby@ashbycole.example', NULL,
     '0113 496 0120', NULL, NULL, '07700 900120', NULL, 'Fax', '0113 496 0121', 'Peter', NULL, 'Cole', 'Senior Partner',
     'p.cole@ashbycole.example', '0113 496 0122', NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Court bundles are due by {\b 9 am} on hearing days.\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 deliver to the rear entrance\par '
     || '{\pntext\''b7\tab}{\*\pn\pnlvlblt{\pntxtb\''b7}}\fi-360\li720 invoice monthly\par}'),
    (2, 'Brightwater Hotel', 'Menus, room folders and event programmes', '07:30', '22:00', 'Brightwater House',
     'Harbour Road', NULL, 'Whitby', 'North Yorkshire', 'YO21 3PU', 237, 'Daniel', NULL, 'Okafor', 'Events Coordinator',
     'events@brightwater.example', NULL, '01947 600 410', '01947 600 411', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL,
     'Menus change every Monday; proofs must be approved by noon on the Friday before.'),
    -- No notes: an empty "Notes:" line.
    (3, 'Leeds Civic Museum', 'Exhibition posters, guides and signs', '10:00', '17:00', 'Millennium Square', NULL, NULL,
     'Leeds', 'West Yorkshire', 'LS2 8BH', 237, 'Ruth', NULL, 'Adeyemi', 'Exhibitions Officer', 'r.adeyemi@civicmuseum.example',
     NULL, '0113 496 0330', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Key vendors.
INSERT INTO KeyVendors (KeyVendorID, Vendor, ProductDescription, StartHours, CloseHours, Address1, Address2, City, State,
    Zipcode, CountryID, FirstName, LastName, Title, Email1, BizTel1, Mobile, OtherTitle, Other, FirstName2, LastName2,
    Title2, BizTel12, Email12, Notes) VALUES
    (1, 'Paperline Supplies', 'Paper and board, next-day delivery', '07:00', '16:00', 'Unit 9, Aire Valley Trading Estate',
     NULL, 'Keighley', 'West Yorkshire', 'BD21 3LZ', 237, 'Gary', 'Holt', 'Account Manager', 'orders@paperline.example',
     '01535 600 700', '07700 900700', 'Out of hours', '07700 900701', 'Jo', 'Barker', 'Warehouse Supervisor',
     '01535 600 702', 'warehouse@paperline.example',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Account {\b GPD-0041}. Orders before 2 pm arrive the next morning.\par}'),
    (2, 'InkWorks Direct', 'Toner, ink and press consumables', '08:30', '17:00', '2 Mill Lane', 'Cross Hills', 'Keighley',
     NULL, 'BD20 7RS', 237, 'Priya', 'Nair', 'Sales', 'sales@inkworks.example', '01535 611 300', NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, 'Keeps a week of our toner in stock for us.'),
    (3, 'Yorkshire Couriers', 'Same-day deliveries in Leeds and Harrogate', '06:00', '20:00', '88 Gelderd Road', NULL,
     'Leeds', NULL, 'LS12 6DL', 237, NULL, 'Control Room', NULL, 'control@yorkcouriers.example', '0113 496 0900',
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Key technical support providers.
INSERT INTO KeyTechSupport (KeyTechSupportID, Vendor, ProductDescription, StartHours, CloseHours, Address1, City, State,
    Zipcode, CountryID, FirstName, LastName, Title, Email1, BizTel1, Mobile, FirstName2, LastName2, Title2, BizTel12,
    Notes, Document) VALUES
    (1, 'Calder IT Support', 'Network, file server and workstation support', '08:00', '18:00', '3 Dock Street', 'Leeds',
     'West Yorkshire', 'LS10 1JF', 237, 'Ben', 'Sutcliffe', 'Support Engineer', 'help@calderit.example', '0113 496 0500',
     '07700 900500', NULL, NULL, NULL, NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Four-hour on-site response under contract {\b CIT-7730}.\par}',
     '/srv/plan/documents/calder-it-contract.pdf'),
    (2, 'PressCare Engineering', 'Service and repair of the two digital presses', '07:30', '17:30', 'Unit 2, Bridge Works',
     'Bradford', NULL, 'BD4 7TJ', 237, 'Sam', 'Whitaker', 'Field Engineer', 'service@presscare.example', '01274 555 610',
     '07700 900610', 'Lena', 'Moss', 'Service Desk', '01274 555 611', 'Quote the press serial numbers on the side panels.',
     NULL);

-- Emergency services.
INSERT INTO EServices (EServiceID, EService, Provider, Contact, BizTel1) VALUES
    (1, 'Fire and rescue', 'West Yorkshire Fire and Rescue Service', 'Emergency control', '999'),
    (2, 'Police (non-emergency)', 'West Yorkshire Police', 'Leeds District', '101'),
    (3, 'Power cut', 'Northern Powergrid', 'Fault line', '105'),
    -- Nobody assigned: the staff list prints one empty line.
    (4, 'Gas emergency', 'National Gas Emergency Service', 'Emergency line', '0800 111 999');
INSERT INTO EServiceKeyStaff (EServiceID, KeyStaffID) VALUES (1, 1), (1, 2), (2, 1), (3, 2), (3, 4);

-- Critical records.
INSERT INTO CriticalRecords (RecordID, Record, Media, Identifier, Location, Document, Description) VALUES
    (1, 'Customer artwork archive', 'Files on the file server', 'Artwork share, by customer', 'Server room',
     NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The final artwork of every job since 2016. Customers reorder from it, so it must be restored {\b first}.\par}'),
    (2, 'Signed customer contracts', 'Paper, scanned to PDF', 'Blue box files 1 to 6', 'Office safe',
     '/srv/plan/documents/contracts-index.pdf', 'Terms agreed with the larger customers, with their price lists.'),
    (3, 'Payroll records', 'Accounts company file', 'Payroll Manager company GPD', 'Accounts laptop', NULL, NULL);
INSERT INTO CriticalRecordBizFunction (RecordID, BizFunctionID) VALUES (1, 33), (1, 42), (2, 8), (2, 16), (3, 17);
INSERT INTO CriticalRecordKeyStaff (RecordID, KeyStaffID) VALUES (1, 4), (1, 5), (2, 3), (3, 7);

-- Outsourced services.
INSERT INTO OutsourcedResources (OutsourcedResourceID, OutsourcedResource, ConnectionTypeID, DeliveryID, Company, ContactName,
    BizTel1, BizTel2, Fax, Email1, Email2, Address1, Address2, City, State, Zipcode, CountryID, Document, Description,
    TimingID) VALUES
    (1, 'Payroll bureau', 9, 1, 'Calder Payroll Services', 'Nadia Brook', '0113 496 0600', NULL, NULL,
     'payroll@calderpayroll.example', NULL, '10 Wellington Street', NULL, 'Leeds', NULL, 'LS1 4LT', 237, NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Runs the monthly payroll from the hours we send by the {\b 20th}.\par}', 5),
    (2, 'Large-format printing', 12, 6, 'Nidd Valley Press', 'Owen Hart', '01423 555 200', '01423 555 201',
     '01423 555 299', 'jobs@niddvalley.example', NULL, 'Hookstone Park', NULL, 'Harrogate', 'North Yorkshire', 'HG2 7DB',
     237, '/srv/plan/documents/nidd-valley-terms.pdf',
     'Banners and posters wider than our presses take, and overflow work when we are short of capacity.', 2);
INSERT INTO OutsourcedResBizFunction (OutsourcedResourceID, BizFunctionID) VALUES (1, 17), (2, 33), (2, 34), (2, 40);

-- Internet resources.
INSERT INTO InternetResources (InternetResourceID, InternetResource, ConnectionTypeID, DeliveryID, Company, ContactName,
    BizTel1, BizTel2, Fax, Email1, Email2, Address1, Address2, City, State, Zipcode, CountryID, Document, Description,
    IPAddresses, TimingID) VALUES
    (1, 'Office broadband', 1, 3, 'Airedale Fibre', 'Business support', '0330 555 0100', NULL, NULL,
     'business@airedalefibre.example', NULL, 'PO Box 77', NULL, 'Bradford', NULL, 'BD1 1AA', 237, NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 900 Mbps fibre to the premises with a 4G backup router.\par}',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Static address 203.0.113.24\par Gateway 203.0.113.1\par}', 1),
    (2, 'Web site and e-mail hosting', 9, 2, 'Pennine Hosting', 'Support desk', '0330 555 0200', NULL, NULL,
     'support@penninehosting.example', 'billing@penninehosting.example', '1 Hosting House', 'Calder Park', 'Wakefield',
     'West Yorkshire', 'WF2 7UA', 237, '/srv/plan/documents/pennine-hosting-sla.pdf',
     'The company web site, the online order form and every mailbox.', 'Web server 198.51.100.40', 2);
INSERT INTO InternetResourceBizFunction (InternetResourceID, BizFunctionID) VALUES (1, 25), (1, 26), (2, 8), (2, 26);

-- Communications. Sorted by activation time, the types interleave: landline, mobile, then
-- landline again, each change on a page of its own.
INSERT INTO CommTechnologies (CommTechnologyID, CommTechnology, CommTechTypeID, Provider, Document, Description, TimingID) VALUES
    (1, 'Main office number', 1, 'Airedale Fibre', NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 0113 496 0100. Can be diverted to a mobile from the provider''s web portal.\par}', 1),
    (2, 'Staff mobiles', 3, 'Northern Mobile', '/srv/plan/documents/mobile-contract.pdf',
     'Fourteen handsets on one business contract.', 1),
    (3, 'Fax line', 1, 'Airedale Fibre', NULL, 'Still used by two solicitors for signed orders.', 3),
    (4, 'Dispatch radio', 9, 'Yorkshire Couriers', NULL, NULL, 3);
INSERT INTO CommTechnologyBizFunction (CommTechnologyID, BizFunctionID) VALUES (1, 6), (1, 8), (2, 6), (2, 40), (3, 8);

-- General topics of the guidelines.
INSERT INTO IndIssues (IndIssuesID, Issue, Document, Description) VALUES
    (1, 'Confidential customer artwork', NULL,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 Artwork and proofs of unpublished products stay confidential during an incident: no files on personal computers, no proofs left at a temporary site.\par}'),
    (2, 'Solvents and inks in the print room', '/srv/plan/documents/coshh-register.pdf',
     'Tell the fire service that the print room stores solvents and inks, and where the register of substances is kept.');
INSERT INTO IndIssueKeyStaff (IndIssuesID, KeyStaffID) VALUES (1, 1), (1, 5), (2, 6);
