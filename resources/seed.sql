-- MELDORA seed catalog: the rows a new database starts with.
--
-- Run right after schema.sql, in the same transaction. It decides whether a new user can
-- design a computer and see it work: the five units with their drawing origins, one signal
-- per signal role, the kinds, modes and functions, a teaching set of operations with the
-- addressing modes their operands fit, the colours, the timing-diagram geometry, the
-- collision parameters and the number counters.


-- ---------------------------------------------------------------------------------------
-- Units of the computer diagram
-- ---------------------------------------------------------------------------------------
--
-- Origins in twips on the diagram window (11000 x 7500, a little less inside). Every unit
-- hangs off the buses, which lie 1000 (shared bus, address bus) and 1500 (data bus) twips
-- above the control unit's origin and span from 5500 to its left to 5000 to its right (the
-- separate address bus from 2000 to its left). The heights follow from that:
--   ALU and memory  y = UC y - 3200
--   program counter y = UC y - 5000
--   register bank   y = UC y - 3280 (drawn 500 lower with a shared bus)
-- The bank's write port reaches the data bus with the bank at UC y - 3250, while its routes
-- reach the ALU inputs with the bank 100 above the ALU (UC y - 3300); 3280 splits the
-- difference so that at 96 dpi the port touches the bus and every route ends within a pixel
-- of its input, clear of the "Mux" labels. The routes need the ALU 2400 to 2800 to the right
-- of the bank (2700 here).
--
-- UC at (5500, 5500): its buses run across the whole window (0 to 10500), and the bank's
-- two register-address markers, which sit at fixed canvas points, fall on the left edge of
-- the control unit's body, just under the instruction register.
-- From left to right above the buses: register bank, ALU, program counter, memory. The two
-- data-bus routes into the ALU rise at x 3000 (between bank and ALU) and 6500 (left of the
-- counter, so they cross none of its lines). The counter's two lines down to the buses, its
-- load input (6650) and its address line (6850), lie either side of the instruction-
-- displacement tap (6750), 100 from it, so that no two read as one wire: the load input 150
-- right of the data-bus route, and between the buses the address line 150 left of the
-- "Tadbd" label (7000 to 7700, with its buffer), the memory's (7850) right of it.
-- Xf, Yf: the far corner of each unit's body.

INSERT INTO TB_Elementos (ELEMENTO_NUMERO, DESCRIPCION, DESCRIPCION_LARGA, X, Y, Xf, Yf, Grosor, Sistema) VALUES
    (1, 'UC',  'Unidad de control y buses',    5500, 5500, 9000, 6500, 1, 'Si'),
    (2, 'ALU', 'Unidad aritmético-lógica',     3620, 2300, 4920, 3100, 1, 'Si'),
    (3, 'BR',  'Banco de registros',            920, 2220, 1920, 3220, 1, 'Si'),
    (4, 'CP',  'Contador de programa',         6200,  500, 7100,  700, 1, 'Si'),
    (5, 'Mem', 'Memoria principal',            7350, 2300, 9550, 3200, 1, 'Si');


-- ---------------------------------------------------------------------------------------
-- Control signals, one per signal role
-- ---------------------------------------------------------------------------------------

INSERT INTO TB_Señales_Usos (uso_numero, Uso_nombre) VALUES
    (1, 'Carga de registro'),
    (2, 'Salida a bus'),
    (3, 'Selección de fuente u operación'),
    (4, 'Control de memoria'),
    (5, 'Control de secuencia'),
    (6, 'Enlace entre buses');

-- Each signal is named by the word of the role it plays: the diagram lights a signal's
-- drawing by that name. TIPO fits the values written for the role: 1 for "0"/"1", 2 for
-- "2" (active on the edge), 3 for text (a register, a source, an operation).
INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, DESCRIPCION, TIPO, uso_numero, ELEMENTO_NUMERO, Sistema) VALUES
    ( 1, 'Li',     'Carga del registro de instrucción',              2, 1, 1, 'Si'),
    ( 2, 'Dit',    'Desplazamiento de la instrucción al bus de datos', 1, 2, 1, 'Si'),
    ( 3, 'Reset',  'Puesta a cero del contador de fases',            2, 5, 1, 'Si'),
    ( 4, 'Lflags', 'Carga del registro de estado',                   2, 1, 1, 'Si'),
    ( 5, 'X',      'Fuente de la entrada X de la ALU',               3, 3, 2, 'Si'),
    ( 6, 'Y',      'Fuente de la entrada Y de la ALU',               3, 3, 2, 'Si'),
    ( 7, 'Selop',  'Operación de la ALU',                            3, 3, 2, 'Si'),
    ( 8, 'Lac',    'Carga del acumulador',                           2, 1, 2, 'Si'),
    ( 9, 'Tac',    'Acumulador al bus de datos',                     1, 2, 2, 'Si'),
    (10, 'Talu',   'Resultado de la ALU al bus de datos',            1, 2, 2, 'Si'),
    (11, 'Lr',     'Escritura en el banco de registros',             2, 1, 3, 'Si'),
    (12, 'Dir_A',  'Registro leído por la salida 1 del banco',       3, 3, 3, 'Si'),
    (13, 'Dir_B',  'Registro leído por la salida 2 del banco',       3, 3, 3, 'Si'),
    (14, 'Lcp',    'Carga del contador de programa',                 2, 1, 4, 'Si'),
    (15, 'Inc',    'Incremento del contador de programa',            2, 5, 4, 'Si'),
    (16, 'Tcp',    'Contador de programa al bus de direcciones',     1, 2, 4, 'Si'),
    (17, 'Ldir',   'Carga del registro de direcciones de memoria',   2, 1, 5, 'Si'),
    (18, 'Mem',    'Ciclo de memoria',                               1, 4, 5, 'Si'),
    (19, 'Rd',     'Lectura de memoria',                             1, 4, 5, 'Si'),
    (20, 'Wr',     'Escritura en memoria',                           1, 4, 5, 'Si'),
    (21, 'Tmem',   'Dato de memoria al bus de datos',                1, 2, 5, 'Si'),
    (22, 'Tbdad',  'Bus de datos al bus de direcciones',             1, 6, 1, 'Si'),
    (23, 'Tadbd',  'Bus de direcciones al bus de datos',             1, 6, 1, 'Si');

