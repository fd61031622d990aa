-- Schema of the plan database (filled in with the plan database work).
CREATE TABLE Organization (OrganizationID INTEGER PRIMARY KEY AUTOINCREMENT);
