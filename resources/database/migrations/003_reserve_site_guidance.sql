-- Version 3: the delivered emergency operating sites hold data only. The first version delivered the
-- primary and secondary sites with a description that told the user what to enter ("Record the
-- address, the telephone numbers, how to get there and who opens it."), which the plan printed as the
-- site's own description. That guidance is now in the introduction and help of the sites' page. A
-- description is cleared only while it is still exactly the delivered text: one the user has written
-- or changed stays as it is.
--
-- A migration runs inside the program's one transaction for the whole upgrade (it must never start or
-- end a transaction here) and ends by setting user_version to its own number.

UPDATE ReserveSites SET Description = NULL
    WHERE (ReserveSiteID = 4 AND Description = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The first place the organisation moves to when its main premises cannot be used: another office of the organisation, a partner''s premises or a recovery centre. Record the address, the telephone numbers, how to get there and who opens it.\par}')
       OR (ReserveSiteID = 5 AND Description = '{\rtf1\ansi\deff0{\fonttbl{\f0 Verdana;}}\f0\fs20 The site used when the primary emergency operating site is unavailable as well, for example because the same incident affects both. Choose one far enough from the primary site not to share its risks.\par}');

PRAGMA user_version = 3;