-- The one row of roles: each role played by the signal of its name.
INSERT INTO SYS_Parametros_Maquina (Li, Dit, Reset, Lflags, X, Y, Selop, Lac, Tac, Talu, Lr, Dir_A, Dir_B, Lcp, Inc, Tcp, Ldir, Mem, Rd, Wr, Tmem, Tbdad, Tadbd) VALUES
    (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23);

-- What each signal's transfer reads from (DESDE) and writes to (HASTA), for the collision
-- marks, which look for "BD" (data bus), "BDir" (address bus), "BR" (register bank), "CP"
-- (program counter) and "MEMORIA"; other words only describe the transfer.
--   - every signal that drives a bus names that bus in HASTA: two drivers of one bus in a
--     period collide;
--   - Lr writes the bank: reading it through X or Y in the same period collides;
--   - Lcp writes the counter, Tcp and Inc read it: reads and writes that do not pair up
--     collide; Inc with Lcp is the normal self-increment and pairs up;
--   - Mem, Rd, Wr and Tmem touch the memory.
INSERT INTO SYS_Parametros_Señales (SEÑAL_NUMERO, COLISION_DESDE, COLISION_HASTA, PARAMETRO_NOMBRE) VALUES
    ( 1, 'BD',      'R.Ins',         'Li'),
    ( 2, 'R.Ins',   'BD',            'Dit'),
    ( 3, 'UC',      'C.fases',       'Reset'),
    ( 4, 'ALU',     'R.Estado',      'Lflags'),
    ( 5, 'Mux X',   'ALU',           'X'),
    ( 6, 'Mux Y',   'ALU',           'Y'),
    ( 7, 'UC',      'ALU',           'Selop'),
    ( 8, 'ALU',     'Acum',          'Lac'),
    ( 9, 'Acum',    'BD',            'Tac'),
    (10, 'ALU',     'BD',            'Talu'),
    (11, 'BD',      'BR',            'Lr'),
    (12, 'BR',      'ALU',           'Dir_A'),
    (13, 'BR',      'ALU',           'Dir_B'),
    (14, 'BD',      'CP',            'Lcp'),
    (15, 'CP',      'Incrementador', 'Inc'),
    (16, 'CP',      'BDir',          'Tcp'),
    (17, 'BDir',    'R.Dir',         'Ldir'),
    (18, 'UC',      'MEMORIA',       'Mem'),
    (19, 'UC',      'MEMORIA',       'Rd'),
    (20, 'BD',      'MEMORIA',       'Wr'),
    (21, 'MEMORIA', 'BD',            'Tmem'),
    (22, 'BD',      'BDir',          'Tbdad'),
    (23, 'BDir',    'BD',            'Tadbd');


-- ---------------------------------------------------------------------------------------
-- Operations and addressing modes
-- ---------------------------------------------------------------------------------------

-- The automatic solution treats 1 as a transfer into a register, 2 as a jump, 3 to 6 alike
-- as an ALU operation (the mnemonic is the operation selected) and 7 as a stack operation.
INSERT INTO TB_TipoOperacion (NumeroTipo, TipoOperacion) VALUES
    (1, 'Transferencia'),
    (2, 'Salto'),
    (3, 'Aritmética'),
    (4, 'Lógica'),
    (5, 'Desplazamiento'),
    (6, 'Comparación'),
    (7, 'Pila');

