CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('ªnt','floaåÿ”“string')), value NOT NULL);
INSERT INTO e;
