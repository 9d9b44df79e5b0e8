CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);
INSERT INTO entries VALUES('Rings', 'int', 250), ('MusicSlider', 'float', 0.5), ('Username', 'string', 'Ada');
