-- Version 2: the impact scale runs the way the ranking reads it. The ranking factor is survival
-- hours x the impact's key and the plan lists the lowest factor first, so the most severe impact
-- must have the smallest key: 1 is now "Critical" and 9 "Negligible". Every choice already stored
-- keeps its meaning (a stored k becomes 10 - k), and a factor already worked out from a chosen
-- survival time and impact is worked out again. Keys 0 (not chosen), 10 and above (not assessed)
-- and 10000 (not critical) are left as they are.
--
-- A migration runs inside the program's one transaction for the whole upgrade (it must never start or
-- end a transaction here) and ends by setting user_version to its own number.

UPDATE Impact SET Impact = CASE ImpactID
    WHEN 1 THEN '1 - Critical: the organisation cannot operate'
    WHEN 2 THEN '2 - Severe: lasting harm to the organisation'
    WHEN 3 THEN '3 - Very High: legal or regulatory breach'
    WHEN 4 THEN '4 - High: serious loss of income or customers'
    WHEN 5 THEN '5 - Significant: lost sales or penalties'
    WHEN 6 THEN '6 - Moderate: delays that customers notice'
    WHEN 7 THEN '7 - Low: extra work and short delays'
    WHEN 8 THEN '8 - Minor: some inconvenience, no lost business'
    WHEN 9 THEN '9 - Negligible: hardly noticed outside the team'
    ELSE Impact END;

UPDATE BizFunctions SET ImpactID = 10 - ImpactID WHERE ImpactID BETWEEN 1 AND 9;

UPDATE BizFunctions SET OperationalImpact = ImpactID * CASE TimingID
        WHEN 1 THEN 1 WHEN 2 THEN 12 WHEN 3 THEN 24 WHEN 4 THEN 48 WHEN 5 THEN 72 WHEN 6 THEN 96 WHEN 7 THEN 192 END
    WHERE ImpactID BETWEEN 1 AND 9 AND TimingID BETWEEN 1 AND 7 AND OperationalImpact BETWEEN 1 AND 9999;

PRAGMA user_version = 2;
