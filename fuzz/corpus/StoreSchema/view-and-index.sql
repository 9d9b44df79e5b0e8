PRAGMA page_size=1024;
CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
CREATE INDEX by_kind ON entries(kind);
CREATE VIEW ints AS SELECT * FROM entries WHERE kind = 'int';
INSERT INTO entries VALUES('Rings', 'string', '1000');