-- Named after the operands the instruction chooser writes for each mode:
-- 1 "AX","0015h"; 2 "AX","BX"; 3 "CX","ETIQUETA"; 4 "ETIQUETA"; 5 "AL","BX+ETIQUETA";
-- 6 "BL","VECTOR[SI]"; 7 "SP" and "AX"; 8 "BX".
INSERT INTO TB_ModoDireccionamientos (NumeroModo, ModoDireccionamiento) VALUES
    (1, 'Inmediato'),
    (2, 'Registro'),
    (3, 'Directo'),
    (4, 'Directo, un operando'),
    (5, 'Relativo a registro base'),
    (6, 'Indexado'),
    (7, 'Pila'),
    (8, 'Registro, un operando');

INSERT INTO TB_Operaciones (OPERACION_NUMERO, DESCRIPCION, DESCRIPCION_LARGA, NUMERO_DE_ELEMENTOS, TIPO) VALUES
    ( 1, 'MOV',  'Copia el segundo operando en el registro del primero',               2, 1),
    ( 2, 'JMP',  'Salto incondicional: carga el contador de programa',                 1, 2),
    ( 3, 'JZ',   'Salto si el resultado anterior fue cero',                            1, 2),
    ( 4, 'ADD',  'Suma el segundo operando al primero',                                2, 3),
    ( 5, 'SUB',  'Resta el segundo operando del primero',                              2, 3),
    ( 6, 'INC',  'Suma uno al registro',                                               1, 3),
    ( 7, 'DEC',  'Resta uno al registro',                                              1, 3),
    ( 8, 'AND',  'Y lógica bit a bit de los dos operandos',                            2, 4),
    ( 9, 'OR',   'O lógica bit a bit de los dos operandos',                            2, 4),
    (10, 'XOR',  'O exclusiva bit a bit de los dos operandos',                         2, 4),
    (11, 'NOT',  'Complementa bit a bit el registro',                                  1, 4),
    (12, 'SHL',  'Desplaza a la izquierda el primer operando tantos bits como indica el segundo', 2, 5),
    (13, 'SHR',  'Desplaza a la derecha el primer operando tantos bits como indica el segundo',   2, 5),
    (14, 'CMP',  'Compara los dos operandos y actualiza los indicadores de estado',    2, 6),
    (15, 'PUSH', 'Guarda el registro en la cima de la pila',                           1, 7),
    (16, 'POP',  'Saca la cima de la pila al registro',                                1, 7);

-- Allowed pairs: only modes whose operand template fits the operation's operand count
-- (two-operand modes 1, 2, 3, 5, 6; one-operand modes 4 and 8 for jumps and one-register
-- operations; the stack mode 7 for PUSH and POP).
INSERT INTO TB_Operaciones_Direccionamientos (OPERACION_NUMERO, DIRECCIONAMIENTO) VALUES
    ( 1, 1), ( 1, 2), ( 1, 3), ( 1, 5), ( 1, 6),   -- MOV
    ( 2, 4),                                       -- JMP
    ( 3, 4),                                       -- JZ
    ( 4, 1), ( 4, 2), ( 4, 3), ( 4, 5), ( 4, 6),   -- ADD
    ( 5, 1), ( 5, 2), ( 5, 3), ( 5, 5), ( 5, 6),   -- SUB
    ( 6, 8),                                       -- INC
    ( 7, 8),                                       -- DEC
    ( 8, 1), ( 8, 2), ( 8, 3),                     -- AND
    ( 9, 1), ( 9, 2), ( 9, 3),                     -- OR
    (10, 1), (10, 2),                              -- XOR
    (11, 8),                                       -- NOT
    (12, 1), (12, 2),                              -- SHL
    (13, 1), (13, 2),                              -- SHR
    (14, 1), (14, 2), (14, 3),                     -- CMP
    (15, 7),                                       -- PUSH
    (16, 7);                                       -- POP


-- ---------------------------------------------------------------------------------------
-- Settings
-- ---------------------------------------------------------------------------------------

-- Colours: red + 256 * green + 65536 * blue.
INSERT INTO SYS_Colores (Descripcion, Valor) VALUES
    ('Normal',     0),          -- black
    ('Activación', 16711680),   -- blue
    ('Colisión',   255),        -- red
    ('Solución',   40960);      -- green (0, 160, 0)

-- Timing diagram, twips. 23 signal rows 350 apart end at 23 * 350 + 350 = 8400, inside the
-- separators (to 8500) and the diagram's picture (about 9250 high); 16 period columns hold
-- the longest automatic solution (11 periods) with room to spare; a 600-twip period shows
-- the first five characters of a value inside its column.
INSERT INTO SYS_Cronograma (Descripcion, Valor) VALUES
    ('Periodo',                    600),
    ('Altura periodo',             200),
    ('Inicio cronograma',          200),
    ('Inicio separacion periodo',   50),
    ('Fin separacion periodo',    8500),
    ('Numero periodos',             16),
    ('Intervalo senal',            350);


-- ---------------------------------------------------------------------------------------
-- Counters: the last number given of each kind
-- ---------------------------------------------------------------------------------------

INSERT INTO TB_Sistema_Tipo (TIPO, Codigo) VALUES
    ('ELE',  5),
    ('OPE', 16),
    ('SEN', 23),
    ('INS',  0);
