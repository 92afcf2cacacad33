-- The pipe-size database: sample sizes in millimetres, angles in degrees.
-- Columns are read by position; keep their order.

CREATE TABLE [Pipe] (
  [ID] INTEGER PRIMARY KEY,
  [Size_Inch] TEXT NOT NULL,
  [Outside] REAL,   -- outside diameter
  [RadiusL] REAL,   -- L elbow bend radius
  [LengthT] REAL,   -- T elbow leg length
  [LengthR] REAL,   -- R elbow overall length
  [Wall] REAL       -- wall thickness
);
INSERT INTO [Pipe] VALUES (1, '4', 110, 165, 110, 150, 8);
INSERT INTO [Pipe] VALUES (2, '8', 200, 300, 200, 280, 14);
INSERT INTO [Pipe] VALUES (3, '12', 300, 450, 300, 400, 20);
INSERT INTO [Pipe] VALUES (4, '18', 450, 675, 450, 550, 28);
INSERT INTO [Pipe] VALUES (5, '24', 600, 900, 600, 700, 36);
INSERT INTO [Pipe] VALUES (6, '36', 900, 1350, 900, 1000, 50);

CREATE TABLE [Ditch] (
  [ID] INTEGER PRIMARY KEY,
  [Name] TEXT NOT NULL,
  [Width] REAL,
  [Height] REAL,
  [Thickness] REAL
);
INSERT INTO [Ditch] VALUES (1, '300x300', 300, 300, 100);
INSERT INTO [Ditch] VALUES (2, '600x600', 600, 600, 150);
INSERT INTO [Ditch] VALUES (3, '900x600', 900, 600, 200);

CREATE TABLE [Pipe_End] (
  [ID] INTEGER PRIMARY KEY,
  [Name] TEXT NOT NULL,
  [Code] TEXT,      -- end-piece code
  [Angle] REAL,     -- slope angle, degrees
  [Extra] REAL,     -- extra straight length
  [Reach] REAL,     -- reach through the manhole wall
  [Leg] REAL,       -- horizontal leg
  [Drop] REAL       -- drop
);
INSERT INTO [Pipe_End] VALUES (1, 'P-0', 'P-0', 0, 0, 50, 0, 0);
INSERT INTO [Pipe_End] VALUES (2, 'P-1', 'P-1', 0, 0, 100, 0, 0);
INSERT INTO [Pipe_End] VALUES (3, 'P-2', 'P-2', 45, 0, 100, 0, 0);
INSERT INTO [Pipe_End] VALUES (4, 'P-3', 'P-3', 0, 0, 100, 300, 500);
INSERT INTO [Pipe_End] VALUES (5, 'P-4', 'P-4', 30, 200, 100, 0, 0);

CREATE TABLE [Manhole] (
  [ID] INTEGER PRIMARY KEY,
  [Name] TEXT NOT NULL,
  [Type] TEXT,      -- "C/B" for a catch basin
  [Width] REAL,
  [Length] REAL,
  [Value5] REAL,
  [Thickness] REAL  -- wall and cover thickness
);
INSERT INTO [Manhole] VALUES (1, '900x900', 'MH', 900, 900, 0, 150);
INSERT INTO [Manhole] VALUES (2, '1200x1200', 'MH', 1200, 1200, 0, 200);
INSERT INTO [Manhole] VALUES (3, '1500x1200', 'MH', 1500, 1200, 0, 250);
INSERT INTO [Manhole] VALUES (4, '600x600', 'C/B', 600, 600, 0, 100);
