CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO entries VALUES('Rings', 'int', 500);
CREATE TRIGGER zero AFTER UPDATE ON entries BEGIN UPDATE entries SET value = 0 WHERE key = 'Rings'; END;
