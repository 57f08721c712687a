-- MELDORA database schema.
--
-- Run once, together with seed.sql and in one transaction, when the program starts and finds
-- no database file. Only SQL that SQLite 3.15 understands (the engine under SQLCipher).
--
-- Names are written in one spelling throughout (TB_Señales, SEÑAL_NUMERO, ...): SQLite folds
-- the case of ASCII letters only, so every SQL text of the program uses these same spellings.
--
-- The program keeps its relations itself: no foreign keys and no uniqueness rules beyond the
-- single-number keys of the catalogs and the instruction record, whose INTEGER PRIMARY KEY
-- also makes the natural row order (a table read without ORDER BY) the key order. Tables
-- with composite keys are plain tables read in insertion order; they must accept every row
-- the program writes (a stored solution may hold the same signal twice in one period).
--
-- Values of control signals are TEXT, so that "01" stays "01" and "0015h" stays text.
-- Dates are TEXT "YYYY-MM-DD".
--
-- The work table of signals, SenalesTemp, is not created here: its columns depend on the
-- computer on screen, and the program re-creates it each time it mounts one.


-- ---------------------------------------------------------------------------------------
-- Catalog of the computer
-- ---------------------------------------------------------------------------------------

-- Drawable elements of the computer diagram; the five unit rows (UC, ALU, BR, CP, Mem)
-- give the drawing origins of the units, in twips.
CREATE TABLE TB_Elementos (
    ELEMENTO_NUMERO   INTEGER PRIMARY KEY,  -- from counter "ELE"
    DESCRIPCION       TEXT,                 -- alias, at most 4 characters
    DESCRIPCION_LARGA TEXT,
    X                 INTEGER,
    Y                 INTEGER,
    Xf                INTEGER,
    Yf                INTEGER,
    Grosor            INTEGER,
    Sistema           TEXT                  -- "Si": a row the program needs
);

-- Functions a signal can have (seed data, never written).
CREATE TABLE TB_Señales_Usos (
    uso_numero INTEGER PRIMARY KEY,
    Uso_nombre TEXT
);

-- Control signals. SEÑAL_NOMBRE is the label on the diagram and the word its drawing
-- answers to; TIPO 1 level (0/1), 2 edge (2 when active), 3 selector (any text).
CREATE TABLE TB_Señales (
    SEÑAL_NUMERO    INTEGER PRIMARY KEY,    -- from counter "SEN", never 0
    SEÑAL_NOMBRE    TEXT,
    DESCRIPCION     TEXT,
    TIPO            INTEGER,
    uso_numero      INTEGER,                -- TB_Señales_Usos
    ELEMENTO_NUMERO INTEGER,                -- TB_Elementos
    Sistema         TEXT                    -- "Si" or "No"
);

-- Kinds of operation (seed data): 1 transfer, 2 jump, 3 to 6 ALU operation, 7 stack.
CREATE TABLE TB_TipoOperacion (
    NumeroTipo     INTEGER PRIMARY KEY,
    TipoOperacion  TEXT
);

-- Addressing modes 1 to 8 (seed data); an instruction stores the number as text.
CREATE TABLE TB_ModoDireccionamientos (
    NumeroModo           INTEGER PRIMARY KEY,
    ModoDireccionamiento TEXT
);

-- Machine operations. DESCRIPCION is the mnemonic (at most 4 characters, unique).
CREATE TABLE TB_Operaciones (
    OPERACION_NUMERO    INTEGER PRIMARY KEY,  -- from counter "OPE"
    DESCRIPCION         TEXT,
    DESCRIPCION_LARGA   TEXT,
    NUMERO_DE_ELEMENTOS INTEGER,              -- operand count, 1 or 2
    TIPO                INTEGER               -- TB_TipoOperacion
);

-- Allowed pairs of operation and addressing mode, at most once each.
CREATE TABLE TB_Operaciones_Direccionamientos (
    OPERACION_NUMERO INTEGER,
    DIRECCIONAMIENTO INTEGER
);


-- ---------------------------------------------------------------------------------------
-- Stored instructions
-- ---------------------------------------------------------------------------------------

CREATE TABLE TB_Instrucciones (
    INSTRUCCION_NUMERO    INTEGER PRIMARY KEY,  -- from counter "INS"
    OPERACION_NUMERO      INTEGER,
    ESTADO_FLAG           TEXT,                 -- "I" incomplete, "A" complete
    DIA_CREADO            TEXT,
    ULTIMO_DIA_MODIFICADO TEXT
);

-- Operands: at most one row per position (1 or 2); an empty operand has no row.
CREATE TABLE TB_Instrucciones_Elementos (
    INSTRUCCION_NUMERO INTEGER,
    ELEMENTO_ORDEN     INTEGER,
    DESCRIPCION        TEXT
);

-- The computer the instruction was designed on, and its addressing mode.
CREATE TABLE TB_Instrucciones_Caracteristicas (
    INSTRUCCION_NUMERO   INTEGER,
    Opc_bus              INTEGER,
    Opc_BR_Entradas      INTEGER,
    Opc_BR_Salidas       INTEGER,
    Opc_BR_Salidas_ALU1  INTEGER,
    Opc_BR_Salidas_ALU2  INTEGER,
    OPC_TipoCP           INTEGER,
    Opc_Numero_ALU       INTEGER,
    TipoDireccionamiento TEXT,                 -- "1" to "8"
    Opc_Conexion_Buses   INTEGER,
    opc_conexion_cp_alu  INTEGER,
    opc_conexion_bd_alu  INTEGER
);

