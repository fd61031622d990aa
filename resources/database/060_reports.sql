-- The report catalogue. The tree of plan generation lists the groups by "Order" and the reports by
-- "Order" within their group; a report's name is also the base name of its output files. Plan
-- generation picks each report's layout by its fixed ReportID (10 and 21 are not used).
INSERT INTO ReportGroups (ReportGroupID, ReportGroup, "Order") VALUES
    (1, 'Introduction and Startup', 1),
    (2, 'Policy Statements', 2),
    (3, 'Recovery Procedures', 3),
    (4, 'Regular Procedures', 4),
    (5, 'Information Sheets', 5);

INSERT INTO Reports (ReportID, ReportGroupID, Report, "Order", GenerationDate) VALUES
    (5, 1, 'Cover Page', 1, NULL),
    (17, 1, 'Table of Contents', 2, NULL),
    (29, 1, 'Activation Contact List', 3, NULL),
    (1, 1, 'Mission Statement', 4, NULL),
    (18, 1, 'Maintenance Log', 5, NULL),
    (2, 2, 'General Guidelines', 1, NULL),
    (3, 2, 'Gap Analysis', 2, NULL),
    (22, 3, 'Emergency Services', 1, NULL),
    (15, 3, 'Activation Steps', 2, NULL),
    (4, 3, 'Emergency Log & Expense Record', 3, NULL),
    (16, 4, 'Regular & Ongoing Procedures', 1, NULL),
    (20, 5, 'Emergency Operating Sites', 1, NULL),
    (13, 5, 'Key Employees -- Sorted Alphabetically', 2, NULL),
    (14, 5, 'Key Employees -- Sorted by Activation Time', 3, NULL),
    (12, 5, 'Key Customers', 4, NULL),
    (8, 5, 'Business Functions -- Sorted Alphabetically', 5, NULL),
    (9, 5, 'Business Functions -- Sorted by Ranking Factor', 6, NULL),
    (11, 5, 'Critical Records', 7, NULL),
    (30, 5, 'Key Technical Support Providers', 8, NULL),
    (19, 5, 'Key Vendors', 9, NULL),
    (6, 5, 'Backup Sets -- Sorted Alphabetically', 10, NULL),
    (7, 5, 'Backup Sets -- Sorted by Activation Time', 11, NULL),
    (28, 5, 'Communications Configurations', 12, NULL),
    (27, 5, 'Internet Technology Summary', 13, NULL),
    (23, 5, 'Outsourced Services', 14, NULL),
    (26, 5, 'Network Equipment List', 15, NULL),
    (24, 5, 'Software List', 16, NULL),
    (25, 5, 'Workstation List', 17, NULL);
