-- Leaves the delivered file compact, with no free pages from building it.
VACUUM;
