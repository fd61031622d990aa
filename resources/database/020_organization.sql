-- The organisation's one record, empty until the guided analysis fills it in. The program never
-- inserts or deletes it; every page updates it by its key.
INSERT INTO Organization (OrganizationID) VALUES (1);
