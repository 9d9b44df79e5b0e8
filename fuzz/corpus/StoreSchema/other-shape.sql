CREATE TABLE entries(key TEXT, kind TEXT, value);
INSERT INTO entries VALUES('Rings', 'int', 1), ('Rings', 'int', 2), (NULL, 'blob', x'00');
