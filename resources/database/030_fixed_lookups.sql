-- The fixed lookups: delivered with the file, no editor changes them.

-- Recovery windows, in order of urgency. The program gives them 1, 12, 24, 48, 72, 96 and 192
-- hours; 0 (no window assessed) and 10000 (not critical) have no row.
INSERT INTO Timings (TimingID, Timing) VALUES
    (1, 'Less than 1 hour'),
    (2, 'Less than ½ Day'),
    (3, '1 Day'),
    (4, '2 Days'),
    (5, '3 Days'),
    (6, '4-7 Days'),
    (7, 'More than 7 Days');

-- The key is the weight the criticality ranking multiplies by, and the criticality page maps list
-- position p to key p + 1, so the keys run 1, 2, 3 ... without a gap. There is deliberately no row
-- at 10 or above ("not assessed"): plan generation multiplies whatever key it finds. These are the
-- rows of the first version; version 2 (migrations/002_impact_scale.sql) turns the scale round so
-- that 1 is the most severe impact, as the ranking (lowest factor first) needs.
INSERT INTO Impact (ImpactID, Impact) VALUES
    (1, '1 - Negligible: hardly noticed outside the team'),
    (2, '2 - Minor: some inconvenience, no lost business'),
    (3, '3 - Low: extra work and short delays'),
    (4, '4 - Moderate: delays that customers notice'),
    (5, '5 - Significant: lost sales or penalties'),
    (6, '6 - High: serious loss of income or customers'),
    (7, '7 - Very High: legal or regulatory breach'),
    (8, '8 - Severe: lasting harm to the organisation'),
    (9, '9 - Critical: the organisation cannot operate');

-- Listed in key order.
INSERT INTO NumEmployees (NumEmployeesID, NumEmployees) VALUES
    (1, '1 - 10'),
    (2, '11 - 25'),
    (3, '26 - 50'),
    (4, '51 - 100'),
    (5, '101 - 250'),
    (6, '251 - 500'),
    (7, '501 - 1,000'),
    (8, 'More than 1,000');

-- Staff who work away from the main premises (at home, on the road or at another site).
INSERT INTO NumRemotes (NumRemotesID, NumRemotes) VALUES
    (1, 'None'),
    (2, '1 - 5'),
    (3, '6 - 10'),
    (4, '11 - 25'),
    (5, '26 - 50'),
    (6, '51 - 100'),
    (7, 'More than 100');

INSERT INTO BackupTypes (BackupTypeID, BackupType) VALUES
    (1, 'Full'),
    (2, 'Incremental'),
    (3, 'Differential'),
    (4, 'Disk Image'),
    (5, 'Snapshot'),
    (6, 'Continuous Replication');

-- FrequencyID 1 is daily: the gap analysis lists every backup with a higher ID as less frequent
-- than daily. The maintenance report groups backups by DisplayOrder ("Daily Backups:", ...).
INSERT INTO Frequencies (FrequencyID, Frequency, DisplayOrder) VALUES
    (1, 'Daily', 1),
    (2, 'Weekly', 2),
    (3, 'Monthly', 3),
    (4, 'Quarterly', 4),
    (5, 'Annually', 5);

-- LocationTypeID 2 is storage at the main premises, which the gap analysis flags.
INSERT INTO LocationTypes (LocationTypeID, LocationType) VALUES
    (1, 'Offsite (secure storage)'),
    (2, 'Onsite'),
    (3, 'Online (cloud storage)'),
    (4, 'Offsite (a staff member''s home)');
