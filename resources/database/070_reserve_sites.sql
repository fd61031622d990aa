-- The two leading emergency operating sites. The gap analysis reads the counts of site 4 (the
-- primary site) and lists every site whose address is still empty, so both stay on the list of gaps
-- until the organisation fills them in. They keep their keys: the schema refuses to delete them.
-- CountryID -1: no country chosen yet (page 13 shows the organisation's country).
-- These are the rows of the first version, whose descriptions were guidance for the user; version 3
-- (migrations/003_reserve_site_guidance.sql) clears them, so the delivered file holds none.
INSERT INTO ReserveSites (ReserveSiteID, ReserveSite, NumWorkstations, NumServers, CountryID, Description) VALUES
    (4, 'Primary Emergency Operating Site', 0, 0, -1,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The first place the organisation moves to when its main premises cannot be used: another office of the organisation, a partner''s premises or a recovery centre. Record the address, the telephone numbers, how to get there and who opens it.\par}'),
    (5, 'Secondary Emergency Operating Site', 0, 0, -1,
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The site used when the primary emergency operating site is unavailable as well, for example because the same incident affects both. Choose one far enough from the primary site not to share its risks.\par}');