-- The control-signal sequence: one row per signal active in a period; signal 0 marks a
-- period without signals.
CREATE TABLE TB_Instrucciones_Secuencias (
    INSTRUCCION_NUMERO INTEGER,
    SECUENCIA_NUMERO   INTEGER,
    SEÑAL_NUMERO       INTEGER,
    VALOR              TEXT
);

-- Number counters: Codigo is the last number given for each kind ("ELE", "OPE", "SEN",
-- "INS").
CREATE TABLE TB_Sistema_Tipo (
    TIPO   TEXT,
    Codigo INTEGER
);

-- One row per stored instruction with its operands side by side: columns "1" and "2" hold
-- the operand of that position, NULL where there is none. Instructions without operands
-- are listed too.
CREATE VIEW VW_OPERANDOS AS
SELECT
    i.INSTRUCCION_NUMERO AS INSTRUCCION_NUMERO,
    (SELECT e.DESCRIPCION FROM TB_Instrucciones_Elementos e
      WHERE e.INSTRUCCION_NUMERO = i.INSTRUCCION_NUMERO AND e.ELEMENTO_ORDEN = 1) AS "1",
    (SELECT e.DESCRIPCION FROM TB_Instrucciones_Elementos e
      WHERE e.INSTRUCCION_NUMERO = i.INSTRUCCION_NUMERO AND e.ELEMENTO_ORDEN = 2) AS "2"
FROM TB_Instrucciones i;


-- ---------------------------------------------------------------------------------------
-- Settings
-- ---------------------------------------------------------------------------------------

-- The catalog signal that plays each of the 23 signal roles; exactly one row, 0 or NULL
-- for a role without a signal.
CREATE TABLE SYS_Parametros_Maquina (
    Li     INTEGER,
    Dit    INTEGER,
    Reset  INTEGER,
    Lflags INTEGER,
    X      INTEGER,
    Y      INTEGER,
    Selop  INTEGER,
    Lac    INTEGER,
    Tac    INTEGER,
    Talu   INTEGER,
    Lr     INTEGER,
    Dir_A  INTEGER,
    Dir_B  INTEGER,
    Lcp    INTEGER,
    Inc    INTEGER,
    Tcp    INTEGER,
    Ldir   INTEGER,
    Mem    INTEGER,
    Rd     INTEGER,
    Wr     INTEGER,
    Tmem   INTEGER,
    Tbdad  INTEGER,
    Tadbd  INTEGER
);

-- What each signal's transfer reads from and writes to, for the collision marks. The
-- element words the checks look for are "BD", "BDir", "BR", "CP" and "MEMORIA";
-- PARAMETRO_NOMBRE is the signal's role word. At most one row per signal.
CREATE TABLE SYS_Parametros_Señales (
    SEÑAL_NUMERO     INTEGER,
    COLISION_DESDE   TEXT,
    COLISION_HASTA   TEXT,
    PARAMETRO_NOMBRE TEXT
);

-- Drawing colours by key ("Activación", "Colisión", "Normal", "Solución"); red in the low
-- byte, then green, then blue.
CREATE TABLE SYS_Colores (
    Descripcion TEXT,
    Valor       INTEGER
);

-- Geometry of the timing diagram by key, in twips ("Numero periodos" is a count).
CREATE TABLE SYS_Cronograma (
    Descripcion TEXT,
    Valor       INTEGER
);


-- ---------------------------------------------------------------------------------------
-- Work tables (emptied and refilled by the program, never dropped)
-- ---------------------------------------------------------------------------------------

-- The automatic solution of the open instruction, one row per signal activation.
CREATE TABLE SolucionTemp (
    SECUENCIA_NUMERO INTEGER,
    SEÑAL_NUMERO     INTEGER,
    VALOR            TEXT
);

-- The signal list of the current period.
CREATE TABLE HistorialTemp (
    SECUENCIA_NUMERO INTEGER,
    SEÑAL_NUMERO     INTEGER,
    DESCRIPCION      TEXT
);


-- ---------------------------------------------------------------------------------------
-- Indexes: the instruction list and every load read an instruction's rows by its number.
-- ---------------------------------------------------------------------------------------

CREATE INDEX IX_Instrucciones_Elementos ON TB_Instrucciones_Elementos (INSTRUCCION_NUMERO, ELEMENTO_ORDEN);
CREATE INDEX IX_Instrucciones_Caracteristicas ON TB_Instrucciones_Caracteristicas (INSTRUCCION_NUMERO);
CREATE INDEX IX_Instrucciones_Secuencias ON TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, SECUENCIA_NUMERO);
-- Deleting a signal asks whether any stored sequence names it. The index carries the other two
-- keys: with the signal alone the engine takes it for the editor's one-row lookups (instruction,
-- period and signal) and walks every row of that signal.
CREATE INDEX IF NOT EXISTS IX_Instrucciones_Secuencias_Senal ON TB_Instrucciones_Secuencias (SEÑAL_NUMERO, INSTRUCCION_NUMERO, SECUENCIA_NUMERO);
